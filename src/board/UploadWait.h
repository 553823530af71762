#pragma once

#include <QRegion>
#include <QTimer>

class QWidget;

namespace jigsaws {

// On X11 with shared memory, Qt's backing store uploads a repaint by handing
// the server a piece of shared memory, and before it next paints over any of
// that piece it waits a round trip for the server to have read it. A drag
// repaints where its last step drew, so every step paid that round trip
// after the pointer moved, before anything could be drawn. This waits for
// the server once the upload is out, while the player is idle anyway, so the
// next step starts painting at once. Elsewhere (Wayland, offscreen, X11
// without shared memory) there is nothing to wait for and it does nothing.
class TUploadWait {
public:
    explicit TUploadWait(QWidget& widget);

    // The widget has just painted `region` (widget coordinates); Qt uploads
    // it when the paint returns.
    void Painted(const QRegion& region);

private:
    void Wait();

    QWidget& FWidget;
    const bool FEnabled;
    QRegion FUploaded;
    QTimer FIdle;
};

} // namespace jigsaws

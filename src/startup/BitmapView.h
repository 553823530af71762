#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/Bitmap32.h"

namespace jigsaws {

// Shows a bitmap centred at its own size, never scaled, over the parent's
// background.
class TBitmapView : public QWidget {
public:
    explicit TBitmapView(QWidget* parent = nullptr);

    TBitmap32& Bitmap() { return FBitmap; }
    // Call after changing the bitmap.
    void Changed() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBitmap32 FBitmap;
};

// Shows a pixmap tiled over the whole widget, as the button bars of the
// start-up windows do with the watermark.
class TTiledView : public QWidget {
public:
    explicit TTiledView(const QPixmap& tile, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FTile;
};

} // namespace jigsaws

#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace jigsaws {

// A short line by the board for a first-time player: what a click and a
// right click do, and where the rest is told. Closing it closes it for good;
// the user's settings remember that.
class THintStrip : public QFrame {
public:
    explicit THintStrip(QWidget* parent);

    // Whether the user has closed it before.
    static bool Dismissed();

    QLabel* lblHint = nullptr;
    QToolButton* btnHowToPlay = nullptr;
    QToolButton* btnClose = nullptr;

private:
    void Dismiss();
};

} // namespace jigsaws

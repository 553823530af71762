// The main window as a window of the desktop: a published puzzle fills the
// screen without a frame, a game of the user's own pictures plays in a framed
// window that keeps its size, place and maximised state; Full Screen switches
// either between the two.

#include "app/PlayerActions.h"
#include "app/frmPlayer.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace jigsaws {

namespace {

const QString PlacementKey = QStringLiteral("MainWindow/Geometry");

// A window of its own that first opens in the middle of the screen, leaving
// the desktop around it in sight.
QRect FirstWindowPlace(const QScreen* screen, QSize minimum) {
    if (screen == nullptr)
        return {QPoint(0, 0), minimum};
    const QRect room = screen->availableGeometry();
    const QSize size = QSize(room.width() * 4 / 5, room.height() * 4 / 5).expandedTo(minimum);
    return QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

} // namespace

bool TfrmPlayer::FullScreen() const {
    return windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TfrmPlayer::SetFullScreen(bool fullScreen) {
    alMain->actFullScreen->setChecked(fullScreen);
    if (fullScreen == FullScreen())
        return;
    const bool shown = isVisible();
    if (fullScreen) {
        FWindowPlacement = saveGeometry();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowFlags(Qt::Window);
        setWindowState(Qt::WindowNoState);
        if (FWindowPlacement.isEmpty() || !restoreGeometry(FWindowPlacement))
            setGeometry(FirstWindowPlace(screen() ? screen() : QGuiApplication::primaryScreen(),
                                         minimumSize()));
    }
    if (shown) {
        show();
        activateWindow();
    }
}

void TfrmPlayer::PlaceOwnPictureWindow() {
    FWindowPlacement = QSettings().value(PlacementKey).toByteArray();
    SetFullScreen(false);
}

void TfrmPlayer::RememberPlacement() {
    if (!PlaysOwnPicture())
        return;
    QSettings().setValue(PlacementKey, FullScreen() ? FWindowPlacement : saveGeometry());
}

} // namespace jigsaws

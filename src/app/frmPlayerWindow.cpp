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

// The first time, the window opens maximised over the screen's free room,
// framed, to be made smaller at will; it is kept where the player leaves it.
QRect FirstWindowPlace(const QScreen* screen, QSize minimum) {
    if (screen == nullptr)
        return {QPoint(0, 0), minimum};
    return screen->availableGeometry();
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
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (fullScreen) {
        FWindowPlacement = saveGeometry();
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        if (screen != nullptr)
            setGeometry(screen->geometry());
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowFlags(Qt::Window);
        setWindowState(Qt::WindowNoState);
        if (FWindowPlacement.isEmpty() || !restoreGeometry(FWindowPlacement)) {
            setGeometry(FirstWindowPlace(screen, minimumSize()));
            setWindowState(Qt::WindowMaximized);
        }
    }
    if (shown) {
        show();
        // The frame the window had leaves its place behind it.
        if (fullScreen && screen != nullptr)
            setGeometry(screen->geometry());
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

/*
 * Builds the player's main window once start-up has a session: the window is created, set to
 * answer system requests, then handed over as the main window.
 */
#include <QCoreApplication>

#include "app/BuildSettings.h"
#include "app/frmPlayer.h"
#include "startup/Player.h"

int main(int argc, char* argv[]) {
    // For --version, which start-up answers before anything else.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(jigsaws::build::Version));
    // The lambda runs only when start-up asks for a window.
    return jigsaws::Player(argc, argv, [](jigsaws::TPlayerSession& session) {
        auto window = std::make_unique<jigsaws::TfrmPlayer>(session);
        window->AnswerSystemRequests();
        return jigsaws::MakeMainWindow(std::move(window));
    });
}

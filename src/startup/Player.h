#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>

#include "package/PuzzlePackage.h"
#include "startup/PictureLoad.h"
#include "startup/PlayerStart.h"
#include "startup/dlgSplashScreen.h"

namespace jigsaws {

// What start-up shares with the main window for the whole run: the package's
// page series and agreement, the pages window, and the package's puzzle
// picture, loading since the package was read.
struct TPlayerSession {
    TPuzzlePackage Package;
    std::unique_ptr<TdlgSplashScreen> SplashScreen;
    TPictureLoad FirstPicture;
    // The system asked the program to end (a signal, a logout) while the
    // start-up windows were up: QCoreApplication::exit ends only the loops
    // that run, and the main loop, started later, would not know.
    bool EndRequested = false;
    // The pieces every new game of the user's pictures is cut into, as the
    // command line asked; 0 when the user is asked each time.
    int PieceCount = 0;
};

// What the player without a puzzle of its own asks of its main window before
// it first shows: the game it is to start with. Each throws an exception whose
// message names the file and says why it cannot be played; the window is
// unchanged then.
class TPictureGameOpener {
public:
    virtual ~TPictureGameOpener() = default;
    // An Easy game of the picture in the file.
    virtual void OpenPictureFile(const QString& file) = 0;
    // The game saved in the file, with its own picture.
    virtual void OpenPictureGameFile(const QString& file) = 0;
    // An Easy game of the picture built into the player.
    virtual void OpenDemoPicture() = 0;
    // The game of a picture played last, as its automatic save kept it with
    // its picture.
    virtual bool CanResumeLastGame() const = 0;
    virtual void ResumeLastGame() = 0;
};

// The main window as the main block sees it: a window, hidden until shown,
// that takes the package's puzzle picture and settings records and, where it
// can, a picture or saved game of the user's.
struct TMainWindow {
    std::unique_ptr<QWidget> Window;
    TPuzzleRecordSink* Records = nullptr;
    TPictureGameOpener* Pictures = nullptr;
};

template <class T>
TMainWindow MakeMainWindow(std::unique_ptr<T> window) {
    TPuzzleRecordSink* records = window.get();
    TPictureGameOpener* pictures = nullptr;
    if constexpr (std::is_base_of_v<TPictureGameOpener, T>)
        pictures = window.get();
    return {std::move(window), records, pictures};
}

// How the player without a puzzle of its own starts: the file given on the
// command line (may be empty), and who asks the user when there is none or it
// cannot be opened.
struct TPlayerStart {
    QString File;
    TStartAsker Ask = AskPlayerStart;
    // --pieces, 0 when not given.
    int Pieces = 0;
};

using TMainWindowFactory = std::function<TMainWindow(TPlayerSession&)>;

// The program: initialises the application, then runs the main block on the
// package in the program's own executable. An error that ends the main block
// (the executable cannot be read) is shown before the program ends.
int Player(int& argc, char** argv, const TMainWindowFactory& createMainWindow);

// The main block on the package in `packageFile`, under an existing
// application: main window (hidden), pages window, package, agreement, start
// pages, message loop. Returns the program's exit status; returns at once,
// without the loop, when the agreement was not accepted or the user chose to
// leave. A package without a puzzle picture (the bare player) plays what
// `start` gives instead: a picture, a saved picture game, or a puzzle file
// with its agreement and pages. A file given to a packed puzzle is refused
// with status 2: it plays its own picture.
int RunMainBlock(const std::filesystem::path& packageFile, const TMainWindowFactory& createMainWindow,
                 const TPlayerStart& start = {});

// Shows the agreement and records its acceptance under the agreement
// record's name; false when the program is to end. Without an agreement
// record: true, with no window and no settings touched.
bool AcceptAgreement(const TPuzzlePackage& package);

} // namespace jigsaws

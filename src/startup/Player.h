#pragma once

#include <QApplication>

#include <filesystem>
#include <functional>
#include <memory>

#include "package/PuzzlePackage.h"
#include "startup/dlgSplashScreen.h"

namespace jigsaws {

// What start-up shares with the main window for the whole run: the package's
// page series and agreement, and the pages window.
struct TPlayerSession {
    TPuzzlePackage Package;
    std::unique_ptr<TdlgSplashScreen> SplashScreen;
};

// The main window as the main block sees it: a window, hidden until shown,
// that takes the package's puzzle picture and settings records.
struct TMainWindow {
    std::unique_ptr<QWidget> Window;
    TPuzzleRecordSink* Records = nullptr;
};

template <class T>
TMainWindow MakeMainWindow(std::unique_ptr<T> window) {
    TPuzzleRecordSink* records = window.get();
    return {std::move(window), records};
}

using TMainWindowFactory = std::function<TMainWindow(TPlayerSession&)>;

// The program: initialises the application, then runs the main block on the
// package in the program's own executable. An error that ends the main block
// (the executable cannot be read) is shown before the program ends.
int Player(int& argc, char** argv, const TMainWindowFactory& createMainWindow);

// The main block on the package in `packageFile`, under an existing
// application: main window (hidden), pages window, package, agreement, start
// pages, message loop. Returns the program's exit status; returns at once,
// without the loop, when the agreement was not accepted.
int RunMainBlock(const std::filesystem::path& packageFile, const TMainWindowFactory& createMainWindow);

// Shows the agreement and records its acceptance under the agreement
// record's name; false when the program is to end. Without an agreement
// record: true, with no window and no settings touched.
bool AcceptAgreement(const TPuzzlePackage& package);

} // namespace jigsaws

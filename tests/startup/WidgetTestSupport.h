#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace jigsaws::testing {

// Runs `drive` on the modal window `show` opens, once its loop runs, and
// returns what `show` returns. When `drive` leaves the window open (a failed
// expectation on the way), the window is ended so the test cannot hang.
template <class TWindow>
int DriveModal(const std::function<int()>& show, const std::function<void(TWindow&)>& drive) {
    bool driven = false;
    // The timer goes with this object: when `show` opens no window, it must
    // not fire later inside another test's window.
    const QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto* window = dynamic_cast<TWindow*>(QApplication::activeModalWidget());
        if (window == nullptr)
            return;
        driven = true;
        drive(*window);
        if (window->isVisible()) {
            window->done(-1);
        }
    });
    const int result = show();
    return driven ? result : -2;
}

// Calls `act` with the modal window of type TWindow as soon as one is open,
// looking again every few milliseconds, at most for a few seconds.
template <class TWindow>
void WhenModal(const QObject& context, std::function<void(TWindow&)> act, int triesLeft = 500) {
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, &context, [&context, act, triesLeft] {
        if (auto* window = dynamic_cast<TWindow*>(QApplication::activeModalWidget()))
            act(*window);
        else if (triesLeft > 0)
            WhenModal<TWindow>(context, act, triesLeft - 1);
    });
}

// Picks `file` in a file dialog and accepts it as its button would. The dialog
// writes a chosen name into its name field only while that field has no
// focus, and whether the window has taken focus yet is a race, so the focus
// is taken away first.
inline void ChooseFile(QFileDialog& dialog, const std::filesystem::path& file) {
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    dialog.selectFile(QString::fromStdString(file.string()));
    // Through the base, where accepting is public; the dialog still checks
    // the name as when the user presses its button.
    static_cast<QDialog&>(dialog).accept();
}

// The settings of the test run live in this directory.
std::string TestSettingsDirectory();

} // namespace jigsaws::testing

#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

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

// The settings of the test run live in this directory.
std::string TestSettingsDirectory();

} // namespace jigsaws::testing

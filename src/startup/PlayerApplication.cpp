/*
 * Catches any exception that escapes an event's delivery, reports it through ShowError and returns
 * false so the event counts as unhandled; FShowingError drops errors raised while a message is
 * already up.
 */
#include "startup/PlayerApplication.h"

#include <new>
#include <stdexcept>

#include "startup/ErrorDisplay.h"

namespace jigsaws {

TPlayerApplication::TPlayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TPlayerApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ShowCommandError(std::runtime_error("There is not enough memory to finish this command."));
    } catch (const std::exception& error) {
        ShowCommandError(error);
    } catch (...) {
        ShowCommandError(std::runtime_error("The command failed with an unexpected error."));
    }
    // Reached only after a catch: the failed event is reported as not handled.
    return false;
}

void TPlayerApplication::ShowCommandError(const std::exception& error) {
    if (FShowingError)
        return;
    FShowingError = true;
    ShowError(error);
    FShowingError = false;
}

} // namespace jigsaws

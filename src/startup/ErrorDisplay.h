#pragma once

#include <exception>
#include <utility>

namespace jigsaws {

// The program's error display: a message box with the error's text. An error
// ends the command in progress, not the program.
void ShowError(const std::exception& error);

// Runs one command of an event handler. Errors must not leave a handler into
// Qt's event dispatch, so they are shown here.
template <class TCommand>
void RunCommand(TCommand&& command) {
    try {
        std::forward<TCommand>(command)();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

} // namespace jigsaws

#pragma once

#include <QApplication>

namespace jigsaws {

// The player's application object. An exception that leaves an event handler
// would unwind into Qt's event dispatch and end the program with the unsaved
// game; here it ends only the command that raised it, with a message.
class TPlayerApplication : public QApplication {
public:
    TPlayerApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowCommandError(const std::exception& error);

    // A message box runs its own event loop; handlers that fail again while
    // it is up (a paint that throws every time) must not stack more boxes.
    bool FShowingError = false;
};

} // namespace jigsaws

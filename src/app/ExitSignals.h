#pragma once

#include <QObject>

class QSocketNotifier;

namespace jigsaws {

// The system's requests to end the program (SIGTERM at logout, shutdown or
// `kill`; SIGHUP when the terminal goes; SIGINT for Ctrl+C), brought onto the
// event loop as one Qt signal. A Unix signal may arrive in the middle of any
// code, where nothing but a few system calls is safe: the handler only writes
// a byte to a socket, and the event loop reads it and emits Requested.
//
// The handlers are the process's own, so one object at most exists at a time;
// while it does, the three signals no longer end the program by themselves.
// It puts back the handlers it found when it goes.
class TExitSignals : public QObject {
    Q_OBJECT
public:
    // Throws std::system_error when the socket or a handler cannot be set up,
    // std::logic_error when another object already holds the handlers.
    explicit TExitSignals(QObject* parent = nullptr);
    ~TExitSignals() override;

    TExitSignals(const TExitSignals&) = delete;
    TExitSignals& operator=(const TExitSignals&) = delete;

signals:
    // Once per delivery of the signals waiting: several arriving together ask
    // only once.
    void Requested();

private:
    void Drain();

    QSocketNotifier* FNotifier = nullptr;
};

} // namespace jigsaws

#include "app/ExitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

#include <sys/socket.h>
#include <unistd.h>

namespace jigsaws {

namespace {

constexpr std::array<int, 3> EndingSignals = {SIGTERM, SIGHUP, SIGINT};

// The handler can reach nothing but globals. -1 while no object holds it.
volatile std::sig_atomic_t WriteEnd = -1;
int ReadEnd = -1;
std::array<struct sigaction, EndingSignals.size()> FoundHandlers{};

// Async-signal-safe: write(2) only, and errno left as the interrupted code
// had it. The write end does not block, so a burst of signals that fills the
// socket loses bytes, never the program: one byte waiting is enough.
extern "C" void WriteSignalByte(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(WriteEnd, &byte, 1);
    errno = savedErrno;
}

[[noreturn]] void ThrowSystemError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void CloseSocket() {
    ::close(WriteEnd);
    ::close(ReadEnd);
    WriteEnd = -1;
    ReadEnd = -1;
}

void RestoreHandlers(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        ::sigaction(EndingSignals[i], &FoundHandlers[i], nullptr);
}

} // namespace

TExitSignals::TExitSignals(QObject* parent) : QObject(parent) {
    if (WriteEnd != -1)
        throw std::logic_error("the exit signals are already handled");
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends.data()) != 0)
        ThrowSystemError("cannot make the exit signals' socket");
    WriteEnd = ends[0];
    ReadEnd = ends[1];

    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts go on rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
        if (::sigaction(EndingSignals[i], &action, &FoundHandlers[i]) != 0) {
            const int failure = errno;
            RestoreHandlers(i);
            CloseSocket();
            errno = failure;
            ThrowSystemError("cannot handle the exit signals");
        }
    }

    FNotifier = new QSocketNotifier(ReadEnd, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TExitSignals::Drain);
}

TExitSignals::~TExitSignals() {
    RestoreHandlers(EndingSignals.size());
    // The notifier watches the read end: it stops before the end closes.
    delete FNotifier;
    CloseSocket();
}

void TExitSignals::Drain() {
    std::array<char, 64> bytes{};
    while (::read(ReadEnd, bytes.data(), bytes.size()) > 0) {
    }
    emit Requested();
}

} // namespace jigsaws

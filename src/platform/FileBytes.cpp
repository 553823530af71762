/*
 * Reads a file into memory with POSIX calls, stopping at a byte limit. The file is opened without
 * blocking and checked with fstat to be a regular file, then read in 16 KiB chunks until the limit
 * or the end of the file. A small guard class closes the descriptor however the function is left.
 * Each failure becomes an EFileError carrying either errno or the file-kind reason.
 */
#include "platform/FileBytes.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileError.h"

namespace jigsaws {

namespace {

// Must run straight after the failing call, before anything else can overwrite errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor on every way out.
class TFileDescriptor {
public:
    explicit TFileDescriptor(int fd) : FFd(fd) {}
    ~TFileDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    // Opening a named pipe for reading waits for a writer unless it does not
    // block; the kind of file is checked before anything is read.
    const TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0)
        throw EFileError("open", path, LastError());
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        throw EFileError("open", path, LastError());
    if (S_ISDIR(status.st_mode))
        throw EFileError("read", path, std::make_error_code(std::errc::is_a_directory));
    if (!S_ISREG(status.st_mode))
        throw EFileError("open", path, NotARegularFile());

    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16 * 1024> buffer{};
    // A maxBytes of 0 returns an empty vector without reading, and want never asks for more than
    // is still allowed, so the result never exceeds maxBytes.
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(buffer.size(), maxBytes - bytes.size());
        const ssize_t got = ::read(file.Get(), buffer.data(), want);
        // A read cut short by a signal is retried instead of being reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFileError("read", path, LastError());
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
    }
    return bytes;
}

} // namespace jigsaws

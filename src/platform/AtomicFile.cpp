#include "platform/AtomicFile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileError.h"

namespace jigsaws {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// A temporary file beside the target: hidden, named after it, and made with
// O_EXCL so that it never takes over a file someone else is writing.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    const std::filesystem::path folder = target.parent_path();
    const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid());
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        temporary = folder / (stem + "-" + std::to_string(attempt) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(LastError());
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary;
    int fd = CreateTemporary(path, temporary);
    if (fd < 0)
        throw EFileError("create a temporary file beside", path, LastError());

    try {
        struct stat existing {};
        if (::stat(path.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0)
            throw std::system_error(LastError());
        WriteAll(fd, bytes);
        if (::fsync(fd) != 0)
            throw std::system_error(LastError());
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            throw std::system_error(LastError());
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throw std::system_error(LastError());
    } catch (const std::system_error& error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        throw EFileError("write", path, error.code());
    }
}

} // namespace jigsaws

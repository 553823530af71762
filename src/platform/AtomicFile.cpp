#include "platform/AtomicFile.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileError.h"

namespace jigsaws {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Temporaries are named after this program and the process writing them, not
// after the target, so that a target whose name is as long as the system
// allows still gets one, and one left by a process that died can be known.
constexpr std::string_view TemporaryPrefix = ".jigsaws-save-";
constexpr std::string_view TemporarySuffix = ".tmp";

// As many links as the system follows before it gives up with ELOOP.
constexpr int MaxSymbolicLinks = 40;

// The file a save through `path` replaces: a symbolic link is followed to the
// file it names, so that the link stays and its target gets the new bytes.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
            return target;
        if (hops == MaxSymbolicLinks)
            throw EFileError("follow the links of", path,
                             std::make_error_code(std::errc::too_many_symbolic_link_levels));
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            throw EFileError("follow the link", target, error);
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

bool ProcessIsAlive(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the temporaries that saves of processes no longer running left in
// the folder when they were killed between naming a temporary and renaming it.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix))
            continue;
        const std::string_view rest = std::string_view(name).substr(TemporaryPrefix.size());
        const std::size_t dash = rest.find('-');
        pid_t pid = 0;
        try {
            pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
        } catch (const std::exception&) {
            continue;
        }
        if (pid > 0 && pid != ::getpid() && !ProcessIsAlive(pid))
            ::unlink(it->path().c_str());
    }
}

// A temporary file in the target's folder; named only once its bytes are all
// there, when it can be.
class TTemporary {
public:
    explicit TTemporary(const std::filesystem::path& folder) : FFolder(folder) {
        // Unnamed: a process killed while writing leaves nothing behind.
        FFd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (FFd >= 0)
            return;
        // Not every file system has unnamed files (FAT, network shares).
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return;
        FFd = CreateNamed([](const char* name) {
            return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
    }
    ~TTemporary() {
        if (FFd >= 0)
            ::close(FFd);
        if (!FName.empty())
            ::unlink(FName.c_str());
    }
    TTemporary(const TTemporary&) = delete;
    TTemporary& operator=(const TTemporary&) = delete;

    int Fd() const { return FFd; }

    // Gives the written file its name, then closes it.
    void Finish() {
        if (FName.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(FFd);
            const int linked = CreateNamed([&self](const char* name) {
                return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
            });
            if (linked < 0)
                throw std::system_error(LastError());
        }
        const int fd = FFd;
        FFd = -1;
        if (::close(fd) != 0)
            throw std::system_error(LastError());
    }

    // Puts the temporary in the target's place; it has no name of its own
    // afterwards.
    void Replace(const std::filesystem::path& target) {
        if (::rename(FName.c_str(), target.c_str()) != 0)
            throw std::system_error(LastError());
        FName.clear();
    }

private:
    // Makes a fresh name with `make`, which returns -1 with errno EEXIST when
    // the name is taken.
    template <class TMake>
    int CreateNamed(TMake make) {
        const std::string stem = std::string(TemporaryPrefix) + std::to_string(::getpid()) + "-";
        constexpr int attempts = 100;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const std::filesystem::path name =
                FFolder / (stem + std::to_string(attempt) + std::string(TemporarySuffix));
            const int result = make(name.c_str());
            if (result >= 0)
                FName = name;
            if (result >= 0 || errno != EEXIST)
                return result;
        }
        errno = EEXIST;
        return -1;
    }

    std::filesystem::path FFolder;
    std::filesystem::path FName;
    int FFd = -1;
};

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

// Replaces `target` itself; `path` is the name the user knows it by.
void ReplaceFile(const std::filesystem::path& path, const std::filesystem::path& target,
                 std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = FolderOf(target);
    RemoveStaleTemporaries(folder);
    TTemporary temporary(folder);
    if (temporary.Fd() < 0)
        throw EFileError("create a temporary file beside", path, LastError());

    try {
        // The permissions of the file replaced, never of one a link there
        // names: a link is replaced only where links are not followed.
        struct stat existing {};
        if (::lstat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
            ::fchmod(temporary.Fd(), existing.st_mode & 07777) != 0)
            throw std::system_error(LastError());
        WriteAll(temporary.Fd(), bytes);
        if (::fsync(temporary.Fd()) != 0)
            throw std::system_error(LastError());
        temporary.Finish();
        temporary.Replace(target);
    } catch (const std::system_error& error) {
        throw EFileError("write", path, error.code());
    }
}

} // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    ReplaceFile(path, FinalTarget(path), bytes);
}

void WriteOwnFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    ReplaceFile(path, path, bytes);
}

} // namespace jigsaws

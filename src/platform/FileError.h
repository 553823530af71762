#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace jigsaws {

// A file that could not be read or written. The message names the file and
// what was being done with it, then the system's reason.
class EFileError : public std::system_error {
public:
    EFileError(const std::string& action, const std::filesystem::path& path, std::error_code code)
        : std::system_error(code, "Cannot " + action + " '" + path.string() + "'"), FPath(path) {}

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// The reason given for a path that names something other than a plain file:
// a named pipe, a device or a socket, whose reading could wait for ever.
std::error_code NotARegularFile();

} // namespace jigsaws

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

} // namespace jigsaws

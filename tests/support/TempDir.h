#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace jigsaws::testing {

// A fresh, empty folder of its own under the system's temporary folder,
// removed with its contents when the object goes. The name is made by the
// system, so tests running at the same time never share one.
class TTempDir {
public:
    TTempDir() {
        std::string name = (std::filesystem::temp_directory_path() / "jigsaws-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + name);
        FPath = name;
    }
    ~TTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::filesystem::path File(std::string_view name) const { return FPath / name; }

    // The names of everything in the folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path FPath;
};

} // namespace jigsaws::testing

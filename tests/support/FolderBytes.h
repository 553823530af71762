#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileBytes.h"

namespace jigsaws::testing {

// Every file of the folder, its bytes by its name: what a step that must
// leave the folder untouched is compared by.
inline std::map<std::string, std::vector<std::uint8_t>> FolderBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFileBytes(entry.path(), std::size_t{1} << 26);
    return files;
}

} // namespace jigsaws::testing

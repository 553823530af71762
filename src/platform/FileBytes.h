#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace jigsaws {

// The bytes of a file, or its first maxBytes bytes when it is longer, so that a
// reader of small files never holds more than it could accept. Throws
// EFileError when the file cannot be opened or read.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace jigsaws

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace jigsaws {

// A file opened for reading at explicit offsets. On this platform every open
// file is shared with other readers and writers.
class TPackageFile {
public:
    // Throws EPackageError naming the file when it cannot be opened.
    explicit TPackageFile(const std::filesystem::path& path);

    std::int64_t Size() const { return FSize; }
    // Reads up to out.size() bytes at `position`; returns how many it read,
    // fewer at the end of the file or for a position outside it.
    std::size_t ReadAt(std::int64_t position, std::span<std::uint8_t> out);

private:
    std::ifstream FStream;
    std::int64_t FSize = 0;
};

} // namespace jigsaws

/*
 * Opens a package file once, records its size by seeking to the end, and then serves reads at any
 * offset, seeking afresh before each one.
 */
#include "package/PackageFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "package/PackageError.h"

namespace jigsaws {

TPackageFile::TPackageFile(const std::filesystem::path& path) {
    FStream.open(path, std::ios::binary);
    if (!FStream)
        throw EPackageError("cannot open " + path.string() + ": " + std::strerror(errno));
    FStream.seekg(0, std::ios::end);
    FSize = static_cast<std::int64_t>(FStream.tellg());
    if (FSize < 0)
        throw EPackageError("cannot find the size of " + path.string());
}

std::size_t TPackageFile::ReadAt(std::int64_t position, std::span<std::uint8_t> out) {
    if (position < 0 || position > FSize)
        return 0;
    // An earlier read that reached the end leaves the stream failed, and a failed stream would
    // ignore this seek and read.
    FStream.clear();
    FStream.seekg(position);
    FStream.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<std::size_t>(FStream.gcount());
}

} // namespace jigsaws

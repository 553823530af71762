#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <zlib.h>

namespace jigsaws {

// Reads the inflated content of a zlib stream (RFC 1950) held in memory.
class TZlibReader {
public:
    explicit TZlibReader(std::span<const std::uint8_t> data);
    ~TZlibReader();
    TZlibReader(const TZlibReader&) = delete;
    TZlibReader& operator=(const TZlibReader&) = delete;

    // Fills up to `out.size()` bytes and returns how many it filled; fewer
    // only once the stream has ended. Throws EPackageError when the stream is
    // damaged or the data end before the stream does.
    std::size_t Read(std::span<std::uint8_t> out);

private:
    z_stream FStream{};
    bool FEnded = false;
};

// The inflated content is pulled in chunks of this size until a pull comes
// up short.
constexpr std::size_t InflateChunkSize = 1024;

// Appends the rest of the reader's content to `out`, chunk by chunk. Throws
// EPackageError as TZlibReader does, and once `out` grows past maxSize bytes.
void InflateRest(TZlibReader& reader, std::vector<std::uint8_t>& out, std::size_t maxSize);

// Inflates a whole zlib stream, at most maxSize bytes of content.
std::vector<std::uint8_t> InflateZlibStream(std::span<const std::uint8_t> data,
                                            std::size_t maxSize);

// Compresses bytes into a zlib stream at the best compression.
std::vector<std::uint8_t> DeflateZlibStream(std::span<const std::uint8_t> data);

} // namespace jigsaws

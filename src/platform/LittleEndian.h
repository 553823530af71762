/*
 * Each reader builds a value from consecutive bytes, lowest first, and each writer stores the
 * bytes in that same order, so a value written at an offset reads back unchanged on any host.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Byte-by-byte little-endian access to the fields of stored records, so no
// layout depends on the host's struct packing or byte order.
namespace jigsaws::le {

inline std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    // Span indexing is unchecked here: the caller keeps at + 2 within the span, and the wider
    // readers and writers need at + 4 and at + 8.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

inline std::uint64_t ReadU64(std::span<const std::uint8_t> b, std::size_t at) {
    // Low half first: the bytes 01 00 00 00 00 00 00 00 read as 1.
    return std::uint64_t{ReadU32(b, at)} | (std::uint64_t{ReadU32(b, at + 4)} << 32);
}

inline void WriteU16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteU32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void WriteU64(std::span<std::uint8_t> b, std::size_t at, std::uint64_t v) {
    WriteU32(b, at, static_cast<std::uint32_t>(v));
    WriteU32(b, at + 4, static_cast<std::uint32_t>(v >> 32));
}

} // namespace jigsaws::le

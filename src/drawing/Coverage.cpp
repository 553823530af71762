#include "drawing/Coverage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace jigsaws {

namespace {

// Bit k set for each nonzero byte k of eight, read as one little-endian
// word: the high bit of every nonzero byte, each then moved to its place in
// the top byte by one multiplication (their products never meet).
std::uint8_t PackEight(const std::uint8_t* bytes) {
    std::uint64_t v;
    std::memcpy(&v, bytes, sizeof v);
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t high = (v | ((v & low7) + low7)) & ~low7;
    return static_cast<std::uint8_t>(((high >> 7) * 0x0102040810204080ull) >> 56);
}

} // namespace

void TCoverage::Assign(const std::uint8_t* mask, int width, int height) {
    if (width <= 0 || height <= 0)
        width = height = 0;
    FWidth = width;
    FHeight = height;
    FStride = (static_cast<std::size_t>(width) + 7) / 8;
    FBits.resize(FStride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* bits = FBits.data() + static_cast<std::size_t>(y) * FStride;
        const std::uint8_t* row = mask + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        // Eight pixels to a byte, each byte written once: a 10,000-piece deal
        // packs some fifty million pixels, eight at a time where they are
        // whole.
        std::size_t byte = 0;
        if constexpr (std::endian::native == std::endian::little)
            for (; byte < static_cast<std::size_t>(width) / 8; ++byte)
                bits[byte] = PackEight(row + byte * 8);
        for (; byte < FStride; ++byte) {
            const int x0 = static_cast<int>(byte * 8);
            const int n = std::min(8, width - x0);
            unsigned packed = 0;
            for (int k = 0; k < n; ++k)
                packed |= (row[x0 + k] != 0 ? 1u : 0u) << k;
            bits[byte] = static_cast<std::uint8_t>(packed);
        }
    }
}

} // namespace jigsaws

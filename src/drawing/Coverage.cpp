#include "drawing/Coverage.h"

#include <algorithm>

namespace jigsaws {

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
        // packs some fifty million pixels.
        for (std::size_t byte = 0; byte < FStride; ++byte) {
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

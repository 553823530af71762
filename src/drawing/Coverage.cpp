#include "drawing/Coverage.h"

namespace jigsaws {

void TCoverage::Assign(const std::uint8_t* mask, int width, int height) {
    if (width <= 0 || height <= 0)
        width = height = 0;
    FWidth = width;
    FHeight = height;
    FStride = (static_cast<std::size_t>(width) + 7) / 8;
    FBits.assign(FStride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* bits = FBits.data() + static_cast<std::size_t>(y) * FStride;
        const std::uint8_t* row = mask + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            bits[x / 8] = static_cast<std::uint8_t>(bits[x / 8] | (row[x] != 0 ? 1u : 0u) << (x % 8));
    }
}

} // namespace jigsaws

#include "platform/Bitmap32.h"

#include <algorithm>

namespace jigsaws {

void TBitmap32::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        width = height = 0;
    FWidth = width;
    FHeight = height;
    FBits.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void TBitmap32::Clear(TColor32 color) { std::fill(FBits.begin(), FBits.end(), color); }

} // namespace jigsaws

#pragma once

#include <cstdint>
#include <vector>

#include "platform/Bitmap32.h"

namespace jigsaws {

// A complete BMP file of the bitmap: 24 bits per pixel when every pixel is
// opaque, else 32 bits with an alpha mask.
std::vector<std::uint8_t> EncodeBmp(const TBitmap32& bitmap);

// The bitmap as an rfDeflatedBitmap record stores it: its BMP file, deflated.
std::vector<std::uint8_t> EncodeDeflatedBitmap(const TBitmap32& bitmap);

} // namespace jigsaws

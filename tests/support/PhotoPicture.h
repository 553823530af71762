#pragma once

#include <cstdint>

#include "platform/Bitmap32.h"

namespace jigsaws::testing {

// A landscape made up from a seed: sky, sun, rolling hills and fields with
// fractal texture at every scale, so pieces cut from it carry detail and
// soft gradients as a photograph does. The same seed draws the same picture.
TBitmap32 PhotoLikePicture(int width, int height, std::uint32_t seed);

} // namespace jigsaws::testing

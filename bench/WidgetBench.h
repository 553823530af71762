#pragma once

#include "platform/Bitmap32.h"

namespace jigsaws::bench {

// A smooth picture with fine detail (a gradient crossed by an XOR pattern), so
// that cut pieces carry real colour keys and no two look alike.
TBitmap32 GradientPicture(int width = 1600, int height = 1000);

} // namespace jigsaws::bench

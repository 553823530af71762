#pragma once

// The floor that picture work is held against: libjpeg-turbo decoding a JPEG
// straight into an ARGB bitmap, measured in the thread's processor time.

#include <vector>

#include "platform/Bitmap32.h"

namespace jigsaws::bench {

// The picture as a JPEG of quality 90 in memory.
std::vector<unsigned char> EncodeJpeg(const TBitmap32& picture);

// Decodes straight into an ARGB bitmap with libjpeg-turbo alone.
void DecodeJpeg(const std::vector<unsigned char>& jpeg, TBitmap32& bitmap);

// The fastest of several decodes of the JPEG, in thread milliseconds.
double FastestDecodeMilliseconds(const std::vector<unsigned char>& jpeg);

} // namespace jigsaws::bench

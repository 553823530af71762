#pragma once

#include <string>

#include "platform/Bitmap32.h"

namespace jigsaws {

// Names a picture by its size and pixels: the first 32 hexadecimal digits of
// the SHA-256 of "WIDTHxHEIGHT:" followed by the pixels as they lie in memory.
// Automatic saves are filed under it, so it never changes. Safe on any thread.
std::string PictureKey(const TBitmap32& picture);

} // namespace jigsaws

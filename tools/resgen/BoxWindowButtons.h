#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// The buttons of the box windows' bars: empty, close and sort, each a strip
// of three opaque 23 by 22 frames (normal, under the pointer, pressed).
std::span<const PictureMaker> BoxWindowButtonMakers();

} // namespace jigsaws::resgen

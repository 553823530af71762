#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// The pointing hand: the board's two cursors at natural size and the images
// the magnifier draws at two and four times, fingertip at the pointer.
std::span<const PictureMaker> HandImageMakers();
std::span<const PictureMaker> CursorMakers();

} // namespace jigsaws::resgen

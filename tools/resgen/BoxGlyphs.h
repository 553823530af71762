#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// The sorting-box buttons' glyphs, 28 by 26 with alpha: a box that is empty,
// holds pieces, or is closed, lit while its window is shown.
std::span<const PictureMaker> BoxGlyphMakers();

} // namespace jigsaws::resgen

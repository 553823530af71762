#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// Glyphs of the dialog buttons and of the picture button: single images and
// strips of button-state images.
std::span<const PictureMaker> ButtonGlyphMakers();

} // namespace jigsaws::resgen

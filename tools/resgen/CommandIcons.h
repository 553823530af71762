#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// The 16 by 16 pictures of the main window's commands, under their names.
std::span<const PictureMaker> CommandImageMakers();

} // namespace jigsaws::resgen

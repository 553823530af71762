#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// The program's flat icon and the watermark tile behind its bars and dialogs.
std::span<const PictureMaker> ArtworkMakers();

} // namespace jigsaws::resgen

#pragma once

#include <span>

#include "Painting.h"

namespace jigsaws::resgen {

// The program's flat icon and the watermark tile behind its bars and dialogs.
std::span<const PictureMaker> ArtworkMakers();

// The flat icon at size by size logical pixels, drawn for screens of the
// scale: ICON_FLAT, and the application icon the desktop shows at its own
// sizes.
QImage FlatIcon(int size, int screenScale = 1);

} // namespace jigsaws::resgen

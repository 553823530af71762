#pragma once

#include <QIcon>

#include <string_view>

#include "platform/Color32.h"

namespace jigsaws {

// An icon from the named glyph strip of `count` square images side by side,
// at every scale the strip is drawn at: the first image is the normal look,
// the second (when there is one) the disabled look.
QIcon GlyphIcon(std::string_view stripName, int count);

// A form-library colour (0x00BBGGRR) as Qt spells it, and back.
QColor QColorOf(TColor color);
TColor TColorOf(const QColor& color);

} // namespace jigsaws

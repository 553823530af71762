#pragma once

#include <QPixmap>
#include <QString>

#include "platform/Bitmap32.h"
#include "platform/Color32.h"

namespace jigsaws {

// The bitmap resource of the given name ("PUZZLE_WATERMARK", "CANCEL_24",
// ...) as the program's resources hold it, alpha included. A null pixmap
// when the executable carries no such resource.
QPixmap BitmapResource(const QString& name);

// An icon from a glyph strip of `count` square images side by side: the first
// is the normal look, the second (when there is one) the disabled look.
QIcon GlyphIcon(const QPixmap& strip, int count);

// A QImage sharing the bitmap's pixels (0xAARRGGBB, as Format_ARGB32); valid
// while the bitmap keeps its size. Copy it for anything that outlives the
// bitmap: a QPixmap made from it may go on sharing the pixels.
QImage ImageOf(const TBitmap32& bitmap);

// A form-library colour (0x00BBGGRR) as Qt spells it, and back.
QColor QColorOf(TColor color);
TColor TColorOf(const QColor& color);

} // namespace jigsaws

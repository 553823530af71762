#pragma once

#include <QImage>

#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

// A bitmap's pixels, 0xAARRGGBB in native order, are laid out as Qt's
// Format_ARGB32 (alpha kept) or Format_RGB32 (alpha ignored), so a QImage can
// look at them without a copy.
//
// The views below share the bitmap's pixels and are valid while it keeps its
// size. Copy one for anything that outlives the bitmap: a QPixmap made from a
// view may go on sharing them. An empty bitmap gives a null image; a part is
// cut to the bitmap.

// The pixels with their alpha, for images that have transparent parts.
QImage ImageOf(const TBitmap32& bitmap);
QImage ImageOf(const TBitmap32& bitmap, const TRect& part);

// The pixels as opaque whatever their alpha byte holds: pictures and the
// board, whose alpha nobody keeps up, drawn or scaled by Qt.
QImage OpaqueImageOf(const TBitmap32& bitmap);
QImage OpaqueImageOf(const TBitmap32& bitmap, const TRect& part);

// A view a QPainter paints into: what it paints lands in the bitmap.
QImage PaintableImageOf(TBitmap32& bitmap);

// Copies of an image in any format: with its alpha (not premultiplied), or
// made opaque, the colours kept and the alpha full.
TBitmap32 BitmapOf(const QImage& image);
TBitmap32 OpaqueBitmapOf(const QImage& image);

} // namespace jigsaws

#pragma once

#include <span>

#include "platform/Bitmap32.h"
#include "platform/FixedPoint.h"
#include "platform/PolygonScanner.h"

namespace jigsaws {

// Fills the polygon with the vertices rounded to whole pixels (a half going
// down): a pixel is filled when its centre is inside under the fill rule.
// The colour is blended by its alpha, so an opaque colour replaces. Fewer
// than 3 points or a colour with alpha 0 draw nothing.
void FillPolygon(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                 TPolyFillMode FillMode);

// Fills the polygon at its 16.16 vertices with antialiased edges: the
// coverage of every pixel is sampled 8 x 8 times and scales the colour's
// alpha.
void FillPolygonAA(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                   TPolyFillMode FillMode);

} // namespace jigsaws

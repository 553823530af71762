#pragma once

#include <span>

#include "platform/Bitmap32.h"
#include "platform/FixedPoint.h"

namespace jigsaws {

// Every polyline below draws its lines from point to point, plus the line
// back to the first point when Closed. Each line covers its start but not its
// end, which the next line covers; the last point of an open polyline is
// covered on its own unless it returns to the first. So every point is
// covered once, and a translucent colour is not blended twice at the joints.
// A polyline whose points all coincide covers that one point.

// One-pixel lines between the points rounded to whole pixels (a half going
// down). An opaque colour replaces, a translucent one blends.
void DrawPolyline(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                  bool Closed);

// Antialiased one-pixel lines at 16.16 positions: every line is sampled at
// steps of one pixel from its start, and each sample is spread over the 2 x 2
// pixels around it with bilinear weights times the colour's alpha. The last,
// shorter step of a line weighs by its length.
void DrawPolylineSubPixel(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                          bool Closed);

// The antialiased lines above between the points rounded to whole pixels.
void DrawPolylineAA(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                    bool Closed);

} // namespace jigsaws

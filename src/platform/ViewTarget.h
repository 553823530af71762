#pragma once

#include <cmath>

#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

// Where a layer paints when the screen does not show the table one to one:
// the screen's own pixels, a table point t landing at t x Scale + Offset. The
// bitmap's clip rectangle is the part being painted; painting outside it is
// cut off.
struct TViewTarget {
    TBitmap32& Bitmap;
    double Scale = 1.0;
    TFloatPoint Offset;

    int X(double tableX) const { return static_cast<int>(std::lround(tableX * Scale + Offset.X)); }
    int Y(double tableY) const { return static_cast<int>(std::lround(tableY * Scale + Offset.Y)); }
    // Each edge rounded on its own, so that rectangles sharing an edge on the
    // table share it on the screen.
    TRect Rect(const TRect& r) const { return {X(r.Left), Y(r.Top), X(r.Right), Y(r.Bottom)}; }
    // A table length of one or more pixels: never thinner than one.
    int Length(int tableLength) const {
        return std::max(1, static_cast<int>(std::lround(tableLength * Scale)));
    }
};

} // namespace jigsaws

#pragma once

#include <cmath>

#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

// Where a layer paints: a bitmap of the screen's own pixels, a table point t
// landing at t x Scale + Offset. The bitmap's clip rectangle is the part
// being painted; painting outside it is cut off.
struct TViewTarget {
    TBitmap32& Bitmap;
    double Scale = 1.0;
    TFloatPoint Offset;

    int X(double tableX) const { return static_cast<int>(std::lround(tableX * Scale + Offset.X)); }
    int Y(double tableY) const { return static_cast<int>(std::lround(tableY * Scale + Offset.Y)); }
    // Each edge rounded on its own, so that rectangles sharing an edge on the
    // table share it on the screen.
    TRect Rect(const TRect& r) const { return {X(r.Left), Y(r.Top), X(r.Right), Y(r.Bottom)}; }
    // The table pixels that may land within the bitmap's rectangle, with two
    // of the bitmap's pixels to spare on every side for rounding and for
    // what smooth sampling spreads.
    TRect TableArea(const TRect& r) const {
        const auto table = [this](double v, float offset) { return (v - offset) / Scale; };
        return {static_cast<int>(std::floor(table(r.Left - 2, Offset.X))),
                static_cast<int>(std::floor(table(r.Top - 2, Offset.Y))),
                static_cast<int>(std::ceil(table(r.Right + 2, Offset.X))),
                static_cast<int>(std::ceil(table(r.Bottom + 2, Offset.Y)))};
    }
    // A table length of one or more pixels: never thinner than one.
    int Length(int tableLength) const {
        return std::max(1, static_cast<int>(std::lround(tableLength * Scale)));
    }

    // Table pixels land on whole bitmap pixels unchanged: images kept at
    // table resolution can be copied as they are, moved by Shift().
    bool IsOneToOne() const {
        return Scale == 1.0 && Offset.X == std::floor(Offset.X) && Offset.Y == std::floor(Offset.Y);
    }
    TPoint Shift() const { return {static_cast<int>(Offset.X), static_cast<int>(Offset.Y)}; }
};

} // namespace jigsaws

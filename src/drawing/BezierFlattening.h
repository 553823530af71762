#pragma once

#include <span>
#include <vector>

#include "platform/FixedPoint.h"

namespace jigsaws {

// A flattened piece of curve is short enough when its control polygon is at
// most this long (|dx| + |dy| over its three legs): 8 pixels in 16.16.
constexpr TFixed BezierTolerance = 8 << 16;

// Turns a path of cubic Bezier segments (the first point, then two control
// points and an end point per segment) into a polyline for a bitmap of the
// given size: the start point, then the end of every flattened piece.
//
// Gives no points when the count is not 3k + 1 with k >= 1, or when the path
// starts outside the bitmap and every point lies beyond the same side of it.
// A segment is halved in integer 16.16 arithmetic until each piece is within
// BezierTolerance, except that a straight segment (control points on its
// ends) and a piece wholly beyond one side of the bitmap are taken as they
// are; a curved segment always gives at least two pieces.
//
// The points live in `buffer`, valid until it flattens the next path. Its
// owner keeps it from path to path, one per thread, so that drawing hundreds
// of outlines allocates only while it grows.
std::span<const TFixedPoint> FlattenBezierPath(std::span<const TFixedPoint> Path, int Width,
                                               int Height, std::vector<TFixedPoint>& buffer);

} // namespace jigsaws

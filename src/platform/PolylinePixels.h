#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/Geometry.h"

namespace jigsaws {

// Walks the lines of a polyline by the covering rule of Polylines.h: calls
// line(a, b) for every line and point(p) for a point covered on its own.
template <class Point, class LineFn, class PointFn>
void WalkPolyline(std::span<const Point> points, bool closed, LineFn line, PointFn point) {
    if (points.empty())
        return;
    const Point& first = points.front();
    if (std::all_of(points.begin(), points.end(), [&](const Point& p) { return p == first; })) {
        point(first);
        return;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        line(points[i], points[i + 1]);
    if (closed)
        line(points.back(), first);
    else if (!(points.back() == first))
        point(points.back());
}

// Bresenham from a up to but not including b: calls plot(x, y) for every
// pixel of the line that lies within width x height. Kept here, apart from
// any pixel format, so that a one-bit mask gets exactly the pixels a bitmap
// would.
template <class Plot> void PlainLinePixels(TPoint a, TPoint b, int width, int height, Plot plot) {
    if (std::max(a.X, b.X) < 0 || std::max(a.Y, b.Y) < 0 || std::min(a.X, b.X) >= width ||
        std::min(a.Y, b.Y) >= height)
        return;
    const int dx = std::abs(b.X - a.X);
    const int dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1;
    const int sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    int x = a.X;
    int y = a.Y;
    while (x != b.X || y != b.Y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Every pixel of the one-pixel lines between the points (already whole
// pixels) that lies within width x height, by the covering rule.
template <class Plot>
void PolylinePixels(std::span<const TPoint> points, bool closed, int width, int height, Plot plot) {
    WalkPolyline<TPoint>(
        points, closed, [&](TPoint a, TPoint b) { PlainLinePixels(a, b, width, height, plot); },
        [&](TPoint p) {
            if (p.X >= 0 && p.Y >= 0 && p.X < width && p.Y < height)
                plot(p.X, p.Y);
        });
}

} // namespace jigsaws

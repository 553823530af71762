#pragma once

#include <cmath>
#include <vector>

#include "platform/FixedPoint.h"

namespace jigsaws::testing_paths {

inline TFixedPoint Px(double x, double y) {
    return {static_cast<TFixed>(std::lround(x * FixedOne)), static_cast<TFixed>(std::lround(y * FixedOne))};
}

// A path of straight segments through the corners (control points on the
// ends), back to the first corner when closed.
inline TArrayOfFixedPoint StraightPath(const std::vector<TFixedPoint>& corners, bool closed) {
    TArrayOfFixedPoint path{corners.front()};
    const std::size_t n = corners.size();
    for (std::size_t i = 1; i < n + (closed ? 1 : 0); ++i) {
        const TFixedPoint& from = corners[i - 1];
        const TFixedPoint& to = corners[i % n];
        path.insert(path.end(), {from, to, to});
    }
    return path;
}

// A circle of four cubic arcs, clockwise from the top.
inline TArrayOfFixedPoint CirclePath(double cx, double cy, double r) {
    const double k = 0.5523 * r; // control distance that keeps a quarter arc round
    return {Px(cx, cy - r),
            Px(cx + k, cy - r), Px(cx + r, cy - k), Px(cx + r, cy),
            Px(cx + r, cy + k), Px(cx + k, cy + r), Px(cx, cy + r),
            Px(cx - k, cy + r), Px(cx - r, cy + k), Px(cx - r, cy),
            Px(cx - r, cy - k), Px(cx - k, cy - r), Px(cx, cy - r)};
}

} // namespace jigsaws::testing_paths

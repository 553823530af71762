#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Geometry.h"

namespace jigsaws {

// 16.16 fixed point: a pixel coordinate v is stored as v * 65536.
using TFixed = std::int32_t;

constexpr TFixed FixedOne = 0x10000;

struct TFixedPoint {
    TFixed X = 0;
    TFixed Y = 0;
    friend bool operator==(const TFixedPoint&, const TFixedPoint&) = default;
};

using TArrayOfFixedPoint = std::vector<TFixedPoint>;

// v * 65536 rounded to the nearest integer, halves to even; values beyond the
// 16.16 range saturate instead of wrapping.
inline TFixed FloatToFixed(float v) {
    const double scaled = std::nearbyint(static_cast<double>(v) * FixedOne);
    if (std::isnan(scaled))
        return 0;
    constexpr double lo = std::numeric_limits<TFixed>::min();
    constexpr double hi = std::numeric_limits<TFixed>::max();
    return static_cast<TFixed>(std::clamp(scaled, lo, hi));
}

inline TFixedPoint FixedPoint(const TFloatPoint& p) { return {FloatToFixed(p.X), FloatToFixed(p.Y)}; }

inline TArrayOfFixedPoint FixedPoints(const TArrayOfFloatPoint& points) {
    TArrayOfFixedPoint result(points.size());
    std::transform(points.begin(), points.end(), result.begin(),
                   [](const TFloatPoint& p) { return FixedPoint(p); });
    return result;
}

// The whole pixel a 16.16 coordinate rounds to, a half going down:
// 0.5 gives 0, 1.5 gives 1.
constexpr int FixedToPixel(TFixed v) {
    return static_cast<int>((static_cast<std::int64_t>(v) + 0x7FFF) >> 16);
}

} // namespace jigsaws

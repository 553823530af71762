#pragma once

#include <algorithm>
#include <vector>

#include "platform/Rounding.h"

namespace jigsaws {

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Integer rectangle; Right and Bottom are exclusive for pixel areas.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Pixel containment: left and top inclusive, right and bottom exclusive.
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Intersect(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// The smallest rectangle holding both; an empty one does not count.
inline TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

struct TFloatPoint {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TFloatPoint&, const TFloatPoint&) = default;
};

using TArrayOfFloatPoint = std::vector<TFloatPoint>;

// A layer location: four single-precision values in board pixels.
struct TFloatRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    // Left and top edges inclusive, right and bottom exclusive.
    bool Contains(float x, float y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const TFloatRect&, const TFloatRect&) = default;
};

// Each edge rounded to the nearest whole pixel, halves to even.
inline TRect RoundRect(const TFloatRect& r) {
    return {Round(r.Left), Round(r.Top), Round(r.Right), Round(r.Bottom)};
}

inline TFloatRect ToFloatRect(const TRect& r) {
    return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
            static_cast<float>(r.Bottom)};
}

// The whole pixels a floating-point rectangle touches.
inline TRect OuterRect(const TFloatRect& r) {
    return {static_cast<int>(std::floor(r.Left)), static_cast<int>(std::floor(r.Top)),
            static_cast<int>(std::ceil(r.Right)), static_cast<int>(std::ceil(r.Bottom))};
}

} // namespace jigsaws

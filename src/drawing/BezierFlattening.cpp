#include "drawing/BezierFlattening.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace jigsaws {

namespace {

// Where a point lies against the bitmap, tested in this order, so a point
// beyond a corner counts as right or below.
enum class TRegion { Inside, Right, Below, Left, Above };

struct TBounds {
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;
};

TRegion RegionOf(const TFixedPoint& p, const TBounds& b) {
    if (p.X > b.Right)
        return TRegion::Right;
    if (p.Y > b.Bottom)
        return TRegion::Below;
    if (p.X < 0)
        return TRegion::Left;
    if (p.Y < 0)
        return TRegion::Above;
    return TRegion::Inside;
}

// The flattened points in the caller's buffer: the start, then three points
// (two control points and the end) per flattened piece.
class TFlatteningBuffer {
public:
    TFlatteningBuffer(std::vector<TFixedPoint>& points, const TFixedPoint& first) : FPoints(points) {
        if (FPoints.size() < GrowBy)
            FPoints.resize(GrowBy);
        Append(first);
    }

    void Append(const TFixedPoint& p) {
        // The growth step of Halve keeps half the buffer free, far more than
        // the few points that unwinding the halving appends; this only guards
        // the writes.
        if (FCount == FPoints.size())
            FPoints.resize(FPoints.size() + GrowBy);
        FPoints[FCount++] = p;
    }

    // Grows by GrowBy points once half the buffer, less a margin, is used;
    // false when there is no memory for it.
    bool MakeRoom() {
        if (FCount + 4 < FPoints.size() / 2)
            return true;
        try {
            FPoints.resize(FPoints.size() + GrowBy);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Keeps the start point and the end of every piece, in place, and gives
    // them as the polyline.
    std::span<const TFixedPoint> Polyline() {
        const std::size_t n = (FCount - 1) / 3 + 1;
        for (std::size_t i = 1; i < n; ++i)
            FPoints[i] = FPoints[3 * i];
        FCount = n;
        return {FPoints.data(), n};
    }

private:
    static constexpr std::size_t GrowBy = 512;
    std::vector<TFixedPoint>& FPoints;
    std::size_t FCount = 0;
};

using TSegment = std::array<TFixedPoint, 4>;

TFixedPoint Midpoint(const TFixedPoint& a, const TFixedPoint& b) {
    // The sum in 64 bits cannot overflow; division truncates towards zero.
    return {static_cast<TFixed>((std::int64_t{a.X} + b.X) / 2),
            static_cast<TFixed>((std::int64_t{a.Y} + b.Y) / 2)};
}

std::int64_t ControlPolygonLength(const TSegment& s) {
    std::int64_t length = 0;
    for (int i = 0; i < 3; ++i)
        length += std::llabs(std::int64_t{s[i + 1].X} - s[i].X) +
                  std::llabs(std::int64_t{s[i + 1].Y} - s[i].Y);
    return length;
}

class TFlattener {
public:
    TFlattener(TFlatteningBuffer& buffer, int width, int height)
        : FBuffer(buffer), FBounds{std::int64_t{width} << 16, std::int64_t{height} << 16},
          // Against an empty bitmap every point but the origin lies outside:
          // skipping would leave every segment unflattened.
          FSkipOffBitmap(width != 0 || height != 0) {}

    void Halve(const TSegment& s) {
        if (s[1] == s[0] && s[2] == s[3]) {
            AppendRest(s);
            return;
        }
        if (FSkipOffBitmap && WhollyBeyondOneSide(s)) {
            AppendRest(s);
            return;
        }
        if (!FBuffer.MakeRoom()) {
            AppendRest(s);
            return;
        }
        const TFixedPoint m01 = Midpoint(s[0], s[1]);
        const TFixedPoint m12 = Midpoint(s[1], s[2]);
        const TFixedPoint m23 = Midpoint(s[2], s[3]);
        const TFixedPoint m012 = Midpoint(m01, m12);
        const TFixedPoint m123 = Midpoint(m12, m23);
        const TFixedPoint m0123 = Midpoint(m012, m123);
        HalveOrAppend({s[0], m01, m012, m0123});
        HalveOrAppend({m0123, m123, m23, s[3]});
    }

private:
    void HalveOrAppend(const TSegment& half) {
        if (ControlPolygonLength(half) > BezierTolerance)
            Halve(half);
        else
            AppendRest(half);
    }

    void AppendRest(const TSegment& s) {
        FBuffer.Append(s[1]);
        FBuffer.Append(s[2]);
        FBuffer.Append(s[3]);
    }

    bool WhollyBeyondOneSide(const TSegment& s) const {
        const TRegion r = RegionOf(s[0], FBounds);
        return r != TRegion::Inside && RegionOf(s[1], FBounds) == r && RegionOf(s[2], FBounds) == r &&
               RegionOf(s[3], FBounds) == r;
    }

    TFlatteningBuffer& FBuffer;
    TBounds FBounds;
    bool FSkipOffBitmap;
};

bool WhollyBeyondOneSide(std::span<const TFixedPoint> path, const TBounds& bounds) {
    const TRegion first = RegionOf(path.front(), bounds);
    if (first == TRegion::Inside)
        return false;
    for (const TFixedPoint& p : path)
        if (RegionOf(p, bounds) != first)
            return false;
    return true;
}

} // namespace

std::span<const TFixedPoint> FlattenBezierPath(std::span<const TFixedPoint> Path, int Width,
                                               int Height, std::vector<TFixedPoint>& buffer) {
    if (Path.size() < 2 || (Path.size() - 1) % 3 != 0)
        return {};
    if (WhollyBeyondOneSide(Path, {std::int64_t{Width} << 16, std::int64_t{Height} << 16}))
        return {};
    TFlatteningBuffer points(buffer, Path.front());
    TFlattener flattener(points, Width, Height);
    for (std::size_t i = 0; i + 3 < Path.size(); i += 3)
        flattener.Halve({Path[i], Path[i + 1], Path[i + 2], Path[i + 3]});
    return points.Polyline();
}

} // namespace jigsaws

#include "platform/Transformation.h"

#include "platform/RowMixing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace jigsaws {

void TAffineTransformation::Clear() {
    FA = 1, FB = 0, FC = 0;
    FD = 0, FE = 1, FF = 0;
}

void TAffineTransformation::Translate(double Dx, double Dy) {
    FC += Dx;
    FF += Dy;
}

void TAffineTransformation::Scale(double Sx, double Sy) {
    FA *= Sx, FB *= Sx, FC *= Sx;
    FD *= Sy, FE *= Sy, FF *= Sy;
}

TFloatPoint TAffineTransformation::Transform(TFloatPoint P) const {
    return {static_cast<float>(FA * P.X + FB * P.Y + FC), static_cast<float>(FD * P.X + FE * P.Y + FF)};
}

namespace {

// Bilinear sample at (x, y) in Src pixel units, pixel centres at i + 0.5.
// The weights are fixed point in 1/256 of a pixel, so the four products of a
// channel sum to the colour times 65536; two channels are mixed at once.
TColor32 SampleBilinear(const TBitmap32& src, double x, double y) {
    const double u = x - 0.5;
    const double v = y - 0.5;
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const auto wx = static_cast<std::uint32_t>(std::lround((u - fu) * 256));
    const auto wy = static_cast<std::uint32_t>(std::lround((v - fv) * 256));
    const int maxX = src.Width() - 1;
    const int maxY = src.Height() - 1;
    const int x0 = std::clamp(static_cast<int>(fu), 0, maxX);
    const int x1 = std::clamp(static_cast<int>(fu) + 1, 0, maxX);
    const int y0 = std::clamp(static_cast<int>(fv), 0, maxY);
    const int y1 = std::clamp(static_cast<int>(fv) + 1, 0, maxY);
    const TColor32* row0 = src.ScanLine(y0);
    const TColor32* row1 = src.ScanLine(y1);
    const std::uint64_t w00 = (256 - wx) * (256 - wy);
    const std::uint64_t w10 = wx * (256 - wy);
    const std::uint64_t w01 = (256 - wx) * wy;
    const std::uint64_t w11 = wx * wy;
    // Each channel pair is spread into 64-bit lanes of 32 bits, wide enough
    // for 255 * 65536.
    const auto spread = [](TColor32 c, int shift) {
        return (static_cast<std::uint64_t>((c >> shift) & 0xFF)) |
               (static_cast<std::uint64_t>((c >> (shift + 16)) & 0xFF) << 32);
    };
    TColor32 result = 0;
    for (const int shift : {0, 8}) {
        const std::uint64_t sum = spread(row0[x0], shift) * w00 + spread(row0[x1], shift) * w10 +
                                  spread(row1[x0], shift) * w01 + spread(row1[x1], shift) * w11 +
                                  ((std::uint64_t{1} << 15) | (std::uint64_t{1} << 47));
        const auto low = static_cast<TColor32>((sum >> 16) & 0xFF);
        const auto high = static_cast<TColor32>((sum >> 48) & 0xFF);
        result |= (low << shift) | (high << (shift + 16));
    }
    return result;
}


// Where one destination column or row samples: the two source pixels around
// it and the weight of the second in 1/256.
struct TSampleAxis {
    bool Inside = false;
    int First = 0;
    int Second = 0;
    std::uint32_t Weight = 0;
};

TSampleAxis AxisSample(double pos, double low, double high, int size) {
    TSampleAxis a;
    a.Inside = pos >= low && pos < high;
    const double u = pos - 0.5;
    const double fu = std::floor(u);
    a.Weight = static_cast<std::uint32_t>(std::lround((u - fu) * 256));
    a.First = std::clamp(static_cast<int>(fu), 0, size - 1);
    a.Second = std::clamp(static_cast<int>(fu) + 1, 0, size - 1);
    return a;
}

struct TColumnRun {
    std::size_t First;
    std::size_t Count;
};

struct TAxisMap {
    double ScaleX, OffsetX, ScaleY, OffsetY;
};
struct TSourceBounds {
    double Left, Top, Right, Bottom;
};

// The same samples as SampleBilinear, for a map without rotation or shear:
// every column and every row is worked out once instead of per pixel.
void ScaleAxisAligned(TBitmap32& dst, const TBitmap32& src, const TRect& area, const TAxisMap& map,
                      const TSourceBounds& bounds) {
    std::vector<TSampleAxis> columns(static_cast<std::size_t>(area.Width()));
    for (int x = area.Left; x < area.Right; ++x)
        columns[static_cast<std::size_t>(x - area.Left)] =
            AxisSample(map.ScaleX * (x + 0.5) + map.OffsetX, bounds.Left, bounds.Right, src.Width());
    // The columns inside the source rectangle are one run, the map being
    // monotonic across.
    const auto firstInside = std::find_if(columns.begin(), columns.end(),
                                          [](const TSampleAxis& c) { return c.Inside; });
    const auto endInside = std::find_if(firstInside, columns.end(),
                                        [](const TSampleAxis& c) { return !c.Inside; });
    const TColumnRun inside{static_cast<std::size_t>(firstInside - columns.begin()),
                            static_cast<std::size_t>(endInside - firstInside)};
    if (inside.Count == 0)
        return;
    // A source row mixed across, per destination column: the four channels
    // in 16-bit lanes, each at most 255 * 256. Enlarging reuses a source row
    // for several destination rows, so a mixed row is kept while it serves.
    std::vector<TAcrossSample> across(inside.Count);
    for (std::size_t i = 0; i < inside.Count; ++i) {
        const TSampleAxis& col = columns[inside.First + i];
        across[i] = {col.First, col.Second, col.Weight};
    }
    const auto mixRow = [&](int sourceRow, std::vector<std::uint64_t>& mixed) {
        MixRowAcross(mixed.data() + inside.First, src.ScanLine(sourceRow), across.data(),
                     inside.Count);
    };
    std::vector<std::uint64_t> upper(columns.size()), lower(columns.size());
    int upperRow = -1, lowerRow = -1;
    for (int y = area.Top; y < area.Bottom; ++y) {
        const TSampleAxis row = AxisSample(map.ScaleY * (y + 0.5) + map.OffsetY, bounds.Top,
                                           bounds.Bottom, src.Height());
        if (!row.Inside)
            continue;
        if (row.First != upperRow) {
            if (row.First == lowerRow) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                mixRow(row.First, upper);
                upperRow = row.First;
            }
        }
        if (row.Second != lowerRow) {
            mixRow(row.Second, lower);
            lowerRow = row.Second;
        }
        MixRowsDown(dst.ScanLine(y) + area.Left + inside.First, upper.data() + inside.First,
                    lower.data() + inside.First, inside.Count, row.Weight);
    }
}

} // namespace

void Transform(TBitmap32& Dst, const TBitmap32& Src, const TAffineTransformation& Transformation) {
    if (Dst.Empty() || Src.Empty())
        return;
    const TFloatRect& r = Transformation.SrcRect();
    const double left = std::max<double>(r.Left, 0);
    const double top = std::max<double>(r.Top, 0);
    const double right = std::min<double>(r.Right, Src.Width());
    const double bottom = std::min<double>(r.Bottom, Src.Height());
    if (left >= right || top >= bottom)
        return;

    // Only the destination pixels under the image of the source rectangle
    // can map back into it.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const TFloatPoint corner : {TFloatPoint{float(left), float(top)}, TFloatPoint{float(right), float(top)},
                                     TFloatPoint{float(left), float(bottom)},
                                     TFloatPoint{float(right), float(bottom)}}) {
        const TFloatPoint p = Transformation.Transform(corner);
        minX = std::min<double>(minX, p.X);
        minY = std::min<double>(minY, p.Y);
        maxX = std::max<double>(maxX, p.X);
        maxY = std::max<double>(maxY, p.Y);
    }
    const auto clampTo = [](double v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi)));
    };
    const int x1 = clampTo(std::floor(minX), Dst.Width());
    const int y1 = clampTo(std::floor(minY), Dst.Height());
    const int x2 = clampTo(std::ceil(maxX), Dst.Width());
    const int y2 = clampTo(std::ceil(maxY), Dst.Height());

    // The inverse map, in double precision so that the centres of a plain
    // scaling land exactly where they should.
    const TAffineTransformation& t = Transformation;
    const double det = t.FA * t.FE - t.FB * t.FD;
    if (det == 0)
        return;
    const double ia = t.FE / det, ib = -t.FB / det, id = -t.FD / det, ie = t.FA / det;
    const double ic = -(ia * t.FC + ib * t.FF), iff = -(id * t.FC + ie * t.FF);
    if (ib == 0 && id == 0) {
        ScaleAxisAligned(Dst, Src, {x1, y1, x2, y2}, {ia, ic, ie, iff}, {left, top, right, bottom});
        return;
    }
    for (int y = y1; y < y2; ++y) {
        TColor32* row = Dst.ScanLine(y);
        const double cy = y + 0.5;
        for (int x = x1; x < x2; ++x) {
            const double cx = x + 0.5;
            const double sx = ia * cx + ib * cy + ic;
            const double sy = id * cx + ie * cy + iff;
            if (sx >= left && sx < right && sy >= top && sy < bottom)
                row[x] = SampleBilinear(Src, sx, sy);
        }
    }
}

} // namespace jigsaws

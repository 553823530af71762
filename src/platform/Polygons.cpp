#include "platform/Polygons.h"

#include <algorithm>
#include <vector>

namespace jigsaws {

namespace {

// 8 x 8 coverage samples per pixel: a 1/8-pixel grid.
constexpr int SubShift = 3;
constexpr int SubSamples = 1 << SubShift;

// Drops the lowest fractionBits bits of every 16.16 coordinate, rounding to
// the nearest with a half going down: 16 gives whole pixels, 13 eighths.
std::vector<TPoint> GridVertices(std::span<const TFixedPoint> points, int fractionBits) {
    const std::int64_t half = (std::int64_t{1} << (fractionBits - 1)) - 1;
    std::vector<TPoint> result(points.size());
    std::transform(points.begin(), points.end(), result.begin(), [&](const TFixedPoint& p) {
        return TPoint{static_cast<int>((p.X + half) >> fractionBits),
                      static_cast<int>((p.Y + half) >> fractionBits)};
    });
    return result;
}

// Adds a run of sub-sample columns [left, right) of one sub-sample row to the
// coverage counts of the pixels they fall in.
void AddCoverage(std::vector<int>& cover, int left, int right) {
    const int first = left >> SubShift;
    const int last = (right - 1) >> SubShift;
    if (first == last) {
        cover[static_cast<std::size_t>(first)] += right - left;
        return;
    }
    cover[static_cast<std::size_t>(first)] += SubSamples - (left & (SubSamples - 1));
    for (int x = first + 1; x < last; ++x)
        cover[static_cast<std::size_t>(x)] += SubSamples;
    cover[static_cast<std::size_t>(last)] += right - (last << SubShift);
}

// Blends the colour into one pixel row by each pixel's coverage (0 to 64) and
// empties the counts.
void FlushCoverage(TBitmap32& bitmap, int y, std::vector<int>& cover, TColor32 color) {
    const std::uint32_t alpha = AlphaComponent(color);
    TColor32* row = bitmap.ScanLine(y);
    for (std::size_t x = 0; x < cover.size(); ++x) {
        if (cover[x] == 0)
            continue;
        const std::uint32_t a = alpha * static_cast<std::uint32_t>(cover[x]) / (SubSamples * SubSamples);
        if (a != 0)
            row[x] = BlendColor(color, row[x], a);
        cover[x] = 0;
    }
}

} // namespace

void FillPolygon(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                 TPolyFillMode FillMode) {
    const std::uint32_t alpha = AlphaComponent(Color);
    if (Points.size() < 3 || alpha == 0 || Bitmap.Empty())
        return;
    const std::vector<TPoint> vertices = GridVertices(Points, 16);
    TPolygonScanner scanner(vertices, Bitmap.Width(), Bitmap.Height(), FillMode);
    while (scanner.NextRow()) {
        TColor32* row = Bitmap.ScanLine(scanner.Row());
        for (const TSpan& s : scanner.Spans()) {
            if (alpha == 255) {
                FillPixels(row + s.Left, static_cast<std::size_t>(s.Right - s.Left), Color);
            } else {
                for (int x = s.Left; x < s.Right; ++x)
                    row[x] = BlendColor(Color, row[x], alpha);
            }
        }
    }
}

void FillPolygonAA(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                   TPolyFillMode FillMode) {
    if (Points.size() < 3 || AlphaComponent(Color) == 0 || Bitmap.Empty())
        return;
    const std::vector<TPoint> vertices = GridVertices(Points, 16 - SubShift);
    TPolygonScanner scanner(vertices, Bitmap.Width() * SubSamples, Bitmap.Height() * SubSamples,
                            FillMode);
    std::vector<int> cover(static_cast<std::size_t>(Bitmap.Width()), 0);
    int pixelRow = -1;
    while (scanner.NextRow()) {
        const int y = scanner.Row() >> SubShift;
        if (y != pixelRow && pixelRow >= 0)
            FlushCoverage(Bitmap, pixelRow, cover, Color);
        pixelRow = y;
        for (const TSpan& s : scanner.Spans())
            AddCoverage(cover, s.Left, s.Right);
    }
    if (pixelRow >= 0)
        FlushCoverage(Bitmap, pixelRow, cover, Color);
}

} // namespace jigsaws

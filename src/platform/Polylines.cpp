#include "platform/Polylines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/PolylinePixels.h"

namespace jigsaws {

namespace {

inline void PlotPixel(TBitmap32& bitmap, int x, int y, TColor32 color, std::uint32_t alpha) {
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        return;
    TColor32& p = bitmap.ScanLine(y)[x];
    p = alpha == 255 ? color : BlendColor(color, p, alpha);
}

// Spreads one sample of weight w (0 to 256, 256 being a whole sample) at a
// 16.16 position over the 2 x 2 pixels around it.
void SpreadSample(TBitmap32& bitmap, std::int64_t x, std::int64_t y, std::uint32_t w,
                  TColor32 color) {
    const int px = static_cast<int>(x >> 16);
    const int py = static_cast<int>(y >> 16);
    // Eight bits of fraction are plenty for the weights.
    const auto fx = static_cast<std::uint32_t>((x >> 8) & 0xFF);
    const auto fy = static_cast<std::uint32_t>((y >> 8) & 0xFF);
    const std::uint32_t wx[2] = {256 - fx, fx};
    const std::uint32_t wy[2] = {256 - fy, fy};
    const std::uint32_t alpha = AlphaComponent(color);
    // alpha * wx * wy * w is at most 255 * 2^24, within 32 bits.
    const auto weight = [&](int i, int j) { return (alpha * wx[i] * wy[j] * w) >> 24; };
    if (px >= 0 && py >= 0 && px + 1 < bitmap.Width() && py + 1 < bitmap.Height()) {
        // All four pixels lie on the bitmap, as nearly every sample does.
        for (int j = 0; j < 2; ++j) {
            TColor32* row = bitmap.ScanLine(py + j) + px;
            for (int i = 0; i < 2; ++i)
                if (const std::uint32_t a = weight(i, j); a != 0)
                    row[i] = a == 255 ? color : BlendColor(color, row[i], a);
        }
        return;
    }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            if (const std::uint32_t a = weight(i, j); a != 0)
                PlotPixel(bitmap, px + i, py + j, color, a);
}

// Samples from a at one-pixel steps up to but not including b.
void SubPixelLine(TBitmap32& bitmap, TFixedPoint a, TFixedPoint b, TColor32 color) {
    // A sample reaches the pixel right of and below its position, hence the
    // margin of one pixel on the left and top.
    const std::int64_t right = std::int64_t{bitmap.Width()} * FixedOne;
    const std::int64_t bottom = std::int64_t{bitmap.Height()} * FixedOne;
    if (std::max(a.X, b.X) <= -FixedOne || std::max(a.Y, b.Y) <= -FixedOne ||
        std::min(a.X, b.X) >= right || std::min(a.Y, b.Y) >= bottom)
        return;
    const double dx = static_cast<double>(b.X) - a.X;
    const double dy = static_cast<double>(b.Y) - a.Y;
    const double length = std::sqrt(dx * dx + dy * dy) / FixedOne;
    const auto steps = static_cast<std::int64_t>(std::ceil(length));
    if (steps == 0)
        return;
    // One pixel along the line in 16.16, added up step by step: the error of
    // at most half a unit per step stays far below a pixel.
    const auto stepX = static_cast<std::int64_t>(std::nearbyint(dx / length));
    const auto stepY = static_cast<std::int64_t>(std::nearbyint(dy / length));
    std::int64_t x = a.X;
    std::int64_t y = a.Y;
    for (std::int64_t k = 1; k < steps; ++k) {
        SpreadSample(bitmap, x, y, 256, color);
        x += stepX;
        y += stepY;
    }
    const double lastStep = length - static_cast<double>(steps - 1);
    SpreadSample(bitmap, x, y, static_cast<std::uint32_t>(std::nearbyint(lastStep * 256.0)), color);
}

} // namespace

void DrawPolyline(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                  bool Closed) {
    const std::uint32_t alpha = AlphaComponent(Color);
    if (alpha == 0 || Bitmap.Empty())
        return;
    std::vector<TPoint> pixels(Points.size());
    std::transform(Points.begin(), Points.end(), pixels.begin(), [](const TFixedPoint& p) {
        return TPoint{FixedToPixel(p.X), FixedToPixel(p.Y)};
    });
    PolylinePixels(std::span<const TPoint>(pixels), Closed, Bitmap.Width(), Bitmap.Height(),
                   [&](int x, int y) { PlotPixel(Bitmap, x, y, Color, alpha); });
}

void DrawPolylineSubPixel(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                          bool Closed) {
    if (AlphaComponent(Color) == 0 || Bitmap.Empty())
        return;
    WalkPolyline<TFixedPoint>(
        Points, Closed, [&](TFixedPoint a, TFixedPoint b) { SubPixelLine(Bitmap, a, b, Color); },
        [&](TFixedPoint p) { SpreadSample(Bitmap, p.X, p.Y, 256, Color); });
}

void DrawPolylineAA(TBitmap32& Bitmap, std::span<const TFixedPoint> Points, TColor32 Color,
                    bool Closed) {
    std::vector<TFixedPoint> whole(Points.size());
    const auto snap = [](TFixed v) {
        // The top half pixel of the range rounds to a pixel that 16.16 cannot hold.
        return static_cast<TFixed>(std::min<std::int64_t>(std::int64_t{FixedToPixel(v)} * FixedOne,
                                                           std::numeric_limits<TFixed>::max()));
    };
    std::transform(Points.begin(), Points.end(), whole.begin(), [&](const TFixedPoint& p) {
        return TFixedPoint{snap(p.X), snap(p.Y)};
    });
    DrawPolylineSubPixel(Bitmap, whole, Color, Closed);
}

} // namespace jigsaws

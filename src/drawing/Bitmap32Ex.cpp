/*
 * Draws Bezier paths by shifting the points by the origin into a copy when the origin is not zero,
 * flattening them against the bitmap's size, then letting DrawPolylineStyled pick a rasteriser
 * from the quality bits and the fill and outline flags.
 */
#include "drawing/Bitmap32Ex.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "drawing/BezierFlattening.h"
#include "platform/Polygons.h"
#include "platform/Polylines.h"

namespace jigsaws {

namespace {

void DrawPolylineStyled(TBitmap32& bitmap, std::span<const TFixedPoint> polyline, TColor32 color,
                        int style, bool closed, TPolyFillMode fillMode) {
    const bool fill = (style & bpsFill) != 0;
    switch (style & bpsQualityMask) {
    case 1:
        if (fill)
            FillPolygonAA(bitmap, polyline, color, fillMode);
        else
            DrawPolylineAA(bitmap, polyline, color, closed);
        break;
    case 3:
        if (!fill) {
            DrawPolylineSubPixel(bitmap, polyline, color, closed);
        } else if ((style & bpsOutline) != 0) {
            FillPolygon(bitmap, polyline, color, fillMode);
            DrawPolylineSubPixel(bitmap, polyline, color, true);
        } else {
            FillPolygonAA(bitmap, polyline, color, fillMode);
        }
        break;
    // Qualities 0 and 2: style 6 (6 & 3 = 2, fill bit set) gives a plain fill.
    default:
        if (fill)
            FillPolygon(bitmap, polyline, color, fillMode);
        else
            DrawPolyline(bitmap, polyline, color, closed);
        break;
    }
}

} // namespace

void TBitmap32Ex::DrawBezierPath(std::span<const TFixedPoint> Points, TColor32 Color, int Style,
                                 bool Closed, TPolyFillMode FillMode) {
    std::vector<TFixedPoint> shifted;
    if (FOrigin != TFixedPoint{}) {
        shifted.resize(Points.size());
        std::transform(Points.begin(), Points.end(), shifted.begin(), [this](const TFixedPoint& p) {
            return TFixedPoint{static_cast<TFixed>(std::int64_t{p.X} - FOrigin.X),
                               static_cast<TFixed>(std::int64_t{p.Y} - FOrigin.Y)};
        });
        // Points now views the shifted copy, which must outlive the flattening below.
        Points = shifted;
    }
    std::vector<TFixedPoint> buffer;
    const std::span<const TFixedPoint> polyline = FlattenBezierPath(Points, Width(), Height(), buffer);
    // Flattening gives no points for a wrong count or a path wholly beyond one side of the bitmap.
    if (!polyline.empty())
        DrawPolylineStyled(*this, polyline, Color, Style, Closed, FillMode);
}

} // namespace jigsaws

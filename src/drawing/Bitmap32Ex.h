#pragma once

#include <span>

#include "platform/Bitmap32.h"
#include "platform/FixedPoint.h"
#include "platform/PolygonScanner.h"

namespace jigsaws {

// Style bits of DrawBezierPath: bits 0 and 1 the quality, then whether to
// fill, and whether to outline the fill.
constexpr int bpsQualityMask = 3;
constexpr int bpsFill = 4;
constexpr int bpsOutline = 8;

// The bitmap piece masks and piece images are drawn on: a TBitmap32 that
// draws paths of cubic Bezier segments.
class TBitmap32Ex : public TBitmap32 {
public:
    using TBitmap32::TBitmap32;

    // Subtracted from every point of a path before drawing, in 16.16.
    const TFixedPoint& Origin() const { return FOrigin; }
    void SetOrigin(const TFixedPoint& Value) { FOrigin = Value; }

    // Flattens the path (see FlattenBezierPath) and draws the polyline with
    // the rasteriser Style chooses:
    //   quality 0 or 2: plain polyline, or plain polygon fill with bpsFill;
    //   quality 1: antialiased polyline between whole pixels, or
    //              antialiased polygon fill with bpsFill;
    //   quality 3: antialiased sub-pixel polyline; with bpsFill an
    //              antialiased polygon fill, or with bpsFill and bpsOutline a
    //              plain polygon fill outlined by a closed antialiased
    //              sub-pixel polyline.
    // Closed goes to the polylines, FillMode to the fills. A path with a
    // wrong point count draws nothing.
    void DrawBezierPath(std::span<const TFixedPoint> Points, TColor32 Color, int Style, bool Closed,
                        TPolyFillMode FillMode);

private:
    TFixedPoint FOrigin;
};

} // namespace jigsaws

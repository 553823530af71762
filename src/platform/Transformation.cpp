#include "platform/Transformation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
TColor32 SampleBilinear(const TBitmap32& src, double x, double y) {
    const double u = x - 0.5;
    const double v = y - 0.5;
    const double fu = std::floor(u);
    const double fv = std::floor(v);
    const double wx = u - fu;
    const double wy = v - fv;
    const int maxX = src.Width() - 1;
    const int maxY = src.Height() - 1;
    const int x0 = std::clamp(static_cast<int>(fu), 0, maxX);
    const int x1 = std::clamp(static_cast<int>(fu) + 1, 0, maxX);
    const int y0 = std::clamp(static_cast<int>(fv), 0, maxY);
    const int y1 = std::clamp(static_cast<int>(fv) + 1, 0, maxY);
    const TColor32 c00 = src.Pixel(x0, y0);
    const TColor32 c10 = src.Pixel(x1, y0);
    const TColor32 c01 = src.Pixel(x0, y1);
    const TColor32 c11 = src.Pixel(x1, y1);
    const double w00 = (1 - wx) * (1 - wy);
    const double w10 = wx * (1 - wy);
    const double w01 = (1 - wx) * wy;
    const double w11 = wx * wy;
    TColor32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](TColor32 c) { return static_cast<double>((c >> shift) & 0xFF); };
        const double value = channel(c00) * w00 + channel(c10) * w10 + channel(c01) * w01 +
                             channel(c11) * w11;
        result |= static_cast<TColor32>(std::clamp(std::lround(value), 0L, 255L)) << shift;
    }
    return result;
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

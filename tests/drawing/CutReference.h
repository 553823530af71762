#pragma once

// A slow, obvious reference for cut group images: the group's outlines
// sampled finely in double precision, inside and outside decided at pixel
// centres by counting crossings, so the fast integer rasterisers of the cut
// can be checked everywhere except in a thin band along the outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/Bitmap32Ex.h"
#include "drawing/GroupImageBuilder.h"
#include "drawing/OutlineTracer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/Bitmap32.h"

namespace jigsaws::testing_cut {

// Every pixel tells where it lies, with no channel dark: a pixel copied from
// the wrong place or darkened shows.
inline TBitmap32 PositionPicture(int width, int height) {
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                             Color32(static_cast<std::uint8_t>(60 + x * 7 % 190),
                                     static_cast<std::uint8_t>(60 + y * 5 % 190),
                                     static_cast<std::uint8_t>(60 + (x + 3 * y) % 190)));
    return picture;
}

// A group's image inside a larger bitmap (a strip slot) or a bitmap of its own.
struct TImageView {
    const TBitmap32* Bitmap = nullptr;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    TColor32 At(int x, int y) const { return Bitmap->Pixel(X + x, Y + y); }
};

struct TRefPoint {
    double X = 0;
    double Y = 0;
};

// The group's outlines in image pixels, each cubic segment cut into short
// straight pieces, and which pixels lie inside and near them.
class TCutReference {
public:
    TCutReference(const TPuzzle& puzzle, TPieceCollection& group, double nearDistance = 2.5) {
        const TGroupGeometry g = MeasureGroup(puzzle, group);
        FWidth = g.Width;
        FHeight = g.Height;
        // Where image pixel (0, 0) lies in the picture.
        FPictureX = static_cast<int>(static_cast<long double>(puzzle.ColOffset(g.C0)) - puzzle.MarginX());
        FPictureY = static_cast<int>(static_cast<long double>(puzzle.RowOffset(g.R0)) - puzzle.MarginY());
        for (const TArrayOfFloatPoint& outline : TraceGroupOutlines(puzzle, group))
            FOutlines.push_back(Sample(outline));
        FInside.assign(static_cast<std::size_t>(FWidth * FHeight), false);
        FNear.assign(static_cast<std::size_t>(FWidth * FHeight), false);
        MarkInside();
        MarkNear(nearDistance);
    }

    bool Inside(int x, int y) const { return FInside[Index(x, y)]; }
    bool Near(int x, int y) const { return FNear[Index(x, y)]; }
    const std::vector<std::vector<TRefPoint>>& Outlines() const { return FOutlines; }

    // What the picture puts under image pixel (x, y): its pixel there, or
    // opaque black beyond its edges.
    TColor32 PictureAt(const TBitmap32& picture, int x, int y) const {
        const int px = x + FPictureX;
        const int py = y + FPictureY;
        if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height())
            return clBlack32;
        return picture.Pixel(px, py);
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * FWidth + x); }

    static std::vector<TRefPoint> Sample(const TArrayOfFloatPoint& outline) {
        constexpr int steps = 64;
        std::vector<TRefPoint> points{{outline[0].X, outline[0].Y}};
        for (std::size_t i = 0; i + 3 < outline.size(); i += 3)
            for (int s = 1; s <= steps; ++s) {
                const double t = static_cast<double>(s) / steps;
                const double u = 1 - t;
                const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
                points.push_back({a * outline[i].X + b * outline[i + 1].X + c * outline[i + 2].X +
                                      d * outline[i + 3].X,
                                  a * outline[i].Y + b * outline[i + 1].Y + c * outline[i + 2].Y +
                                      d * outline[i + 3].Y});
            }
        return points;
    }

    // Even-odd over all outlines at the pixel centres, row by row.
    void MarkInside() {
        for (int y = 0; y < FHeight; ++y) {
            const double cy = y + 0.5;
            std::vector<double> crossings;
            for (const auto& outline : FOutlines)
                for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
                    const TRefPoint& a = outline[i];
                    const TRefPoint& b = outline[i + 1];
                    if ((a.Y <= cy) != (b.Y <= cy))
                        crossings.push_back(a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
                }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                for (int x = std::max(0, static_cast<int>(std::ceil(crossings[k] - 0.5)));
                     x < FWidth && x + 0.5 < crossings[k + 1]; ++x)
                    FInside[Index(x, y)] = true;
        }
    }

    void MarkNear(double distance) {
        const int reach = static_cast<int>(std::ceil(distance)) + 1;
        for (const auto& outline : FOutlines)
            for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
                const TRefPoint& a = outline[i];
                const TRefPoint& b = outline[i + 1];
                const int steps = 1 + static_cast<int>(std::hypot(b.X - a.X, b.Y - a.Y) * 4);
                for (int s = 0; s <= steps; ++s) {
                    const double px = a.X + (b.X - a.X) * s / steps;
                    const double py = a.Y + (b.Y - a.Y) * s / steps;
                    const int x0 = static_cast<int>(std::floor(px));
                    const int y0 = static_cast<int>(std::floor(py));
                    for (int y = std::max(0, y0 - reach); y <= std::min(FHeight - 1, y0 + reach); ++y)
                        for (int x = std::max(0, x0 - reach); x <= std::min(FWidth - 1, x0 + reach); ++x)
                            if (std::hypot(x + 0.5 - px, y + 0.5 - py) <= distance)
                                FNear[Index(x, y)] = true;
                }
            }
    }

    int FWidth = 0;
    int FHeight = 0;
    int FPictureX = 0;
    int FPictureY = 0;
    std::vector<std::vector<TRefPoint>> FOutlines;
    std::vector<bool> FInside;
    std::vector<bool> FNear;
};

// Away from the outline every pixel is the picture's, opaque, inside the
// group and fully transparent outside it.
inline void ExpectCutOf(const TPuzzle& puzzle, TPieceCollection& group, const TBitmap32& picture,
                        const TImageView& view) {
    const TCutReference ref(puzzle, group);
    int wrong = 0;
    int insideChecked = 0;
    for (int y = 0; y < view.H; ++y)
        for (int x = 0; x < view.W; ++x) {
            if (ref.Near(x, y))
                continue;
            const TColor32 actual = view.At(x, y);
            bool ok = false;
            if (ref.Inside(x, y)) {
                ++insideChecked;
                ok = actual == ref.PictureAt(picture, x, y);
            } else {
                ok = AlphaComponent(actual) == 0;
            }
            if (!ok && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel at " << x << "," << y << ": " << std::hex
                              << actual << (ref.Inside(x, y) ? " inside, picture has " : " outside")
                              << (ref.Inside(x, y) ? ref.PictureAt(picture, x, y) : 0u);
        }
    EXPECT_EQ(wrong, 0) << "pixels wrong away from the outline";
    // The band along the outline must not swallow the piece.
    EXPECT_GT(insideChecked, group.Count() * puzzle.PieceWidth() * puzzle.PieceHeight() * 3 / 5);
}

// The dark line: nowhere does the cut brighten the picture, and all along the
// outline an opaque pixel close to it is darker than the picture.
inline void ExpectOutlineDarkened(const TPuzzle& puzzle, TPieceCollection& group,
                                  const TBitmap32& picture, const TImageView& view) {
    const TCutReference ref(puzzle, group);
    const auto sum = [](TColor32 c) { return RedComponent(c) + GreenComponent(c) + BlueComponent(c); };
    for (int y = 0; y < view.H; ++y)
        for (int x = 0; x < view.W; ++x) {
            const TColor32 actual = view.At(x, y);
            if (AlphaComponent(actual) != 255)
                continue;
            const TColor32 under = ref.PictureAt(picture, x, y);
            ASSERT_TRUE(RedComponent(actual) <= RedComponent(under) &&
                        GreenComponent(actual) <= GreenComponent(under) &&
                        BlueComponent(actual) <= BlueComponent(under))
                << "brighter than the picture at " << x << "," << y;
        }
    std::vector<double> darkest;
    for (const auto& outline : ref.Outlines())
        for (std::size_t i = 0; i < outline.size(); i += 4) {
            const TRefPoint& p = outline[i];
            double ratio = 1;
            for (int y = static_cast<int>(p.Y) - 2; y <= static_cast<int>(p.Y) + 2; ++y)
                for (int x = static_cast<int>(p.X) - 2; x <= static_cast<int>(p.X) + 2; ++x) {
                    if (x < 0 || y < 0 || x >= view.W || y >= view.H ||
                        std::hypot(x + 0.5 - p.X, y + 0.5 - p.Y) > 1.5)
                        continue;
                    const TColor32 actual = view.At(x, y);
                    const TColor32 under = ref.PictureAt(picture, x, y);
                    if (AlphaComponent(actual) != 255)
                        continue;
                    // Beyond the picture's edge the cut is black already.
                    ratio = std::min(ratio, sum(under) > 0 ? static_cast<double>(sum(actual)) / sum(under)
                                                           : sum(actual) == 0 ? 0.0 : 1.0);
                }
            darkest.push_back(ratio);
        }
    ASSERT_GT(darkest.size(), 100u);
    // A sample of the line leaves at least a quarter of its weight on the
    // pixel nearest to it; where that pixel lies just outside the mask the
    // line shows only faintly, but never not at all.
    const double palest = *std::max_element(darkest.begin(), darkest.end());
    EXPECT_LE(palest, 0.8) << "a stretch of the outline without a dark pixel";
    std::sort(darkest.begin(), darkest.end());
    EXPECT_LE(darkest[darkest.size() / 2], 0.4) << "the line is too faint along most of the outline";
}

} // namespace jigsaws::testing_cut

namespace jigsaws::testing_cut {

// A group's image made the long way, step by step with the bitmap
// operations: mask, cut, colour line, layer. The cutting must give the same
// pixels however it gets there.
inline TBitmap32 ReferenceLayerImage(const TPuzzle& puzzle, const TBitmap32& picture,
                                     TPieceCollection& group) {
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    std::vector<TArrayOfFixedPoint> outlines;
    for (const TArrayOfFloatPoint& outline : TraceGroupOutlines(puzzle, group))
        outlines.push_back(FixedPoints(outline));

    TBitmap32Ex mask(g.Width, g.Height);
    mask.Clear(clBlack32);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        mask.DrawBezierPath(outlines[i], i == 0 ? clWhite32 : clBlack32, 4, false, TPolyFillMode::pfAlternate);
        mask.DrawBezierPath(outlines[i], clWhite32, 0, false, TPolyFillMode::pfAlternate);
    }

    TBitmap32Ex cut(g.Width, g.Height);
    cut.Clear(clBlack32);
    const TPictureCopy copy = PictureCopyRects(puzzle, g, picture.Width(), picture.Height());
    if (!copy.Src.IsEmpty() && !copy.Dst.IsEmpty())
        cut.Draw(copy.Dst, copy.Src, picture);
    AlphaFromIntensity(cut, mask);
    for (const TArrayOfFixedPoint& outline : outlines)
        cut.DrawBezierPath(outline, clBlack32, 3, false, TPolyFillMode::pfAlternate);

    TBitmap32 layer(g.Width, g.Height);
    layer.Clear(clWhite32);
    cut.SetDrawMode(TDrawMode::dmBlend);
    cut.SetMasterAlpha(255);
    layer.Draw(0, 0, cut);
    AlphaFromIntensity(layer, mask);
    return layer;
}

} // namespace jigsaws::testing_cut

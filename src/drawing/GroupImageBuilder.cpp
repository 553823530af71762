#include "drawing/GroupImageBuilder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "drawing/BezierFlattening.h"
#include "drawing/OutlineTracer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/Color32.h"
#include "platform/FixedPoint.h"
#include "platform/Polygons.h"
#include "platform/Polylines.h"

namespace jigsaws {

namespace {

int SlotWidth(const TPuzzle& puzzle) { return puzzle.FPieceWidth + 2 * puzzle.FMarginX; }
int SlotHeight(const TPuzzle& puzzle) { return puzzle.FPieceHeight + 2 * puzzle.FMarginY; }

// White inside the group and on its outlines, black outside and in holes: the
// outer outline filled white, every inner one black, each then traced white
// with one-pixel lines (the path styles 4 and 0).
void DrawMask(TBitmap32& mask, const std::vector<TArrayOfFixedPoint>& polylines) {
    mask.Clear(clBlack32);
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        FillPolygon(mask, polylines[i], i == 0 ? clWhite32 : clBlack32, TPolyFillMode::pfAlternate);
        DrawPolyline(mask, polylines[i], clWhite32, false);
    }
}

// Every outline of the group as the polyline its Bezier path flattens to on
// a bitmap of the image's size. The mask's fill and lines and the dark line
// on the cut all draw these same polylines, so each path is flattened once
// instead of three times.
std::vector<TArrayOfFixedPoint> FlattenOutlines(const TPuzzle& puzzle, TPieceCollection& group,
                                                const TGroupGeometry& g) {
    std::vector<TArrayOfFixedPoint> polylines;
    for (const TArrayOfFloatPoint& outline : TraceGroupOutlines(puzzle, group)) {
        const std::span<const TFixedPoint> flat = FlattenBezierPath(FixedPoints(outline), g.Width, g.Height);
        if (!flat.empty())
            polylines.emplace_back(flat.begin(), flat.end());
    }
    return polylines;
}

// A mask pixel's intensity; the mask holds only black and white, the rest is
// for completeness.
inline std::uint32_t MaskAlpha(TColor32 m) {
    return m == clWhite32 ? 255u : m == clBlack32 ? 0u : Intensity(m);
}

// A pixel of the layer's image L from the cut P and the mask M: L is white,
// P is blended onto it by P's own alpha, then L takes M's intensity as alpha.
// Inside the group P is opaque and L takes it whole; outside, L is
// transparent and only the soft outer half of the dark line tints it.
inline TColor32 LayerPixel(TColor32 p, TColor32 m) {
    const std::uint32_t a = AlphaComponent(p);
    const TColor32 blended = a == 255 ? p : a == 0 ? clWhite32 : BlendColor(p, clWhite32, a);
    return WithAlpha(blended, MaskAlpha(m));
}

// The same for a cut pixel before the line, whose alpha is still the mask's.
inline TColor32 LayerPixelOfCut(TColor32 p, std::uint32_t maskAlpha) {
    if (maskAlpha == 255)
        return p;
    if (maskAlpha == 0)
        return WithAlpha(clWhite32, 0);
    return WithAlpha(BlendColor(p, clWhite32, maskAlpha), maskAlpha);
}

// Where the layer's image goes: a strip slot or a bitmap of its own.
struct TLayerTarget {
    TColor32* Bits;
    std::size_t Stride;
    TColor32* Row(int y) const { return Bits + static_cast<std::size_t>(y) * Stride; }
};

// One pass over the image does three things. It builds the cut P: opaque
// black, the picture's Src rectangle copied one to one onto Dst (all four
// channels, whatever draw settings the shared picture carries), then the
// mask's intensity as alpha, 255 inside the group and 0 outside. It writes
// the layer's image as P gives it, which is final wherever the dark line
// will not pass. And it counts the opaque pixels for the colour key.
void BuildCut(const TBitmap32& picture, const TPictureCopy& copy, const TBitmap32& mask,
              TBitmap32& cut, const TLayerTarget& layer, TColourKeyCounter* key) {
    const int width = cut.Width();
    // Src lies inside the picture and Dst inside the image by their
    // construction; an empty pair means the group shows none of the picture.
    const bool copying = !copy.Src.IsEmpty() && !copy.Dst.IsEmpty();
    for (int y = 0; y < cut.Height(); ++y) {
        const TColor32* m = mask.ScanLine(y);
        TColor32* p = cut.ScanLine(y);
        TColor32* l = layer.Row(y);
        int left = width;
        int right = width;
        const TColor32* source = nullptr;
        if (copying && y >= copy.Dst.Top && y < copy.Dst.Bottom) {
            left = copy.Dst.Left;
            right = copy.Dst.Right;
            source = picture.ScanLine(copy.Src.Top + (y - copy.Dst.Top)) + (copy.Src.Left - left);
        }
        // Left of Dst, Dst, right of Dst.
        const auto span = [&](int from, int to, auto colourAt) {
            for (int x = from; x < to; ++x) {
                const TColor32 colour = colourAt(x);
                const std::uint32_t alpha = MaskAlpha(m[x]);
                p[x] = WithAlpha(colour, alpha);
                l[x] = LayerPixelOfCut(p[x], alpha);
            }
        };
        const auto black = [](int) { return clBlack32; };
        span(0, left, black);
        span(left, right, [source](int x) { return source[x]; });
        span(right, width, black);
        // P's opaque pixels are exactly those inside the group.
        if (key != nullptr)
            key->AddOpaqueRow(p, static_cast<std::size_t>(width));
    }
}

// After the dark line is drawn on P, the layer's pixels it may have touched
// are made again. A line spreads each of its samples over the pixel the
// sample lies in and the ones right of and below it, so a segment touches
// only pixels of its bounding box and one beyond; one more on every side
// leaves room for the rounding of its steps.
void ComposeAlongLines(const TBitmap32& cut, const TBitmap32& mask, const TLayerTarget& layer,
                       const std::vector<TArrayOfFixedPoint>& polylines) {
    const auto compose = [&](TFixedPoint a, TFixedPoint b) {
        const TRect box = Intersect(TRect{(std::min(a.X, b.X) >> 16) - 1, (std::min(a.Y, b.Y) >> 16) - 1,
                                          (std::max(a.X, b.X) >> 16) + 3, (std::max(a.Y, b.Y) >> 16) + 3},
                                    cut.BoundsRect());
        for (int y = box.Top; y < box.Bottom; ++y) {
            const TColor32* p = cut.ScanLine(y);
            const TColor32* m = mask.ScanLine(y);
            TColor32* l = layer.Row(y);
            for (int x = box.Left; x < box.Right; ++x)
                l[x] = LayerPixel(p[x], m[x]);
        }
    };
    for (const TArrayOfFixedPoint& polyline : polylines) {
        if (polyline.size() == 1)
            compose(polyline.front(), polyline.front());
        for (std::size_t i = 0; i + 1 < polyline.size(); ++i)
            compose(polyline[i], polyline[i + 1]);
    }
}

// The mask and cut of single pieces, kept from cut to cut: every single
// piece of a game has the same size, so they are allocated once per game
// instead of once per piece. Cutting is not reentrant, like the drawing of
// paths it uses.
struct TCutBitmaps {
    TBitmap32 Mask;
    TBitmap32 Cut;
};

TCutBitmaps& SinglePieceBitmaps() {
    static TCutBitmaps bitmaps;
    return bitmaps;
}

} // namespace

TGroupGeometry MeasureGroup(const TPuzzle& puzzle, const TPieceCollection& group) {
    TGroupGeometry g;
    if (group.FPieces.empty())
        return g;
    g.X0 = g.Y0 = g.C0 = g.R0 = INT_MAX;
    g.C1 = g.R1 = 0;
    for (const auto& piece : group.FPieces) {
        g.X0 = std::min(g.X0, piece->FX);
        g.Y0 = std::min(g.Y0, piece->FY);
        g.C0 = std::min(g.C0, piece->FCol);
        g.R0 = std::min(g.R0, piece->FRow);
        g.C1 = std::max(g.C1, piece->FCol);
        g.R1 = std::max(g.R1, piece->FRow);
    }
    g.Width = puzzle.FPieceWidth * (g.C1 - g.C0 + 1) + 2 * puzzle.FMarginX;
    g.Height = puzzle.FPieceHeight * (g.R1 - g.R0 + 1) + 2 * puzzle.FMarginY;
    return g;
}

TPictureCopy PictureCopyRects(const TPuzzle& puzzle, const TGroupGeometry& g, int pictureWidth,
                              int pictureHeight) {
    TRect dst{g.C0 == 0 ? puzzle.FMarginX : 0, g.R0 == 0 ? puzzle.FMarginY : 0,
              g.C1 == puzzle.FCols - 1 ? g.Width - puzzle.FMarginX : g.Width,
              g.R1 == puzzle.FRows - 1 ? g.Height - puzzle.FMarginY : g.Height};
    TRect src;
    src.Left = g.C0 == 0 ? 0
                         : Trunc(static_cast<long double>(puzzle.ColOffset(g.C0)) - puzzle.FMarginX);
    src.Top = g.R0 == 0 ? 0
                        : Trunc(static_cast<long double>(puzzle.RowOffset(g.R0)) - puzzle.FMarginY);
    src.Right = src.Left + dst.Width();
    src.Bottom = src.Top + dst.Height();
    if (src.Left < 0) {
        dst.Left -= src.Left;
        src.Left = 0;
    }
    if (src.Top < 0) {
        dst.Top -= src.Top;
        src.Top = 0;
    }
    if (const int excess = src.Right - pictureWidth; excess > 0) {
        src.Right -= excess;
        dst.Right -= excess;
    }
    if (const int excess = src.Bottom - pictureHeight; excess > 0) {
        src.Bottom -= excess;
        dst.Bottom -= excess;
    }
    return {src, dst};
}

void PrepareStrip(const TPuzzle& puzzle, TBitmap32& strip) {
    strip.SetSize(SlotWidth(puzzle) * puzzle.FCols * puzzle.FRows, SlotHeight(puzzle));
}

TGroupGeometry CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, TPieceCollection& group,
                        TBitmap32& image, TBitmap32& strip) {
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    if (group.FPieces.empty())
        return g;
    const bool single = group.Count() == 1;
    group.FWidth = g.Width;
    group.FHeight = g.Height;
    group.FImageX = 0;
    group.FImageY = 0;
    if (single) {
        const TPiece& piece = *group.FPieces.front();
        group.FImageX = (piece.FCol + piece.FRow * puzzle.FCols) * SlotWidth(puzzle);
    }

    const std::vector<TArrayOfFixedPoint> polylines = FlattenOutlines(puzzle, group, g);

    // A larger group's bitmaps can be as large as the picture: they live
    // only while it is cut.
    TCutBitmaps own;
    TCutBitmaps& bitmaps = single ? SinglePieceBitmaps() : own;
    TBitmap32& mask = bitmaps.Mask;
    TBitmap32& cut = bitmaps.Cut;
    mask.SetSize(g.Width, g.Height);
    cut.SetSize(g.Width, g.Height);
    DrawMask(mask, polylines);

    // A single piece's image is copied whole into its slot of the strip and
    // the layer's own bitmap emptied: it is made in the slot straight away,
    // unless the slot does not lie wholly in the strip.
    const TRect slot{group.FImageX, group.FImageY, group.FImageX + g.Width, group.FImageY + g.Height};
    const bool inSlot = single && Intersect(slot, strip.ClipRect()) == slot;
    if (!inSlot)
        image.SetSize(g.Width, g.Height);
    const TLayerTarget layer =
        inSlot ? TLayerTarget{strip.ScanLine(slot.Top) + slot.Left, static_cast<std::size_t>(strip.Width())}
               : TLayerTarget{image.Bits(), static_cast<std::size_t>(image.Width())};

    TColourKeyCounter key;
    BuildCut(picture, PictureCopyRects(puzzle, g, picture.Width(), picture.Height()), mask, cut, layer,
             single ? &key : nullptr);
    if (single) {
        group.FPieces.front()->FColourKey = FinishColourKey(key, cut);
    } else {
        for (const auto& piece : group.FPieces)
            piece->FColourKey = 0;
    }

    // The thin dark line along every outline: antialiased at sub-pixel
    // positions (the path style 3).
    for (const TArrayOfFixedPoint& polyline : polylines)
        DrawPolylineSubPixel(cut, polyline, clBlack32, false);
    ComposeAlongLines(cut, mask, layer, polylines);

    if (single) {
        if (!inSlot) {
            image.SetDrawMode(TDrawMode::dmOpaque);
            strip.Draw(group.FImageX, group.FImageY, image);
        }
        image.SetSize(0, 0);
    }
    return g;
}

} // namespace jigsaws

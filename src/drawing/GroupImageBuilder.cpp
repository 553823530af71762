#include "drawing/GroupImageBuilder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "drawing/Bitmap32Ex.h"
#include "drawing/ColourKey.h"
#include "drawing/OutlineTracer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/Color32.h"
#include "platform/FixedPoint.h"

namespace jigsaws {

namespace {

constexpr int StylePlainFill = 4;
constexpr int StylePlainLine = 0;
constexpr int StyleSubPixelLine = 3;

int SlotWidth(const TPuzzle& puzzle) { return puzzle.FPieceWidth + 2 * puzzle.FMarginX; }
int SlotHeight(const TPuzzle& puzzle) { return puzzle.FPieceHeight + 2 * puzzle.FMarginY; }

// White inside the group and on its outlines, black outside and in holes.
void DrawMask(TBitmap32Ex& mask, const std::vector<TArrayOfFixedPoint>& outlines) {
    mask.Clear(clBlack32);
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const TColor32 fill = i == 0 ? clWhite32 : clBlack32;
        mask.DrawBezierPath(outlines[i], fill, StylePlainFill, false, TPolyFillMode::pfAlternate);
        mask.DrawBezierPath(outlines[i], clWhite32, StylePlainLine, false,
                            TPolyFillMode::pfAlternate);
    }
}

// Copies the part of the picture under the group into its image, all four
// channels, whatever draw settings the shared picture carries.
void CopyPicture(const TPuzzle& puzzle, const TBitmap32& picture, const TGroupGeometry& g,
                 TBitmap32& image) {
    const TPictureCopy copy = PictureCopyRects(puzzle, g, picture.Width(), picture.Height());
    // Src lies inside the picture and Dst inside the W x H image by their
    // construction; an empty pair means the group shows none of the picture.
    if (copy.Src.IsEmpty() || copy.Dst.IsEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(copy.Dst.Width()) * sizeof(TColor32);
    for (int y = 0; y < copy.Dst.Height(); ++y)
        std::memcpy(image.ScanLine(copy.Dst.Top + y) + copy.Dst.Left,
                    picture.ScanLine(copy.Src.Top + y) + copy.Src.Left, bytes);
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
    strip.SetSize(0, 0);
    strip.SetSize(SlotWidth(puzzle) * puzzle.FCols * puzzle.FRows, SlotHeight(puzzle));
}

TGroupGeometry CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, TPieceCollection& group,
                        TBitmap32& image, TBitmap32& strip) {
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    if (group.FPieces.empty())
        return g;

    std::vector<TArrayOfFixedPoint> outlines;
    for (const TArrayOfFloatPoint& outline : TraceGroupOutlines(puzzle, group))
        outlines.push_back(FixedPoints(outline));

    TBitmap32Ex mask(g.Width, g.Height);
    DrawMask(mask, outlines);

    TBitmap32Ex cut(g.Width, g.Height);
    cut.Clear(clBlack32);
    CopyPicture(puzzle, picture, g, cut);
    AlphaFromIntensity(cut, mask);

    if (group.Count() == 1) {
        group.FPieces.front()->FColourKey = ComputeColourKey(cut);
    } else {
        for (const auto& piece : group.FPieces)
            piece->FColourKey = 0;
    }

    for (const TArrayOfFixedPoint& outline : outlines)
        cut.DrawBezierPath(outline, clBlack32, StyleSubPixelLine, false, TPolyFillMode::pfAlternate);

    // The outline line blended over white, then cut out by the mask again, so
    // that its soft outer half does not leave a dark fringe.
    image.SetSize(g.Width, g.Height);
    image.Clear(clWhite32);
    cut.SetDrawMode(TDrawMode::dmBlend);
    cut.SetMasterAlpha(0xFF);
    image.Draw(0, 0, cut);
    AlphaFromIntensity(image, mask);

    group.FWidth = g.Width;
    group.FHeight = g.Height;
    if (group.Count() > 1) {
        group.FImageX = 0;
        group.FImageY = 0;
        return g;
    }
    const TPiece& piece = *group.FPieces.front();
    group.FImageX = (piece.FCol + piece.FRow * puzzle.FCols) * SlotWidth(puzzle);
    group.FImageY = 0;
    image.SetDrawMode(TDrawMode::dmOpaque);
    strip.Draw(group.FImageX, group.FImageY, image);
    image.SetSize(0, 0);
    return g;
}

int ComputeColourKey(const TBitmap32& image) {
    TColourKey key;
    for (int y = 0; y < image.Height(); ++y) {
        const TColor32* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x)
            if (AlphaComponent(row[x]) == 255)
                key.Add(row[x]);
    }
    return key.Key();
}

} // namespace jigsaws

#include "drawing/GroupImageBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "drawing/BezierFlattening.h"
#include "drawing/CutRows.h"
#include "drawing/OutlineTracer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/Color32.h"
#include "platform/FixedPoint.h"
#include "platform/PolygonScanner.h"
#include "platform/PolylinePixels.h"
#include "platform/Polylines.h"

namespace jigsaws {

namespace {

int SlotWidth(const TPuzzle& puzzle) { return puzzle.PieceWidth() + 2 * puzzle.MarginX(); }
int SlotHeight(const TPuzzle& puzzle) { return puzzle.PieceHeight() + 2 * puzzle.MarginY(); }

// Every outline of the group as the polyline its Bezier path flattens to on
// a bitmap of the image's size. The mask's fill and lines and the dark line
// on the cut all draw these same polylines, so each path is flattened once
// instead of three times.
std::vector<TArrayOfFixedPoint> FlattenOutlines(const TPuzzle& puzzle, const TPieceCollection& group,
                                                const TGroupGeometry& g, std::vector<TFixedPoint>& buffer) {
    std::vector<TArrayOfFixedPoint> polylines;
    for (const TArrayOfFloatPoint& outline : TraceGroupOutlines(puzzle, group)) {
        const std::span<const TFixedPoint> flat =
            FlattenBezierPath(FixedPoints(outline), g.Width, g.Height, buffer);
        if (!flat.empty())
            polylines.emplace_back(flat.begin(), flat.end());
    }
    return polylines;
}

// The outlines as FlattenOutlines gives them for the image drawn `scale`
// times as large, on a bitmap that shows only its area.
std::vector<TArrayOfFixedPoint> FlattenScaledOutlines(const TPuzzle& puzzle,
                                                      const TPieceCollection& group, double scale,
                                                      const TRect& area,
                                                      std::vector<TFixedPoint>& buffer) {
    std::vector<TArrayOfFixedPoint> polylines;
    for (TArrayOfFloatPoint outline : TraceGroupOutlines(puzzle, group)) {
        for (TFloatPoint& p : outline)
            p = {static_cast<float>(p.X * scale - area.Left), static_cast<float>(p.Y * scale - area.Top)};
        const std::span<const TFixedPoint> flat =
            FlattenBezierPath(FixedPoints(outline), area.Width(), area.Height(), buffer);
        if (!flat.empty())
            polylines.emplace_back(flat.begin(), flat.end());
    }
    return polylines;
}

// Which pixels of a group's image lie inside the group, one byte each: 255
// inside it and on its outlines, 0 outside and in holes. A byte a pixel keeps
// the mask of a piece in the processor's nearest cache.
struct TCoverageMask {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t, TUninitialisedAllocator<std::uint8_t>> Bits;

    void SetSize(int width, int height) {
        Width = width;
        Height = height;
        Bits.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    std::uint8_t* Row(int y) { return Bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width); }
    const std::uint8_t* Row(int y) const {
        return Bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }
};

// The outer outline filled, every inner one cleared, each then traced with
// one-pixel lines: the pixels an opaque polygon fill and polyline give on a
// bitmap (the path styles 4 and 0), with the vertices rounded to whole
// pixels, a half going down.
void DrawMask(TCoverageMask& mask, const std::vector<TArrayOfFixedPoint>& polylines) {
    std::fill(mask.Bits.begin(), mask.Bits.end(), std::uint8_t{0});
    std::vector<TPoint> vertices;
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        vertices.resize(polylines[i].size());
        std::transform(polylines[i].begin(), polylines[i].end(), vertices.begin(),
                       [](const TFixedPoint& p) { return TPoint{FixedToPixel(p.X), FixedToPixel(p.Y)}; });
        if (vertices.size() >= 3) {
            const std::uint8_t value = i == 0 ? 255 : 0;
            TPolygonScanner scanner(vertices, mask.Width, mask.Height, TPolyFillMode::pfAlternate);
            while (scanner.NextRow()) {
                std::uint8_t* row = mask.Row(scanner.Row());
                for (const TSpan& span : scanner.Spans())
                    std::memset(row + span.Left, value, static_cast<std::size_t>(span.Right - span.Left));
            }
        }
        PolylinePixels(std::span<const TPoint>(vertices), false, mask.Width, mask.Height,
                       [&mask](int x, int y) { mask.Row(y)[x] = 255; });
    }
}

// Where the layer's image goes: a strip slot or a bitmap of its own.
struct TLayerTarget {
    TColor32* Bits;
    std::size_t Stride;
    TColor32* Row(int y) const { return Bits + static_cast<std::size_t>(y) * Stride; }
};

// The cut P: opaque black, the picture's Src rectangle copied one to one onto
// Dst (all four channels, whatever draw settings the shared picture
// carries), then the mask as alpha, 255 inside the group and 0 outside. Its
// opaque pixels, exactly those inside the group, are counted for the colour
// key on the way.
void BuildCut(const TBitmap32& picture, const TPictureCopy& copy, const TCoverageMask& mask,
              TBitmap32& cut, TColourKeyCounter* key) {
    const int width = cut.Width();
    // Src lies inside the picture and Dst inside the image by their
    // construction; an empty pair means the group shows none of the picture.
    const bool copying = !copy.Src.IsEmpty() && !copy.Dst.IsEmpty();
    for (int y = 0; y < cut.Height(); ++y) {
        const std::uint8_t* m = mask.Row(y);
        TColor32* p = cut.ScanLine(y);
        int left = width;
        int right = width;
        const TColor32* source = nullptr;
        if (copying && y >= copy.Dst.Top && y < copy.Dst.Bottom) {
            left = copy.Dst.Left;
            right = copy.Dst.Right;
            source = picture.ScanLine(copy.Src.Top + (y - copy.Dst.Top)) + (copy.Src.Left - left);
        }
        // Left of Dst, Dst, right of Dst; black is all zero but its alpha.
        for (int x = 0; x < left; ++x)
            p[x] = static_cast<TColor32>(m[x]) << 24;
        for (int x = left; x < right; ++x)
            p[x] = (source[x] & 0x00FFFFFFu) | (static_cast<TColor32>(m[x]) << 24);
        for (int x = right; x < width; ++x)
            p[x] = static_cast<TColor32>(m[x]) << 24;
        if (key != nullptr)
            key->AddOpaqueRow(p, static_cast<std::size_t>(width));
    }
}

// The table copy of a group's picture at a scale, within the area of the
// scaled image: Dst in the image, Src in the picture scaled as a whole. Each
// edge is rounded alone, so groups that meet on the table meet at the scale.
TPictureCopy ScaledCopy(const TPuzzle& puzzle, const TGroupGeometry& g, double scale,
                        int pictureWidth, int pictureHeight, const TRect& area) {
    const TPictureCopy table = PictureCopyRects(puzzle, g, pictureWidth, pictureHeight);
    if (table.Src.IsEmpty() || table.Dst.IsEmpty())
        return {};
    auto scaled = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    const TRect dst = Intersect(area, {scaled(table.Dst.Left), scaled(table.Dst.Top),
                                       scaled(table.Dst.Right), scaled(table.Dst.Bottom)});
    const int dx = scaled(table.Src.Left) - scaled(table.Dst.Left);
    const int dy = scaled(table.Src.Top) - scaled(table.Dst.Top);
    const TRect src = Intersect(dst.Offset(dx, dy), {0, 0, scaled(pictureWidth), scaled(pictureHeight)});
    if (src.IsEmpty())
        return {};
    return {src, src.Offset(-dx, -dy)};
}

// The layer's image from the cut with its line and the mask, row by row.
void ComposeLayer(const TBitmap32& cut, const TCoverageMask& mask, const TLayerTarget& layer) {
    for (int y = 0; y < cut.Height(); ++y)
        MakeLayerRow(layer.Row(y), cut.ScanLine(y), mask.Row(y), static_cast<std::size_t>(cut.Width()));
}

struct TCutBitmaps {
    TCoverageMask Mask;
    TBitmap32 Cut;
};

} // namespace

struct TCutScratch::TMemory {
    // Those of single pieces only: a larger group's can be as large as the
    // picture, so they live only while it is cut. The same for a single
    // piece cut at a view's scale.
    TCutBitmaps SinglePiece;
    TCutBitmaps ScaledPiece;
    std::vector<TFixedPoint> Flattened;
};

TCutScratch::TCutScratch() : FMemory(std::make_unique<TMemory>()) {}
TCutScratch::~TCutScratch() = default;

TPictureCopy PictureCopyRects(const TPuzzle& puzzle, const TGroupGeometry& g, int pictureWidth,
                              int pictureHeight) {
    TRect dst{g.C0 == 0 ? puzzle.MarginX() : 0, g.R0 == 0 ? puzzle.MarginY() : 0,
              g.C1 == puzzle.Cols() - 1 ? g.Width - puzzle.MarginX() : g.Width,
              g.R1 == puzzle.Rows() - 1 ? g.Height - puzzle.MarginY() : g.Height};
    TRect src;
    src.Left = g.C0 == 0 ? 0
                         : Trunc(static_cast<long double>(puzzle.ColOffset(g.C0)) - puzzle.MarginX());
    src.Top = g.R0 == 0 ? 0
                        : Trunc(static_cast<long double>(puzzle.RowOffset(g.R0)) - puzzle.MarginY());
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

TRect ScaledImageBounds(const TGroupGeometry& g, double scale) {
    return {0, 0, static_cast<int>(std::ceil(g.Width * scale)),
            static_cast<int>(std::ceil(g.Height * scale))};
}

TRect ScaledPictureArea(const TPuzzle& puzzle, const TGroupGeometry& g, double scale,
                        int pictureWidth, int pictureHeight, const TRect& area) {
    return ScaledCopy(puzzle, g, scale, pictureWidth, pictureHeight, area).Src;
}

void CutGroupAtScale(const TPuzzle& puzzle, const TPieceCollection& group, double scale,
                     const TRect& area, const TScaledPicturePart& picture, int pictureWidth,
                     int pictureHeight, TBitmap32& image, TCutScratch& scratch) {
    image.SetSize(area.Width(), area.Height());
    if (image.Empty())
        return;
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    TCutScratch::TMemory& memory = scratch.Memory();
    const std::vector<TArrayOfFixedPoint> polylines =
        FlattenScaledOutlines(puzzle, group, scale, area, memory.Flattened);
    TCutBitmaps own;
    TCutBitmaps& bitmaps = group.Count() == 1 ? memory.ScaledPiece : own;
    TCoverageMask& mask = bitmaps.Mask;
    mask.SetSize(area.Width(), area.Height());
    DrawMask(mask, polylines);

    // The copy in the image's and the resampled part's own pixels, cut back
    // to what the part holds.
    TPictureCopy copy = ScaledCopy(puzzle, g, scale, pictureWidth, pictureHeight, area);
    if (picture.Bitmap != nullptr && !copy.Src.IsEmpty()) {
        const TRect held = Intersect(copy.Src.Offset(-picture.Origin.X, -picture.Origin.Y),
                                     picture.Bitmap->BoundsRect());
        const TPoint shift{copy.Dst.Left - area.Left - copy.Src.Left + picture.Origin.X,
                           copy.Dst.Top - area.Top - copy.Src.Top + picture.Origin.Y};
        copy = {held, held.Offset(shift.X, shift.Y)};
    } else {
        copy = {};
    }
    TBitmap32& cut = bitmaps.Cut;
    cut.SetSize(area.Width(), area.Height());
    BuildCut(picture.Bitmap != nullptr ? *picture.Bitmap : cut, copy, mask, cut, nullptr);
    for (const TArrayOfFixedPoint& polyline : polylines)
        DrawPolylineSubPixel(cut, polyline, clBlack32, false);
    ComposeLayer(cut, mask, {image.Bits(), static_cast<std::size_t>(image.Width())});
}

void PrepareStrip(const TPuzzle& puzzle, TBitmap32& strip) {
    strip.SetSize(SlotWidth(puzzle), SlotHeight(puzzle) * puzzle.Cols() * puzzle.Rows());
}

namespace {

// The group's geometry and image place: a single piece's image lies in the
// strip slot of its cell.
TGroupCut PlaceGroupImage(const TPuzzle& puzzle, const TPieceCollection& group, const TGroupGeometry& g) {
    TGroupCut cut{g, {0, 0}};
    if (group.Count() == 1) {
        const TPiece& piece = *group.FPieces.front();
        cut.ImagePlace.Y = (piece.FCol + piece.FRow * puzzle.Cols()) * SlotHeight(puzzle);
    }
    return cut;
}

} // namespace

TGroupCut CutGroup(const TPuzzle& puzzle, const TBitmap32& picture, const TPieceCollection& group,
                   TBitmap32& image, TBitmap32& strip, TCutScratch& scratch, TCoverage* coverage) {
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    if (group.FPieces.empty())
        return {g, {0, 0}};
    const bool single = group.Count() == 1;
    // Without a strip a single piece keeps its image as a larger group does.
    const bool toStrip = single && !strip.Empty();
    TGroupCut result = PlaceGroupImage(puzzle, group, g);
    if (!toStrip)
        result.ImagePlace = {0, 0};
    TCutScratch::TMemory& memory = scratch.Memory();

    const std::vector<TArrayOfFixedPoint> polylines = FlattenOutlines(puzzle, group, g, memory.Flattened);

    TCutBitmaps own;
    TCutBitmaps& bitmaps = single ? memory.SinglePiece : own;
    TCoverageMask& mask = bitmaps.Mask;
    TBitmap32& cut = bitmaps.Cut;
    mask.SetSize(g.Width, g.Height);
    cut.SetSize(g.Width, g.Height);
    DrawMask(mask, polylines);
    if (coverage != nullptr)
        coverage->Assign(mask.Bits.data(), mask.Width, mask.Height);

    // A single piece's image is copied whole into its slot of the strip and
    // the layer's own bitmap emptied: it is made in the slot straight away,
    // unless the slot does not lie wholly in the strip.
    const TPoint place = result.ImagePlace;
    const TRect slot{place.X, place.Y, place.X + g.Width, place.Y + g.Height};
    const bool inSlot = toStrip && Intersect(slot, strip.ClipRect()) == slot;
    if (!inSlot)
        image.SetSize(g.Width, g.Height);
    const TLayerTarget layer =
        inSlot ? TLayerTarget{strip.ScanLine(slot.Top) + slot.Left, static_cast<std::size_t>(strip.Width())}
               : TLayerTarget{image.Bits(), static_cast<std::size_t>(image.Width())};

    BuildCut(picture, PictureCopyRects(puzzle, g, picture.Width(), picture.Height()), mask, cut,
             nullptr);

    // The thin dark line along every outline: antialiased at sub-pixel
    // positions (the path style 3).
    for (const TArrayOfFixedPoint& polyline : polylines)
        DrawPolylineSubPixel(cut, polyline, clBlack32, false);
    ComposeLayer(cut, mask, layer);

    if (toStrip) {
        if (!inSlot) {
            image.SetDrawMode(TDrawMode::dmOpaque);
            strip.Draw(place.X, place.Y, image);
        }
        image.SetSize(0, 0);
    }
    return result;
}

TGroupCut CutGroupCoverage(const TPuzzle& puzzle, const TPieceCollection& group, TCoverage& coverage,
                           TCutScratch& scratch) {
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    if (group.FPieces.empty())
        return {g, {0, 0}};
    TCutScratch::TMemory& memory = scratch.Memory();
    TCutBitmaps own;
    TCoverageMask& mask = group.Count() == 1 ? memory.SinglePiece.Mask : own.Mask;
    mask.SetSize(g.Width, g.Height);
    DrawMask(mask, FlattenOutlines(puzzle, group, g, memory.Flattened));
    coverage.Assign(mask.Bits.data(), mask.Width, mask.Height);
    return PlaceGroupImage(puzzle, group, g);
}

int PieceColourKey(const TPuzzle& puzzle, const TBitmap32& picture, const TPieceCollection& group,
                   TCutScratch& scratch) {
    const TGroupGeometry g = MeasureGroup(puzzle, group);
    TCutScratch::TMemory& memory = scratch.Memory();
    TCutBitmaps& bitmaps = memory.SinglePiece;
    bitmaps.Mask.SetSize(g.Width, g.Height);
    bitmaps.Cut.SetSize(g.Width, g.Height);
    DrawMask(bitmaps.Mask, FlattenOutlines(puzzle, group, g, memory.Flattened));
    TColourKeyCounter key;
    BuildCut(picture, PictureCopyRects(puzzle, g, picture.Width(), picture.Height()), bitmaps.Mask,
             bitmaps.Cut, &key);
    return FinishColourKey(key, bitmaps.Cut);
}

void DrawLikeness(TBitmap32& target, const TRect& dst, const TCoverage& coverage,
                  const TBitmap32& picture, const TPictureCopy& copy, std::uint32_t alpha) {
    const TRect d = Intersect(dst, target.ClipRect());
    if (d.IsEmpty() || coverage.Width() <= 0 || coverage.Height() <= 0)
        return;
    const std::int64_t w = coverage.Width();
    const std::int64_t h = coverage.Height();
    // Each column's pixel of the group's image, worked out once for every row.
    std::vector<int> columns(static_cast<std::size_t>(d.Width()));
    for (int x = d.Left; x < d.Right; ++x)
        columns[static_cast<std::size_t>(x - d.Left)] =
            static_cast<int>((2 * (x - dst.Left) + 1) * w / (2 * dst.Width()));
    const int dx = copy.Src.Left - copy.Dst.Left;
    const int dy = copy.Src.Top - copy.Dst.Top;
    for (int y = d.Top; y < d.Bottom; ++y) {
        const int gy = static_cast<int>((2 * (y - dst.Top) + 1) * h / (2 * dst.Height()));
        const bool inPicture = gy >= copy.Dst.Top && gy < copy.Dst.Bottom;
        const TColor32* source = inPicture ? picture.ScanLine(gy + dy) : nullptr;
        TColor32* row = target.ScanLine(y) + d.Left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int gx = columns[i];
            if (!coverage.Covers(gx, gy))
                continue;
            // Where the picture does not reach, the cut is black too.
            const TColor32 c = source != nullptr && gx >= copy.Dst.Left && gx < copy.Dst.Right
                                   ? source[gx + dx] | 0xFF000000u
                                   : clBlack32;
            row[i] = alpha >= 255 ? c : BlendColor(c, row[i], alpha);
        }
    }
}

} // namespace jigsaws

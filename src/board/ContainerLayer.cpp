#include "board/ContainerLayer.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "board/BoardImages.h"
#include "board/CollectionLayer.h"
#include "board/PuzzleBoard.h"
#include "model/CollectionContainer.h"
#include "model/Puzzle.h"
#include "platform/Polygons.h"
#include "platform/Polylines.h"
#include "platform/ViewTarget.h"

namespace jigsaws {

namespace {

constexpr TColor32 FrameColor = 0xFF000000;
constexpr TColor32 BarColor = 0xFFD4D0C8;
// Arrows stand beyond the frame by up to this many pixels; their base lies
// this far outside it.
constexpr int ArrowReach = 25;
constexpr int ArrowGap = 5;

// A one-pixel line from (x1, y1) towards (x2, y2), the end point left out.
void DrawLineS(TBitmap32& buffer, int x1, int y1, int x2, int y2, TColor32 color) {
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const TRect clip = buffer.ClipRect();
    for (int i = 0; i < steps; ++i) {
        const int x = x1 + (dx * i + (dx >= 0 ? steps / 2 : -steps / 2)) / steps;
        const int y = y1 + (dy * i + (dy >= 0 ? steps / 2 : -steps / 2)) / steps;
        if (clip.Contains(x, y))
            buffer.SetPixel(x, y, color);
    }
}

// A frame `width` pixels thick inside the rectangle.
void FrameThick(TBitmap32& buffer, const TRect& r, int width, TColor32 color) {
    for (int i = 0; i < width && r.Left + 2 * i < r.Right && r.Top + 2 * i < r.Bottom; ++i)
        buffer.FrameRect({r.Left + i, r.Top + i, r.Right - i, r.Bottom - i}, color);
}

// The grip: three pairs of light and dark diagonals, ends measured from the
// window's bottom right corner.
struct TGripLine {
    int x1, y1, x2, y2;
    TColor32 color;
};
constexpr TGripLine GripLines[] = {{3, 12, 13, 2, clWhite32}, {3, 11, 12, 2, clBlack32},
                                   {3, 8, 9, 2, clWhite32},   {3, 7, 8, 2, clBlack32},
                                   {3, 4, 5, 2, clWhite32},   {3, 3, 4, 2, clBlack32}};

} // namespace

TContainerLayer::TContainerLayer(TLayerCollection& owner, TG32_CustomPuzzle& board,
                                 TCollectionContainer& box)
    : TCustomPuzzleLayer(owner, board), FContainer(&box) {
    FollowBox();
}

void TContainerLayer::BringToFront() { FContainer->FPuzzle->Raise(*FContainer); }

void TContainerLayer::SetLocation(const TFloatRect& value) { FContainer->SetLocation(value); }

void TContainerLayer::FollowBox() {
    TCustomPuzzleLayer::SetLocation(FContainer->Location());
    FClientRect = Layout().Client;
}

TBoxMetrics TContainerLayer::Metrics() const {
    return BoxMetricsAtZoom(BoxButtonWidth(), BoxButtonHeight(), Board().View().Zoom());
}

TBoxLayout TContainerLayer::Layout() const { return BoxLayout(RoundRect(Location()), Metrics()); }

void TContainerLayer::FollowView() {
    const TRect client = Layout().Client;
    if (client == FClientRect)
        return;
    FClientRect = client;
    FContainer->UpdateOverflow();
    Changed();
}

TRect TContainerLayer::PaintBounds() const {
    const TRect r = OuterRect(Location());
    return {r.Left - ArrowReach - 1, r.Top - ArrowReach - 1, r.Right + ArrowReach + 1,
            r.Bottom + ArrowReach + 1};
}

TRect TContainerLayer::OpaqueArea() const {
    return FContainer->IsVisible() ? RoundRect(Location()) : TRect{};
}

TBoxZone TContainerLayer::GetZone(int x, int y) const {
    const TBoxMetrics m = Metrics();
    return BoxZoneAt({Location(), m.ButtonWidth, m.ButtonHeight, FSizingOptions, FEdgeTolerance,
                      m.Gap},
                     x, y);
}

bool TContainerLayer::HitTest(int x, int y) {
    const bool hit = FContainer->Hit({x, y});
    if (!hit)
        ResetButtonStates();
    return hit;
}

void TContainerLayer::SetButtonState(TBoxButtonState& state, bool& pressed,
                                     TBoxButtonState value) {
    if (value == state)
        return;
    state = value;
    if (value == bbsPressed)
        pressed = true;
    else if (value == bbsNormal)
        pressed = false;
    Changed();
}

void TContainerLayer::SetEmptyState(TBoxButtonState value) {
    SetButtonState(FEmptyState, FEmptyPressed, value);
}
void TContainerLayer::SetCloseState(TBoxButtonState value) {
    SetButtonState(FCloseState, FClosePressed, value);
}
void TContainerLayer::SetSortState(TBoxButtonState value) {
    SetButtonState(FSortState, FSortPressed, value);
}

void TContainerLayer::ResetButtonStates() {
    SetEmptyState(bbsNormal);
    SetCloseState(bbsNormal);
    SetSortState(bbsNormal);
}

void TContainerLayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FButtonDown = true;
    if (FDragging)
        return;
    FContainer->BringToFront();
    FZone = GetZone(x, y);
    Changed();
    switch (FZone) {
    case bzClient:
        break;
    case bzEmpty:
        SetEmptyState(bbsPressed);
        break;
    case bzClose:
        SetCloseState(bbsPressed);
        break;
    case bzSort:
        SetSortState(bbsPressed);
        break;
    default:
        StartDrag(FZone, x, y);
        break;
    }
    TCustomPuzzleLayer::MouseDown(button, shift, x, y);
    Changed();
}

void TContainerLayer::StartDrag(TBoxZone zone, int x, int y) {
    FDragging = true;
    FDragStart = Location();
    const TFloatRect a = Location();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    switch (zone) {
    case bzBar:
    case bzTopLeft:
        FGrabOffset = {fx - a.Left, fy - a.Top};
        break;
    case bzLeft:
        FGrabOffset = {fx - a.Left, 0};
        break;
    case bzTop:
        FGrabOffset = {0, fy - a.Top};
        break;
    case bzRight:
        FGrabOffset = {fx - a.Right, 0};
        break;
    case bzBottom:
        FGrabOffset = {0, fy - a.Bottom};
        break;
    case bzTopRight:
        FGrabOffset = {fx - a.Right, fy - a.Top};
        break;
    case bzBottomLeft:
        FGrabOffset = {fx - a.Left, fy - a.Bottom};
        break;
    default:
        FGrabOffset = {fx - a.Right, fy - a.Bottom};
        break;
    }
    if (zone != bzBar)
        return;
    FLastDragPointer = {x, y};
    FMovingContents = FContainer->Count() > 0;
    // Only a one-to-one paint shows the cache, which is at table resolution;
    // at any other scale the groups are painted shifted from their own cuts.
    if (FMovingContents && Board().View().Scale() == 1.0)
        CacheContentsForMove(x, y);
    for (const auto& group : FContainer->FGroups)
        if (TCollectionLayer* layer = Board().LayerOf(*group))
            layer->SetAnchor(x, y);
}

// The contents are shown from this picture until the release, when the
// groups move once by the whole distance. The pointer that moves the window
// stays on the board, so the window moves by less than the board's size either
// way and only the client area within that reach of the pointer can ever be
// seen: the picture holds just that part, which keeps it within four boards
// however large the window is.
void TContainerLayer::CacheContentsForMove(int x, int y) {
    const TRect board = Board().GetClientRect();
    const int px = std::clamp(x, board.Left, std::max(board.Left, board.Right));
    const int py = std::clamp(y, board.Top, std::max(board.Top, board.Bottom));
    // One pixel more each way for the rounding of the window's place.
    const int reachX = board.Width() + 1;
    const int reachY = board.Height() + 1;
    const TRect seen =
        Intersect(FClientRect, {px - reachX, py - reachY, px + reachX, py + reachY});
    if (seen.IsEmpty())
        return;
    FMoveCacheOffset = {seen.Left - FClientRect.Left, seen.Top - FClientRect.Top};
    FBitmap.SetSize(seen.Width(), seen.Height());
    FBitmap.Clear(ColorToColor32(FContainer->FColor));
    PaintContents({}, {FBitmap, 1.0,
                       {static_cast<float>(-seen.Left), static_cast<float>(-seen.Top)}});
}

void TContainerLayer::MouseMove(TShiftState shift, int x, int y) {
    if (!Visible())
        return;
    if (!FDragging) {
        const TBoxZone z = GetZone(x, y);
        // A pressed button looks pressed only while the pointer is on it.
        auto hover = [z](bool pressed, TBoxZone own) {
            if (pressed)
                return z == own ? bbsPressed : bbsHot;
            return z == own ? bbsHot : bbsNormal;
        };
        if (!FClosePressed && !FSortPressed)
            SetEmptyState(hover(FEmptyPressed, bzEmpty));
        if (!FEmptyPressed && !FSortPressed)
            SetCloseState(hover(FClosePressed, bzClose));
        if (!FClosePressed && !FEmptyPressed)
            SetSortState(hover(FSortPressed, bzSort));
        if (!FButtonDown) {
            FZone = z;
            Board().ShowCursor(ZoneCursor(z));
        }
        return;
    }
    (void)shift;
    DragTo(x, y);
}

// The pointer range along one axis that keeps a window edge at start + grab
// in view: a window that fits stays wholly in view, a larger one keeps its
// first bar (the title bar, or the left part) there.
std::pair<int, int> TContainerLayer::KeepInView(float grab, float size, float bar, int low,
                                                int high) {
    const float reach = size <= static_cast<float>(high - low) ? size : bar;
    const int from = static_cast<int>(std::ceil(static_cast<float>(low) + grab));
    const int to = static_cast<int>(std::floor(static_cast<float>(high) - reach + grab));
    return {from, std::max(from, to)};
}

void TContainerLayer::DragTo(int x, int y) {
    const TRect client = Board().GetClientRect();
    int cx = std::clamp(x, client.Left, std::max(client.Left, client.Right));
    int cy = std::clamp(y, client.Top, std::max(client.Top, client.Bottom));
    // The title bar and the buttons never leave the part of the board in
    // sight: the window is moved, or its edges dragged, only so far.
    const TRect seen = Board().VisibleTable();
    const float w = FDragStart.Right - FDragStart.Left;
    const float h = FDragStart.Bottom - FDragStart.Top;
    const auto bar = static_cast<float>(Metrics().BarHeight());
    const auto limit = [](int& v, std::pair<int, int> range) {
        v = std::clamp(v, range.first, range.second);
    };
    if (FZone == bzBar) {
        limit(cx, KeepInView(FGrabOffset.X, w, w, seen.Left, seen.Right));
        limit(cy, KeepInView(FGrabOffset.Y, h, bar, seen.Top, seen.Bottom));
    } else {
        limit(cx, KeepInView(FGrabOffset.X, 0, 0, seen.Left, seen.Right));
        limit(cy, KeepInView(FGrabOffset.Y, 0, 0, seen.Top, seen.Bottom));
    }
    FLastDragPointer = {cx, cy};
    const float nx = static_cast<float>(cx) - FGrabOffset.X;
    const float ny = static_cast<float>(cy) - FGrabOffset.Y;
    TFloatRect r = FDragStart;
    const float l0 = r.Left, t0 = r.Top;
    switch (FZone) {
    case bzBar:
        r = {nx, ny, nx + (FDragStart.Right - FDragStart.Left),
             ny + (FDragStart.Bottom - FDragStart.Top)};
        break;
    default:
        if (FZone == bzLeft || FZone == bzTopLeft || FZone == bzBottomLeft)
            AdjustLowEdge(r.Left, r.Right, nx - l0, FMinWidth, FMaxWidth);
        if (FZone == bzRight || FZone == bzTopRight || FZone == bzBottomRight)
            AdjustHighEdge(r.Left, r.Right, nx - r.Right, FMinWidth, FMaxWidth);
        if (FZone == bzTop || FZone == bzTopLeft || FZone == bzTopRight)
            AdjustLowEdge(r.Top, r.Bottom, ny - t0, FMinHeight, FMaxHeight);
        if (FZone == bzBottom || FZone == bzBottomLeft || FZone == bzBottomRight)
            AdjustHighEdge(r.Top, r.Bottom, ny - r.Bottom, FMinHeight, FMaxHeight);
        break;
    }
    if (r == Location())
        return;
    SetLocation(r);
    if (FZone != bzBar)
        FContainer->UpdateOverflow();
}

void TContainerLayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FButtonDown) {
        FButtonDown = false;
        FDragging = false;
        const TBoxZone pressed = FZone;
        FZone = bzClient;
        FBitmap.SetSize(0, 0);
        FMovingContents = false;
        if (pressed == bzBar) {
            for (const auto& group : FContainer->FGroups) {
                if (TCollectionLayer* layer = Board().LayerOf(*group))
                    layer->ShiftByAnchor(FLastDragPointer.X, FLastDragPointer.Y);
                group->UpdatePiecePositions();
            }
        }
        Changed();
        const TBoxZone z = GetZone(x, y);
        if (z == bzEmpty && FEmptyPressed)
            FContainer->EmptyToTable();
        else if (z == bzClose && FClosePressed)
            FContainer->SetVisible(false);
        else if (z == bzSort && FSortPressed)
            FContainer->SortGroups();
        ResetButtonStates();
    }
    TCustomPuzzleLayer::MouseUp(button, shift, x, y);
}

std::vector<TCollectionLayer*> TContainerLayer::ShownGroups() const {
    // The box's own groups, bottom to top as they are stacked on the board.
    std::vector<TCollectionLayer*> shown;
    for (const auto& group : FContainer->FGroups)
        if (TCollectionLayer* layer = Board().LayerOf(*group); layer != nullptr && group->IsVisible())
            shown.push_back(layer);
    std::ranges::sort(shown, {}, &TCollectionLayer::Index);
    return shown;
}

void TContainerLayer::PaintContents(TPoint shift, const TViewTarget& target) {
    for (TCollectionLayer* layer : ShownGroups())
        layer->PaintGroup(shift, target);
}

template <class Place>
void TContainerLayer::PaintArrows(TBitmap32& buffer, const TRect& r, const TRect& bounds,
                                  Place place) const {
    const std::uint8_t overflow = FContainer->FOverflow;
    if (overflow == 0)
        return;
    // The rasterisers draw on whole bitmaps, so the arrows are drawn on a copy
    // of the buffer's part under them and only the clip rectangle goes back:
    // a translucent arrow must not be blended twice where it was not repainted.
    const TRect area = Intersect(bounds, buffer.ClipRect());
    if (area.IsEmpty())
        return;
    TBitmap32 scratch(area.Width(), area.Height());
    buffer.SetDrawMode(TDrawMode::dmOpaque);
    scratch.Draw({0, 0, area.Width(), area.Height()}, area, buffer);

    const int w = r.Width();
    const int h = r.Height();
    const TColor32 fill = (ColorToColor32(FContainer->FColor) & 0x00FFFFFF) | 0x80000000;
    constexpr TColor32 outline = 0x80000000;
    auto arrow = [&](TPoint a, TPoint b, TPoint c) {
        auto fixed = [&area, &place](TPoint p) {
            const TFloatPoint at = place(p);
            return FixedPoint(TFloatPoint{at.X - static_cast<float>(area.Left),
                                          at.Y - static_cast<float>(area.Top)});
        };
        const std::array<TFixedPoint, 3> points{fixed(a), fixed(b), fixed(c)};
        FillPolygonAA(scratch, points, fill, TPolyFillMode::pfAlternate);
        DrawPolylineAA(scratch, points, outline, true);
    };
    if (overflow & ofLeft)
        arrow({r.Left - ArrowReach, r.Top + h / 2}, {r.Left - ArrowGap, r.Top + h / 8},
              {r.Left - ArrowGap, r.Top + 7 * h / 8});
    if (overflow & ofTop)
        arrow({r.Left + w / 2, r.Top - ArrowReach}, {r.Left + w / 8, r.Top - ArrowGap},
              {r.Left + 7 * w / 8, r.Top - ArrowGap});
    if (overflow & ofRight)
        arrow({r.Right + ArrowReach, r.Top + h / 2}, {r.Right + ArrowGap, r.Top + h / 8},
              {r.Right + ArrowGap, r.Top + 7 * h / 8});
    if (overflow & ofBottom)
        arrow({r.Left + w / 2, r.Bottom + ArrowReach}, {r.Left + w / 8, r.Bottom + ArrowGap},
              {r.Left + 7 * w / 8, r.Bottom + ArrowGap});
    scratch.SetDrawMode(TDrawMode::dmOpaque);
    buffer.Draw(area, scratch.BoundsRect(), scratch);
}

void TContainerLayer::Paint(const TViewTarget& target) {
    if (!FContainer->IsVisible())
        return;
    TBitmap32& buffer = target.Bitmap;
    const TBoxLayout layout = Layout();
    const TRect& r = layout.Window;
    // Frames, lines and the grip are as thick as the scale makes a pixel.
    const int line = target.Length(1);

    const TRect d = target.Rect(r);
    buffer.FillRectBlend(d.Left, d.Top, d.Right, d.Bottom, ColorToColor32(FContainer->FColor));
    FrameThick(buffer, d, line, FrameColor);
    for (const TRect& bar : {layout.TitleBar, layout.BottomBar}) {
        const TRect b = target.Rect(bar);
        buffer.FillRectBlend(b.Left, b.Top, b.Right, b.Bottom, BarColor);
        FrameThick(buffer, b, line, FrameColor);
    }
    for (const TGripLine& g : GripLines)
        for (int k = 0; k < line; ++k)
            DrawLineS(buffer, target.X(r.Right - g.x1) + k, target.Y(r.Bottom - g.y1),
                      target.X(r.Right - g.x2) + k, target.Y(r.Bottom - g.y2), g.color);

    // Screen pixels to one pixel of the bars at zoom one: the buttons and
    // the title keep that size however small the view makes the window.
    const double chrome = target.Scale * BoxChromeScale(Board().View().Zoom());
    // From the double-size glyphs where the scale makes them as large, each
    // its own size on the screen from its corner, so that it stays sharp.
    const TBoxButtonImages& images = BoxButtons(chrome >= 1.5 ? 2 : 1);
    const int bw = static_cast<int>(std::lround(BoxButtonWidth() * chrome));
    const int bh = static_cast<int>(std::lround(BoxButtonHeight() * chrome));
    auto button = [&](const TBitmap32& image, TBoxButtonState state, const TRect& dst) {
        const int sw = image.Width() / 3;
        const int sx = state * sw;
        const int x = target.X(dst.Left);
        const int y = target.Y(dst.Top);
        buffer.Draw({x, y, x + bw, y + bh}, {sx, 0, sx + sw, image.Height()}, image);
    };
    button(images.Empty, FEmptyState, layout.Empty);
    button(images.Close, FCloseState, layout.Close);
    button(images.Sort, FSortState, layout.Sort);
    // The name as the user typed it: an ampersand is a character.
    Board().DrawText(buffer, target.Rect(layout.Caption),
                     "Sort Box (" + FContainer->FCaption + ")", chrome);

    if (!FBitmap.Empty() && target.IsOneToOne()) {
        const TPoint o = target.Shift();
        FBitmap.SetDrawMode(TDrawMode::dmOpaque);
        buffer.Draw(FBitmap.BoundsRect().Offset(FClientRect.Left + FMoveCacheOffset.X + o.X,
                                                FClientRect.Top + FMoveCacheOffset.Y + o.Y),
                    FBitmap.BoundsRect(), FBitmap);
    } else {
        // While the window moves its groups stay where they were until the
        // release: they are shown moved with it.
        const TRect start = RoundRect(FDragStart);
        PaintContents(FMovingContents ? TPoint{r.Left - start.Left, r.Top - start.Top} : TPoint{},
                      target);
    }
    PaintArrows(buffer, r, target.Rect(PaintBounds()), [&target](TPoint p) {
        return TFloatPoint{static_cast<float>(p.X * target.Scale + target.Offset.X),
                           static_cast<float>(p.Y * target.Scale + target.Offset.Y)};
    });
}

} // namespace jigsaws

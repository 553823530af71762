/*
 * Draws the carried groups and the focus ring. Update sizes the layer to the union of the ring and
 * every carried group's rounded rectangle, each grown by Gap. Paint repaints each carried group
 * with a dashed frame one pixel outside it, then draws the ring as a dark frame with a light one
 * inside. The layer takes no mouse events.
 */
#include "board/FocusRingLayer.h"

#include <algorithm>

#include "board/CollectionLayer.h"
#include "board/PuzzleBoard.h"
#include "model/CollectionContainer.h"
#include "model/Puzzle.h"
#include "platform/Bitmap32.h"
#include "platform/ViewTarget.h"

namespace jigsaws {

namespace {

// Dark outside, light inside: the ring shows on every colour of table and
// picture.
constexpr TColor32 RingOuter = 0xFF000000;
constexpr TColor32 RingInner = 0xFFFFD000;
// A carried group's frame, light and dark dashes.
constexpr TColor32 CarriedLight = 0xFFFFFFFF;
constexpr TColor32 CarriedDark = 0xFF202020;

// Nests `width` one-pixel frames inward, stopping as soon as the inset rectangle is empty.
void Frame(TBitmap32& bitmap, const TRect& r, int width, TColor32 colour) {
    for (int k = 0; k < width; ++k) {
        const TRect f{r.Left + k, r.Top + k, r.Right - k, r.Bottom - k};
        if (f.IsEmpty())
            return;
        bitmap.FrameRect(f, colour);
    }
}

// Dashes are counted from the top-left corner along each side, so each side starts light. With
// dash 4, pixels 0–3 are light and 4–7 dark.
void DashedFrame(TBitmap32& bitmap, const TRect& r, int dash) {
    const TRect clip = bitmap.ClipRect();
    auto plot = [&](int x, int y, int along) {
        if (clip.Contains(x, y))
            bitmap.SetPixel(x, y, (along / dash) % 2 == 0 ? CarriedLight : CarriedDark);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        plot(x, r.Top, x - r.Left);
        plot(x, r.Bottom - 1, x - r.Left);
    }
    for (int y = r.Top; y < r.Bottom; ++y) {
        plot(r.Left, y, y - r.Top);
        plot(r.Right - 1, y, y - r.Top);
    }
}

TRect Grown(const TRect& r, int by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

} // namespace

TFocusRingLayer::TFocusRingLayer(TLayerCollection& owner, const TG32_CustomPuzzle& board)
    : TPositionedLayer(owner), FBoard(board) {
    SetMouseEvents(false);
}

void TFocusRingLayer::Update() {
    // An empty ring adds nothing. Otherwise it counts grown by Gap, as Paint's outer frame is.
    TRect span = FRing.IsEmpty() ? TRect{} : Grown(FRing, Gap);
    for (const auto& group : FBoard.Puzzle().Carried().FGroups)
        span = Union(span, Grown(RoundRect(group->Location()), Gap));
    const TFloatRect location = ToFloatRect(span);
    // Even an unchanged span marks the layer changed, since the groups may have moved within it.
    if (location == Location())
        Changed();
    else
        SetLocation(location);
}

void TFocusRingLayer::Paint(const TViewTarget& target) {
    for (const auto& group : FBoard.Puzzle().Carried().FGroups) {
        TCollectionLayer* layer = FBoard.LayerOf(*group);
        if (layer == nullptr)
            continue;
        layer->PaintGroup({}, target);
        // Dashes four table pixels long at the target's scale.
        DashedFrame(target.Bitmap, target.Rect(Grown(RoundRect(layer->Location()), 1)),
                    target.Length(4));
    }
    if (FRing.IsEmpty())
        return;
    // Two table pixels of each colour, and two screen pixels at the least,
    // so that the ring stays in sight on a view zoomed far out.
    const TRect outer = target.Rect(Grown(FRing, Gap));
    const int width = std::max(2, target.Length(2));
    Frame(target.Bitmap, outer, width, RingOuter);
    // The light frame starts where the dark one ends, so the two lie side by side.
    Frame(target.Bitmap, Grown(outer, -width), width, RingInner);
}

} // namespace jigsaws

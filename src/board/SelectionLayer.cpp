/*
 * Draws the band's frame layer. SelectionRect turns the anchor and a pointer point into a
 * rectangle clipped to the bounds; PaintBounds widens the layer's rectangle by a pixel to cover
 * the outer frame; Paint draws stippled frames that blend white over the buffer and leave the
 * clear pixels untouched.
 */
#include "board/SelectionLayer.h"

#include <algorithm>
#include <array>

#include "platform/Bitmap32.h"
#include "platform/ViewTarget.h"

namespace jigsaws {

TSelectionLayer::TSelectionLayer(TLayerCollection& owner, const TRect& bounds, TPoint anchor,
                                 TCollectionContainer& container)
    : TPositionedLayer(owner), FBounds(bounds), FAnchor(anchor), FContainer(&container) {}

TRect TSelectionLayer::SelectionRect(int x, int y) const {
    // Anchor (50,40) and pointer (10,60) give (10,40,50,60) before the bounds clip it.
    TRect r{std::min(x, FAnchor.X), std::min(y, FAnchor.Y), std::max(x, FAnchor.X),
            std::max(y, FAnchor.Y)};
    r.Left = std::max(r.Left, FBounds.Left);
    r.Top = std::max(r.Top, FBounds.Top);
    r.Right = std::min(r.Right, FBounds.Right);
    r.Bottom = std::min(r.Bottom, FBounds.Bottom);
    return r;
}

TRect TSelectionLayer::PaintBounds() const {
    const TRect r = OuterRect(Location());
    // One board pixel each way covers the frames Paint draws outside the band.
    return {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
}

namespace {

// Two white pixels, two clear ones, repeating along the frame.
constexpr std::array<TColor32, 4> Stipple{0xFFFFFFFF, 0xFFFFFFFF, 0x00000000, 0x00000000};

void StippledFrame(TBitmap32& buffer, const TRect& r) {
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    const TRect clip = buffer.ClipRect();
    // The counter runs on round all four sides, so the stipple continues across the corners.
    std::size_t counter = 0;
    auto plot = [&](int x, int y) {
        const TColor32 c = Stipple[counter++ % Stipple.size()];
        if (clip.Contains(x, y))
            buffer.SetPixel(x, y, BlendColorByAlpha(c, buffer.Pixel(x, y)));
    };
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    for (int x = r.Left; x <= right; ++x)
        plot(x, r.Top);
    for (int y = r.Top + 1; y <= bottom; ++y)
        plot(right, y);
    // These guards skip the bottom and left sides of a frame one pixel tall or wide, so no pixel
    // is plotted twice.
    if (bottom > r.Top)
        for (int x = right - 1; x >= r.Left; --x)
            plot(x, bottom);
    if (right > r.Left)
        for (int y = bottom - 1; y > r.Top; --y)
            plot(r.Left, y);
}

} // namespace

void TSelectionLayer::Paint(const TViewTarget& target) {
    // Two frames, the outer one pixel beyond the band: as thick again as the
    // scale makes a pixel.
    const TRect d = target.Rect(RoundRect(Location()));
    const int line = target.Length(1);
    for (int k = 1 - line; k <= line; ++k)
        StippledFrame(target.Bitmap, {d.Left - k, d.Top - k, d.Right + k, d.Bottom + k});
}

} // namespace jigsaws

/*
 * Lays out a box window's bars and buttons from its rectangle and button sizes, and finds the zone
 * of the window under a board point. BoxZoneAt builds the same layout that painting reads. It then
 * tests buttons first, then corners, then edges, then bars, so where areas overlap the earlier one
 * wins. ZoneCursor turns a zone into its sizing cursor. The edge adjusters move one side of a span
 * while keeping its length within limits.
 */
#include "board/BoxZone.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/BoardTypes.h"

namespace jigsaws {

// Zooms at or below zero, and zooms of one or more, give one. Zoom 0.5 gives 2, so bars on a
// half-size view are drawn twice as large in board pixels.
double BoxChromeScale(double zoom) { return zoom > 0 && zoom < 1 ? 1 / zoom : 1.0; }

TBoxMetrics BoxMetricsAtZoom(int buttonWidth, int buttonHeight, double zoom) {
    const double s = BoxChromeScale(zoom);
    // Each size is rounded to the nearest pixel: a 21-pixel button at scale 1.5 is 31.5, which
    // becomes 32.
    const auto scaled = [s](int v) { return static_cast<int>(std::lround(v * s)); };
    return {scaled(buttonWidth), scaled(buttonHeight), scaled(3)};
}

TBoxLayout BoxLayout(const TRect& window, const TBoxMetrics& metrics) {
    const TRect& r = window;
    const int bw = metrics.ButtonWidth;
    const int bh = metrics.ButtonHeight;
    const int g = metrics.Gap;
    const int bar = metrics.BarHeight();
    // The left edge of a button centred in the window: a window from 100 to 300 with a 20-pixel
    // button gives 100 + 100 - 10 = 190.
    const int middle = r.Left + r.Width() / 2 - bw / 2;
    // Bars taller than a small window leave it no client area rather than
    // one turned inside out.
    const int clientTop = r.Top + bar;
    return {r,
            {r.Left, r.Top, r.Right, r.Top + bar},
            {r.Left, r.Bottom - bar, r.Right, r.Bottom},
            {r.Left + 1, clientTop, r.Right - 1, std::max(clientTop, r.Bottom - bar)},
            {r.Left + g, r.Bottom - bh - g, r.Left + g + bw, r.Bottom - g},
            {r.Right - bw - BoxGripClearance, r.Bottom - bh - g, r.Right - BoxGripClearance,
             r.Bottom - g},
            {middle, r.Top + g, middle + bw, r.Top + g + bh},
            {r.Left + g, r.Top + g, middle - g, r.Top + g + bh}};
}

TBoxZone BoxZoneAt(const TBoxFrame& frame, int x, int y) {
    const TBoxLayout layout = BoxLayout(RoundRect(frame.Location),
                                        {frame.ButtonWidth, frame.ButtonHeight, frame.Gap});
    TRect r = layout.Window;
    // Name the last pixel rather than the one past it.
    r.Right -= 1;
    r.Bottom -= 1;
    // One wider than the tolerance: with tolerance 2, a point up to 3 pixels from the last pixel
    // counts as near.
    const int t = frame.EdgeTolerance + 1;

    const bool nearLeft = std::abs(r.Left - x) <= t;
    const bool nearRight = std::abs(r.Right - x) <= t;
    const bool nearTop = std::abs(r.Top - y) <= t;
    const bool nearBottom = std::abs(r.Bottom - y) <= t;
    const bool insideX = r.Left < x && x < r.Right;
    const bool insideY = r.Top < y && y < r.Bottom;
    // The grip is the BoxGripClearance square inside the bottom right corner, reaching up to t
    // pixels past it.
    const bool grip = r.Right - BoxGripClearance < x && x < r.Right + t &&
                      r.Bottom - BoxGripClearance < y && y < r.Bottom + t;
    const bool empty = layout.Empty.Contains(x, y);
    const bool close = layout.Close.Contains(x, y);
    const bool sort = layout.Sort.Contains(x, y);

    const bool corners = (frame.SizingOptions & soCorners) != 0;
    const bool edges = (frame.SizingOptions & soEdges) != 0;
    const bool move = (frame.SizingOptions & soMove) != 0;

    // Buttons come before edges and corners, so a button that touches the frame can still be
    // clicked.
    if (close)
        return bzClose;
    if (empty)
        return bzEmpty;
    if (sort)
        return bzSort;
    if ((grip || (nearBottom && nearRight)) && corners)
        return bzBottomRight;
    if (nearLeft && nearBottom && corners)
        return bzBottomLeft;
    if (nearRight && nearTop && corners)
        return bzTopRight;
    if (nearLeft && nearTop && corners)
        return bzTopLeft;
    if (nearRight && insideY && edges)
        return bzRight;
    if (nearBottom && insideX && edges)
        return bzBottom;
    if (nearLeft && insideY && edges)
        return bzLeft;
    if (nearTop && insideX && edges)
        return bzTop;
    // Without soMove the bars fall through to bzClient.
    if (move && (layout.TitleBar.Contains(x, y) || layout.BottomBar.Contains(x, y)))
        return bzBar;
    return bzClient;
}

TCursor ZoneCursor(TBoxZone zone) {
    switch (zone) {
    case bzLeft:
    case bzRight:
        return crSizeWE;
    case bzTop:
    case bzBottom:
        return crSizeNS;
    case bzTopLeft:
    case bzBottomRight:
        return crSizeNWSE;
    case bzTopRight:
    case bzBottomLeft:
        return crSizeNESW;
    default:
        return crDefault;
    }
}

// The minimum is applied first. The maximum counts only when it is at least the minimum, so any
// smaller maximum means no upper limit. With high 100, low 50, delta 40 and minimum 20, low
// becomes 90, which leaves a span of 10, so low is set back to 80.
void AdjustLowEdge(float& low, float high, float delta, float minimum, float maximum) {
    low += delta;
    if (high - low < minimum)
        low = high - minimum;
    if (maximum >= minimum && high - low > maximum)
        low = high - maximum;
}

// The same rule as AdjustLowEdge, moving the high end while low stays fixed.
void AdjustHighEdge(float low, float& high, float delta, float minimum, float maximum) {
    high += delta;
    if (high - low < minimum)
        high = low + minimum;
    if (maximum >= minimum && high - low > maximum)
        high = low + maximum;
}

} // namespace jigsaws

#include "board/BoxZone.h"

#include <cstdlib>

#include "board/BoardTypes.h"

namespace jigsaws {

TBoxZone BoxZoneAt(const TBoxFrame& frame, int x, int y) {
    TRect r = RoundRect(frame.Location);
    // Name the last pixel rather than the one past it.
    r.Right -= 1;
    r.Bottom -= 1;
    const int t = frame.EdgeTolerance + 1;
    const int bw = frame.ButtonWidth;
    const int bh = frame.ButtonHeight;

    const bool nearLeft = std::abs(r.Left - x) <= t;
    const bool nearRight = std::abs(r.Right - x) <= t;
    const bool nearTop = std::abs(r.Top - y) <= t;
    const bool nearBottom = std::abs(r.Bottom - y) <= t;
    const bool insideX = r.Left < x && x < r.Right;
    const bool insideY = r.Top < y && y < r.Bottom;
    const bool grip = r.Right - 16 < x && x < r.Right + t && r.Bottom - 16 < y && y < r.Bottom + t;
    const bool empty = r.Left + 3 <= x && x <= r.Left + 3 + bw - 1 && r.Bottom - bh - 2 <= y &&
                       y <= r.Bottom - 3;
    const bool close = r.Right - bw - 15 <= x && x <= r.Right - 16 && r.Bottom - bh - 2 <= y &&
                       y <= r.Bottom - 3;
    const int c = r.Left + (r.Right - r.Left) / 2 - bw / 2 + 1;
    const bool sort = c <= x && x <= c + bw - 1 && r.Top + 2 <= y && y <= r.Top + bh + 1;

    const bool corners = (frame.SizingOptions & soCorners) != 0;
    const bool edges = (frame.SizingOptions & soEdges) != 0;
    const bool move = (frame.SizingOptions & soMove) != 0;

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
    const bool onBar = y < r.Top + BoxBarHeight(bh) || y > r.Bottom - BoxBarHeight(bh);
    if (onBar && move && RoundRect(frame.Location).Contains(x, y))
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

void AdjustLowEdge(float& low, float high, float delta, float minimum, float maximum) {
    low += delta;
    if (high - low < minimum)
        low = high - minimum;
    if (maximum >= minimum && high - low > maximum)
        low = high - maximum;
}

void AdjustHighEdge(float low, float& high, float delta, float minimum, float maximum) {
    high += delta;
    if (high - low < minimum)
        high = low + minimum;
    if (maximum >= minimum && high - low > maximum)
        high = low + maximum;
}

} // namespace jigsaws

#include "board/BoxZone.h"

#include <cstdlib>

#include "board/BoardTypes.h"

namespace jigsaws {

TBoxLayout BoxLayout(const TRect& window, int buttonWidth, int buttonHeight) {
    const TRect& r = window;
    const int bw = buttonWidth;
    const int bh = buttonHeight;
    const int bar = BoxBarHeight(bh);
    const int middle = r.Left + r.Width() / 2 - bw / 2;
    return {r,
            {r.Left, r.Top, r.Right, r.Top + bar},
            {r.Left, r.Bottom - bar, r.Right, r.Bottom},
            {r.Left + 1, r.Top + bar, r.Right - 1, r.Bottom - bar},
            {r.Left + 3, r.Bottom - bh - 3, r.Left + 3 + bw, r.Bottom - 3},
            {r.Right - bw - 16, r.Bottom - bh - 3, r.Right - 16, r.Bottom - 3},
            {middle, r.Top + 3, middle + bw, r.Top + 3 + bh},
            {r.Left + 3, r.Top + 3, middle - 3, r.Top + 3 + bh}};
}

TBoxZone BoxZoneAt(const TBoxFrame& frame, int x, int y) {
    const TBoxLayout layout =
        BoxLayout(RoundRect(frame.Location), frame.ButtonWidth, frame.ButtonHeight);
    TRect r = layout.Window;
    // Name the last pixel rather than the one past it.
    r.Right -= 1;
    r.Bottom -= 1;
    const int t = frame.EdgeTolerance + 1;

    const bool nearLeft = std::abs(r.Left - x) <= t;
    const bool nearRight = std::abs(r.Right - x) <= t;
    const bool nearTop = std::abs(r.Top - y) <= t;
    const bool nearBottom = std::abs(r.Bottom - y) <= t;
    const bool insideX = r.Left < x && x < r.Right;
    const bool insideY = r.Top < y && y < r.Bottom;
    const bool grip = r.Right - 16 < x && x < r.Right + t && r.Bottom - 16 < y && y < r.Bottom + t;
    const bool empty = layout.Empty.Contains(x, y);
    const bool close = layout.Close.Contains(x, y);
    const bool sort = layout.Sort.Contains(x, y);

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

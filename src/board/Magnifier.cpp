/*
 * Keeps the magnifier window in one corner of the board and the board area it enlarges around the
 * pointer, and moves the window to another corner when the pointer enters it. Place must run
 * before Track, which reads the sizes and corner limits Place sets.
 */
#include "board/Magnifier.h"

#include <algorithm>

namespace jigsaws {

TFloatRect TMagnifier::Place(int width, int height) {
    FMagnifierWidth = 2 * width / 5;
    FMagnifierHeight = 2 * height / 5;
    // The source is a fifth of the board at twice, a tenth at four times.
    const int divisor = FMgnPow == mpTimes2 ? 20 : FMgnPow == mpTimes4 ? 40 : 5;
    // At width 1000 and twice: the half width is 2*1000/20 = 100, so a 200-pixel source fills the
    // 400-pixel window.
    FSourceHalfWidth = 2 * width / divisor;
    FSourceHalfHeight = 2 * height / divisor;
    FLeftColumnEnd = FMagnifierWidth;
    FTopRowEnd = FMagnifierHeight;
    FRightColumnStart = width - FMagnifierWidth;
    FBottomRowStart = height - FMagnifierHeight;
    const int w = FMagnifierWidth;
    const int h = FMagnifierHeight;
    TRect r;
    // Corner 0 is top left, 1 top right, 2 bottom left, and 3 or any other value bottom right: bit
    // 0 means right, bit 1 means bottom.
    switch (FMagnifierCorner) {
    case 0:
        r = {0, 0, w, h};
        break;
    case 1:
        r = {width - w, 0, width, h};
        break;
    case 2:
        r = {0, height - h, w, height};
        break;
    default:
        r = {width - w, height - h, width, height};
        break;
    }
    return ToFloatRect(r);
}

bool TMagnifier::Track(int x, int y, int width, int height) {
    FLastPointer = {x, y};
    const int hw = FSourceHalfWidth;
    const int hh = FSourceHalfHeight;
    // Centred on the pointer, pushed back inside the board at its edges.
    const int a = std::min(x - hw, 0);
    const int b = std::min(y - hh, 0);
    const int c = std::max(x + hw, width) - width;
    const int d = std::max(y + hh, height) - height;
    FSourceRect = ToFloatRect({x - hw - a - c, y - hh - b - d, x + hw - a - c, y + hh - b - d});

    const std::uint8_t k = FMagnifierCorner;
    const int columnLimit = (k == 0 || k == 2) ? FLeftColumnEnd : FRightColumnStart;
    const int rowLimit = (k == 0 || k == 1) ? FTopRowEnd : FBottomRowStart;
    const bool right = x >= columnLimit;
    const bool below = y >= rowLimit;
    // The quadrant equals the corner only while the pointer lies over the window, since each limit
    // is that corner's inner window edge.
    const int quadrant = (right ? 1 : 0) + (below ? 2 : 0);
    if (quadrant == k) {
        // In across the horizontal inner edge: along the row; across the
        // vertical one: along the column.
        FMagnifierCorner = right == FPointerRight ? k ^ 1 : k ^ 2;
    }
    FPointerRight = right;
    return FMagnifierCorner != k;
}

TFloatRect TMagnifier::SourceOnTable() const {
    const auto x = static_cast<float>(FOrigin.X);
    const auto y = static_cast<float>(FOrigin.Y);
    return {FSourceRect.Left + x, FSourceRect.Top + y, FSourceRect.Right + x,
            FSourceRect.Bottom + y};
}

TMagnifierView TMagnifier::View(const TFloatRect& window) const {
    // Source and pointer are shifted by FOrigin from board to table pixels; the factor is 4 only
    // for the four-times power, and 2 for every other.
    return {window,
            SourceOnTable(),
            FSourceHalfWidth,
            FSourceHalfHeight,
            FMagnifierWidth,
            FMagnifierHeight,
            {FLastPointer.X + FOrigin.X, FLastPointer.Y + FOrigin.Y},
            FMgnPow == mpTimes4 ? 4 : 2};
}

} // namespace jigsaws

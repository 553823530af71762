#pragma once

#include <cstdint>

#include "board/BoardTypes.h"
#include "drawing/BoardPainting.h"
#include "platform/Geometry.h"

namespace jigsaws {

// Where the magnifier window sits and what it shows: a corner window two
// fifths of the board wide and high that shows the board around the pointer
// enlarged, and jumps to another corner when the pointer walks into it.
class TMagnifier {
public:
    TMgnPow FMgnPow = mpNone;
    // 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    std::uint8_t FMagnifierCorner = 3;
    bool FPointerRight = true;
    TPoint FLastPointer;
    int FSourceHalfWidth = 0;
    int FSourceHalfHeight = 0;
    int FMagnifierWidth = 0;
    int FMagnifierHeight = 0;
    int FLeftColumnEnd = 0;
    int FTopRowEnd = 0;
    int FRightColumnStart = 0;
    int FBottomRowStart = 0;
    TFloatRect FSourceRect;
    // Where the board that Place and Track measure lies on the table: the
    // part of the table in sight. Places above are relative to it.
    TPoint FOrigin;

    // Sizes the window for a board of width x height and returns its location
    // in the current corner.
    TFloatRect Place(int width, int height);
    // Follows the pointer; true when the window must move to another corner.
    bool Track(int x, int y, int width, int height);

    TMagnifierView View(const TFloatRect& window) const;
    // The source rectangle in table pixels.
    TFloatRect SourceOnTable() const;
};

} // namespace jigsaws

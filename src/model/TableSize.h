#pragma once

#include "platform/Geometry.h"

namespace jigsaws {

class TPuzzle;

struct TTableSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TTableSize&, const TTableSize&) = default;
};

// The table a game starts on for a control of the given size. A picture that
// fits the control with room to spare plays on the control itself, one table
// pixel to one control pixel. A larger one plays on a table of the control's
// proportions on which the picture takes at most three quarters of the width
// and of the height, so that the pieces can lie beside it.
TTableSize BaseTableSize(TTableSize control, int pictureWidth, int pictureHeight);
// A picture fits with room to spare when it leaves at least a twentieth of
// the control free on every side.
constexpr double RoomyShare = 0.9;

// The right and bottom reach of the groups on the table or carried over it
// with no piece centre on the base table: those are out of reach unless the
// table grows to hold them. A group that only sticks out over an edge stays
// within reach, as a drop leaves it, and grows nothing, so that a drop near
// the edge never changes the view. (0, 0) when nothing is out. Box windows are kept within the table
// instead, by whoever moves them.
TPoint ContentsReach(const TPuzzle& puzzle, TTableSize base);

// The base grown to hold the contents: a table never strands what lies on it.
// It grows to at most MaxTableGrowth times the base each way, so that
// positions from a damaged saved game cannot ask for a table of any size.
TTableSize TableToHold(TTableSize base, TPoint reach);
constexpr int MaxTableGrowth = 4;

// The picture's place in the middle of a table of the given size: where the
// board shows its faint rectangle.
TRect PictureArea(int tableWidth, int tableHeight, int pictureWidth, int pictureHeight);

} // namespace jigsaws

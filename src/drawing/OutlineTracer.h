#pragma once

#include <vector>

#include "model/Piece.h"
#include "platform/Geometry.h"

namespace jigsaws {

class TPieceCollection;
class TPuzzle;

// Outlines are closed chains of cubic Bezier segments (the first point, then
// three points per segment) in the pixel coordinates of a group image: the
// group's first cell (MinCol, MinRow) has its top-left corner at
// (MarginX, MarginY).

// Appends one side of a cell whose top-left corner lies at (x, y) relative to
// the group's first cell: every point of the side's template but its end
// point, which is the first point of the side that follows.
void AppendSide(const TPuzzle& puzzle, TSideKind kind, TPieceSide side, float x, float y,
                TArrayOfFloatPoint& points);

// Every outline of a group: the outer one first, then one around each hole.
// Each outline is a closed trace with the group's pieces on its left hand.
std::vector<TArrayOfFloatPoint> TraceGroupOutlines(const TPuzzle& puzzle,
                                                   const TPieceCollection& group);

} // namespace jigsaws

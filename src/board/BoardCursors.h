#pragma once

#include <QCursor>

#include "platform/LayerCollection.h"

namespace jigsaws {

// The shape shown for a cursor identifier; the board's own cursors
// crPuzzleNormal and crCarryPiece ("NORMAL" and "CARRY_PIECE") are drawn for
// the application's device pixel ratio.
QCursor BoardCursorShape(TCursor cursor);

} // namespace jigsaws

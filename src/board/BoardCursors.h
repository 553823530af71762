#pragma once

#include <QCursor>

#include "platform/LayerCollection.h"

namespace jigsaws {

// Loads the board's own cursors, "NORMAL" and "CARRY_PIECE", under
// crPuzzleNormal and crCarryPiece, drawn for the application's device pixel
// ratio; once per program.
void RegisterBoardCursors();

// The shape shown for a cursor identifier.
QCursor BoardCursorShape(TCursor cursor);

} // namespace jigsaws

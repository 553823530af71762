#pragma once

#include <stdexcept>

#include "model/GroupNavigation.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/LayerCollection.h"

namespace jigsaws::testing {

// The piece of a grid cell wherever it lies: on the table, in a box or in the
// carried set. Throws std::out_of_range when no piece has that cell.
inline TPiece& PieceAt(const TPuzzle& puzzle, int col, int row) {
    if (TPiece* piece = PieceOfCell(puzzle, col, row))
        return *piece;
    throw std::out_of_range("no piece at that cell");
}

// Moves the piece's group so that the piece's cell starts at (x, y), as a
// drop there would leave it.
inline void PlaceCell(TPiece& piece, int x, int y) {
    TPieceCollection& group = *piece.FGroup;
    const auto dx = static_cast<float>(x - piece.FX);
    const auto dy = static_cast<float>(y - piece.FY);
    const TFloatRect r = group.FLayer->Location();
    group.FLayer->SetLocation({r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
    group.UpdatePiecePositions();
}

} // namespace jigsaws::testing

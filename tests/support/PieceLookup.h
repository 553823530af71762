#pragma once

#include <stdexcept>

#include "model/Puzzle.h"

namespace jigsaws::testing {

// The piece of a grid cell wherever it lies: on the table, in a box or in the
// carried set. Throws std::out_of_range when no piece has that cell.
inline TPiece& PieceAt(const TPuzzle& puzzle, int col, int row) {
    auto find = [&](const TCollectionContainer& c) -> TPiece* {
        for (const auto& group : c.FGroups)
            for (const auto& piece : group->FPieces)
                if (piece->FCol == col && piece->FRow == row)
                    return piece.get();
        return nullptr;
    };
    for (const auto& container : puzzle.FContainers)
        if (TPiece* p = find(*container))
            return *p;
    if (TPiece* p = find(*puzzle.FCarried))
        return *p;
    throw std::out_of_range("no piece at that cell");
}

} // namespace jigsaws::testing

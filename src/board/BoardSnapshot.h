#pragma once

#include "model/SavedGame.h"

#include <utility>
#include <vector>

namespace jigsaws {

// The board as a player sees it, in a form that can be put back exactly: the
// game as it would be saved, plus the stacking order of the groups, which the
// saved form does not keep.
struct TBoardSnapshot {
    TSavedGame Game;
    // The layers of groups and box windows bottom to top: a group named by
    // the cell (column, row) of its first piece, a box window by (-1, box ID).
    std::vector<std::pair<int, int>> Stacking;
};

// Whether two snapshots hold the same pieces in the same places: groups,
// their containers, positions, stacking order and the hidden box's state.
// Box captions, colours and windows are not moves and do not count.
bool SamePieces(const TBoardSnapshot& a, const TBoardSnapshot& b);

} // namespace jigsaws

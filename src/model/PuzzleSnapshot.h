#pragma once

#include "model/SavedGame.h"

#include <utility>
#include <vector>

namespace jigsaws {

class TPuzzle;

// The pieces as a player sees them, in a form that can be put back exactly:
// the game as it would be saved, plus the stacking order of the groups, which
// the saved form does not keep.
struct TPuzzleSnapshot {
    TSavedGame Game;
    // The groups and box windows bottom to top: a group named by the cell
    // (column, row) of its first piece, a box window by (-1, box ID).
    std::vector<std::pair<int, int>> Stacking;
};

// Whether two snapshots hold the same pieces in the same places: groups,
// their containers, positions, stacking order and the hidden box's state.
// Box captions, colours and windows are not moves and do not count.
bool SamePieces(const TPuzzleSnapshot& a, const TPuzzleSnapshot& b);

TPuzzleSnapshot CaptureSnapshot(const TPuzzle& puzzle);

// Puts the pieces back as a snapshot of the same game holds them: groups,
// their containers and order, places, the stacking order and which boxes are
// enabled; a box the snapshot had not yet unlocked closes. A group that holds
// the same pieces in the same order stays the object it is, so the board
// keeps its layer and images; only the others are made anew. Box names,
// colours and windows and the kinds of piece shown stay as they are. Nothing
// carried stays carried. Returns false, changing nothing, for a snapshot of
// another game: another challenge or other pieces.
bool RestoreSnapshot(TPuzzle& puzzle, const TPuzzleSnapshot& snapshot);

} // namespace jigsaws

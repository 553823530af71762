#pragma once

#include "board/BoardSnapshot.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace jigsaws {

// The moves the player can take back. It keeps the board as it was after the
// last finished move (nothing carried); each finished move that changed the
// pieces becomes one step. Undoing puts the board of the step before back and
// keeps the undone one for redo; a new move forgets what could be redone.
class TUndoHistory {
public:
    // Enough for a long evening's session; older steps are forgotten.
    static constexpr std::size_t MaxSteps = 200;

    // Starts over from this board: nothing to undo or redo.
    void Reset(TBoardSnapshot settled);
    // A move has finished and the board is now this; true when it changed the
    // pieces and so became a step.
    bool Record(TBoardSnapshot now);
    // The board to put back, or nothing when there is no step.
    std::optional<TBoardSnapshot> Undo();
    std::optional<TBoardSnapshot> Redo();
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }

private:
    TBoardSnapshot FSettled;
    std::deque<TBoardSnapshot> FUndo;
    std::deque<TBoardSnapshot> FRedo;
};

} // namespace jigsaws

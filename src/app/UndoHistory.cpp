/*
 * Keeps the current board in FSettled, between a deque of earlier boards and a deque of undone
 * ones. Record, Undo and Redo move boards between them with std::exchange, so FSettled always
 * holds the board now shown.
 */
#include "app/UndoHistory.h"

#include <utility>

namespace jigsaws {

void TUndoHistory::Reset(TBoardSnapshot settled) {
    FSettled = std::move(settled);
    FUndo.clear();
    FRedo.clear();
}

bool TUndoHistory::Record(TBoardSnapshot now) {
    if (SamePieces(now, FSettled))
        return false;
    FUndo.push_back(std::exchange(FSettled, std::move(now)));
    // The 201st kept step drops the oldest one.
    if (FUndo.size() > MaxSteps)
        FUndo.pop_front();
    FRedo.clear();
    return true;
}

std::optional<TBoardSnapshot> TUndoHistory::Undo() {
    if (FUndo.empty())
        return std::nullopt;
    FRedo.push_back(std::exchange(FSettled, std::move(FUndo.back())));
    FUndo.pop_back();
    return FSettled;
}

std::optional<TBoardSnapshot> TUndoHistory::Redo() {
    if (FRedo.empty())
        return std::nullopt;
    FUndo.push_back(std::exchange(FSettled, std::move(FRedo.back())));
    FRedo.pop_back();
    return FSettled;
}

} // namespace jigsaws

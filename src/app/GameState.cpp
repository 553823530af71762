/*
 * Counts a puzzle's progress from the sizes of its groups, across every container and the carried
 * pieces. It also turns that count into a line of text, tells when the puzzle is whole, and
 * compares two saved games on the fields the player works on.
 */
#include "app/GameState.h"

#include "model/Puzzle.h"

#include <algorithm>

namespace jigsaws {

namespace {

// A group of one piece adds only to Total, while a group of n > 1 pieces adds n to both. So groups
// of 3 and 1 give "3 of 4 pieces joined".
void Count(const TCollectionContainer& container, TGameProgress& progress) {
    for (const auto& group : container.FGroups) {
        const int pieces = static_cast<int>(group->FPieces.size());
        progress.Total += pieces;
        if (pieces > 1)
            progress.Joined += pieces;
    }
}

} // namespace

TGameProgress ProgressOf(const TPuzzle& puzzle) {
    TGameProgress progress;
    for (const auto& container : puzzle.FContainers)
        Count(*container, progress);
    Count(*puzzle.FCarried, progress);
    return progress;
}

std::string ProgressText(const TGameProgress& progress) {
    return std::to_string(progress.Joined) + " of " + std::to_string(progress.Total) +
           " pieces joined";
}

bool IsCompleted(const TPuzzle& puzzle) {
    const TGameProgress progress = ProgressOf(puzzle);
    // An empty puzzle, with Total 0, is never complete, whatever GroupCount returns.
    return progress.Total > 0 && puzzle.GroupCount() == 1;
}

bool SameGameContent(const TSavedGame& a, const TSavedGame& b) {
    if (a.ShowKinds != b.ShowKinds || a.HiddenBoxEnabled != b.HiddenBoxEnabled ||
        a.Difficulty != b.Difficulty)
        return false;
    // Settings and containers are compared field by field, in order. Fields not named here take no
    // part in the comparison.
    return std::equal(a.Containers.begin(), a.Containers.end(), b.Containers.begin(),
                      [](const TSavedContainer& x, const TSavedContainer& y) {
                          return x.Caption == y.Caption && x.Color == y.Color &&
                                 x.Enabled == y.Enabled && x.Groups == y.Groups;
                      });
}

} // namespace jigsaws

/*
 * Counts the groups and pieces of a running puzzle or a saved game into one tally, so progress and
 * completion come out the same for both, and formats the progress and carrying texts.
 * SameGameContent compares two saved games field by field, leaving out box visibility and place.
 */
#include "model/GameRules.h"

#include "model/Puzzle.h"

#include <algorithm>

namespace jigsaws {

namespace {

// What a game's groups add up to; both rules read the same tally.
struct TTally {
    int Groups = 0;
    TGameProgress Progress;

    // A lone piece adds to Total only: groups of 3, 1 and 1 pieces give Total 5, Joined 3 and
    // Groups 3.
    void AddGroup(int pieces) {
        ++Groups;
        Progress.Total += pieces;
        if (pieces > 1)
            Progress.Joined += pieces;
    }
    // Needs at least one piece and exactly one group, so a game with no pieces is never complete.
    bool Completed() const { return Progress.Total > 0 && Groups == 1; }
};

TTally TallyOf(const TPuzzle& puzzle) {
    TTally tally;
    const auto add = [&tally](const TCollectionContainer& container) {
        for (const auto& group : container.FGroups)
            tally.AddGroup(group->Count());
    };
    for (const auto& container : puzzle.Containers())
        add(*container);
    // The carried set is tallied after the containers, so held groups still count.
    add(puzzle.Carried());
    return tally;
}

TTally TallyOf(const TSavedGame& game) {
    TTally tally;
    for (const TSavedContainer& container : game.Containers)
        for (const TSavedGroup& group : container.Groups)
            tally.AddGroup(static_cast<int>(group.Pieces.size()));
    return tally;
}

} // namespace

TGameProgress ProgressOf(const TPuzzle& puzzle) {
    return TallyOf(puzzle).Progress;
}

TGameProgress ProgressOf(const TSavedGame& game) {
    return TallyOf(game).Progress;
}

bool IsCompleted(const TPuzzle& puzzle) {
    return TallyOf(puzzle).Completed();
}

bool IsCompleted(const TSavedGame& game) {
    return TallyOf(game).Completed();
}

std::string ProgressText(const TGameProgress& progress) {
    return std::to_string(progress.Joined) + " of " + std::to_string(progress.Total) +
           " pieces joined";
}

int CarriedPieces(const TPuzzle& puzzle) {
    int pieces = 0;
    for (const auto& group : puzzle.Carried().FGroups)
        pieces += group->Count();
    return pieces;
}

std::string CarryingText(int pieces) {
    // Zero or negative counts give an empty string.
    if (pieces <= 0)
        return {};
    if (pieces == 1)
        return "Carrying 1 piece - right click to put it down";
    return "Carrying " + std::to_string(pieces) + " pieces - right click to put them down";
}

bool SameGameContent(const TSavedGame& a, const TSavedGame& b) {
    if (a.ShowKinds != b.ShowKinds || a.HiddenBoxEnabled != b.HiddenBoxEnabled ||
        a.Difficulty != b.Difficulty || a.Grid != b.Grid)
        return false;
    // Saved groups are compared whole with their own equality, so any piece that moved makes the
    // games differ.
    return std::equal(a.Containers.begin(), a.Containers.end(), b.Containers.begin(),
                      [](const TSavedContainer& x, const TSavedContainer& y) {
                          return x.Caption == y.Caption && x.Color == y.Color &&
                                 x.Enabled == y.Enabled && x.Groups == y.Groups;
                      });
}

} // namespace jigsaws

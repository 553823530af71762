/*
 * Takes and restores a snapshot of a game: the saved form of its pieces plus the bottom-to-top
 * order of its groups and box windows, each named by a (column, row) pair. CaptureSnapshot builds
 * the saved form with CaptureSavedGame and names each stacked item. RestoreSnapshot checks the
 * snapshot against a TPieceGrid of the live pieces before touching anything, then lifts every
 * group into a pool keyed by address. Saved groups whose pieces sit unchanged in one live group
 * take that object back, and the rest are rebuilt from pieces released out of pooled groups. The
 * pool is discarded only after that, and the stacking order is assigned last.
 */
#include "model/PuzzleSnapshot.h"

#include "model/Puzzle.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace jigsaws {

namespace {

using TName = std::pair<int, int>;

// The caller must pass a group with at least one piece, since front() is read unchecked;
// CaptureSnapshot skips empty groups for this reason.
TName GroupName(const TPieceCollection& group) {
    const TPiece& first = *group.FPieces.front();
    return {first.FCol, first.FRow};
}

// A column of -1 never names a piece's cell, so a box's name cannot collide with a group's name.
TName BoxName(int boxID) { return {-1, boxID}; }

// The game's pieces by cell, nullptr where no piece is.
class TPieceGrid {
public:
    // std::max(0, ...) turns a negative product into an empty grid rather than a huge size_t.
    // Pieces whose cell lies outside the grid are left out, and carried pieces are included, so
    // the grid covers every piece the game owns.
    explicit TPieceGrid(const TPuzzle& puzzle)
        : FCols(puzzle.Cols()), FRows(puzzle.Rows()),
          FCells(static_cast<std::size_t>(std::max(0, FCols * FRows)), nullptr) {
        const auto add = [this](const TCollectionContainer& container) {
            for (const auto& group : container.FGroups)
                for (const auto& piece : group->FPieces)
                    if (Inside(piece->FCol, piece->FRow))
                        FCells[Index(piece->FCol, piece->FRow)] = piece.get();
        };
        for (const auto& container : puzzle.Containers())
            add(*container);
        add(puzzle.Carried());
    }

    // Returns nullptr both for an empty cell and for a cell off the grid, so a saved cell out of
    // range is refused like a missing piece.
    TPiece* At(const TSavedPiece& saved) const {
        return Inside(saved.Col, saved.Row) ? FCells[Index(saved.Col, saved.Row)] : nullptr;
    }
    // A piece that HoldsThesePieces found.
    TPiece& Known(const TSavedPiece& saved) const { return *FCells[Index(saved.Col, saved.Row)]; }
    // Row-major: in a 4-column grid, cell (1, 2) is 2 * 4 + 1 = 9.
    std::size_t Index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(FCols) +
               static_cast<std::size_t>(col);
    }
    bool Inside(int col, int row) const {
        return col >= 0 && row >= 0 && col < FCols && row < FRows;
    }
    std::size_t Cells() const { return FCells.size(); }
    // The lambda's pointer converts to bool, so this counts the non-null cells: the number of
    // pieces the game holds.
    std::size_t CountPieces() const {
        return static_cast<std::size_t>(
            std::count_if(FCells.begin(), FCells.end(), [](const TPiece* p) { return p; }));
    }

private:
    int FCols;
    int FRows;
    std::vector<TPiece*> FCells;
};

// Matching the four side kinds and the interior flag, not just the cell, turns away a snapshot of
// a different dealing on the same grid.
bool SameKinds(const TPiece& piece, const TSavedPiece& saved) {
    return piece.FLeftKind == saved.LeftKind && piece.FTopKind == saved.TopKind &&
           piece.FRightKind == saved.RightKind && piece.FBottomKind == saved.BottomKind &&
           piece.FInterior == saved.Interior;
}

// Whether the snapshot holds exactly this game's pieces, each once.
bool HoldsThesePieces(const TPuzzleSnapshot& snapshot, const TPieceGrid& grid) {
    // One flag per cell, so a cell named twice in the snapshot is refused the second time.
    std::vector<bool> seen(grid.Cells(), false);
    std::size_t count = 0;
    for (const TSavedContainer& container : snapshot.Game.Containers)
        for (const TSavedGroup& group : container.Groups) {
            // An empty group is refused here because Unchanged and Regroup read its first piece.
            if (group.Pieces.empty())
                return false;
            for (const TSavedPiece& saved : group.Pieces) {
                const TPiece* piece = grid.At(saved);
                if (piece == nullptr || !SameKinds(*piece, saved) ||
                    seen[grid.Index(saved.Col, saved.Row)])
                    return false;
                seen[grid.Index(saved.Col, saved.Row)] = true;
                ++count;
            }
        }
    // Every saved piece exists, matches and appears once, so equal counts mean the snapshot names
    // all the game's pieces. For example, a 2 x 2 game with a snapshot of three pieces gives 3 !=
    // 4, which is false.
    return count == grid.CountPieces();
}

// Whether the group of the saved group's first piece holds its pieces, in
// its order.
TPieceCollection* Unchanged(const TSavedGroup& saved, const TPieceGrid& grid) {
    // Known is safe to call only after HoldsThesePieces has passed. Returns the live group rather
    // than a flag, and nullptr when it differs.
    TPieceCollection* group = grid.Known(saved.Pieces.front()).FGroup;
    // The size test comes first so that the loop below never indexes past the live group's end.
    if (group->FPieces.size() != saved.Pieces.size())
        return nullptr;
    for (std::size_t i = 0; i < saved.Pieces.size(); ++i)
        if (group->FPieces[i].get() != &grid.Known(saved.Pieces[i]))
            return nullptr;
    return group;
}

// A group made anew from pieces that still belong to groups about to go.
std::unique_ptr<TPieceCollection> Regroup(TCollectionContainer& container, const TSavedGroup& saved,
                                          const TPieceGrid& grid) {
    // No piece here can belong to a kept group: a kept group holds exactly one saved group's
    // pieces, and each piece is saved once. Every owner found is therefore a pooled group.
    auto group = std::make_unique<TPieceCollection>(&container);
    for (const TSavedPiece& s : saved.Pieces) {
        TPiece* piece = &grid.Known(s);
        auto& owners = piece->FGroup->FPieces;
        const auto owner = std::find_if(owners.begin(), owners.end(),
                                        [piece](const auto& p) { return p.get() == piece; });
        // release() leaves a null slot in the old group, which is discarded afterwards, so this
        // must run before Discard.
        group->AddPiece(std::unique_ptr<TPiece>(owner->release()));
    }
    group->FKinds = saved.Kinds;
    return group;
}

// Every group of the containers and the carried set, taken out of its list.
std::unordered_map<TPieceCollection*, std::unique_ptr<TPieceCollection>> TakeAllGroups(TPuzzle& puzzle) {
    std::unordered_map<TPieceCollection*, std::unique_ptr<TPieceCollection>> pool;
    const auto take = [&pool](TCollectionContainer& container) {
        for (auto& group : container.FGroups) {
            // The raw address is the key, so the pointer Unchanged returns finds the owning
            // unique_ptr.
            TPieceCollection* key = group.get();
            pool.emplace(key, std::move(group));
        }
        // The lists are left empty for RestoreSnapshot to refill in saved order.
        container.FGroups.clear();
    };
    for (const auto& container : puzzle.Containers())
        take(*container);
    take(puzzle.Carried());
    return pool;
}

// The snapshot's order; whatever it does not name keeps its order below.
std::vector<TPuzzleDataStructure*> StackingOf(const TPuzzle& puzzle,
                                              const std::vector<TName>& names) {
    std::map<TName, TPuzzleDataStructure*> items;
    for (int id = 0; id < puzzle.BoxCount(); ++id)
        items.emplace(BoxName(id), puzzle.Container(id));
    for (const auto& container : puzzle.Containers())
        for (const auto& group : container->FGroups)
            items.emplace(GroupName(*group), group.get());
    std::vector<TPuzzleDataStructure*> named;
    for (const TName& name : names)
        if (const auto it = items.find(name); it != items.end() && it->second != nullptr) {
            // The entry is nulled once used, so a name repeated in the snapshot places its item
            // only once.
            named.push_back(it->second);
            it->second = nullptr;
        }
    const std::unordered_set<const TPuzzleDataStructure*> inSnapshot(named.begin(), named.end());
    std::vector<TPuzzleDataStructure*> order;
    order.reserve(puzzle.Stacking().Count());
    for (TPuzzleDataStructure* item : puzzle.Stacking().Items())
        if (!inSnapshot.contains(item))
            order.push_back(item);
    // Items the snapshot does not name stay at the bottom in their current order, and the named
    // ones go on top in the snapshot's order. For example, current [A, B, C] with names [C, A]
    // gives [B, C, A].
    order.insert(order.end(), named.begin(), named.end());
    return order;
}

} // namespace

// Captions, colours, window places, visibility and the kinds filter are left out of the
// comparison.
bool SamePieces(const TPuzzleSnapshot& a, const TPuzzleSnapshot& b) {
    if (a.Stacking != b.Stacking || a.Game.HiddenBoxEnabled != b.Game.HiddenBoxEnabled ||
        a.Game.Difficulty != b.Game.Difficulty || a.Game.Grid != b.Game.Grid)
        return false;
    return std::equal(a.Game.Containers.begin(), a.Game.Containers.end(),
                      b.Game.Containers.begin(),
                      [](const TSavedContainer& x, const TSavedContainer& y) {
                          return x.Groups == y.Groups && x.Enabled == y.Enabled;
                      });
}

TPuzzleSnapshot CaptureSnapshot(const TPuzzle& puzzle) {
    TPuzzleSnapshot snapshot{CaptureSavedGame(puzzle), {}};
    std::map<const TPuzzleDataStructure*, int> boxes;
    for (int id = 0; id < puzzle.BoxCount(); ++id)
        boxes.emplace(puzzle.Container(id), id);
    snapshot.Stacking.reserve(puzzle.Stacking().Count());
    for (const TPuzzleDataStructure* item : puzzle.Stacking().Items()) {
        if (const auto box = boxes.find(item); box != boxes.end()) {
            snapshot.Stacking.push_back(BoxName(box->second));
            continue;
        }
        // Everything else in the stacking order is a group.
        const auto& group = static_cast<const TPieceCollection&>(*item);
        // An empty group has no first piece to name it, so it is left out.
        if (!group.FPieces.empty())
            snapshot.Stacking.push_back(GroupName(group));
    }
    return snapshot;
}

bool RestoreSnapshot(TPuzzle& puzzle, const TPuzzleSnapshot& snapshot) {
    const TSavedGame& game = snapshot.Game;
    const TPieceGrid grid(puzzle);
    // Every check runs before TakeAllGroups, so returning false leaves the puzzle as it was.
    if (game.Difficulty != puzzle.Difficulty() || GridOf(game) != puzzle.Grid() ||
        !HoldsThesePieces(snapshot, grid))
        return false;

    auto pool = TakeAllGroups(puzzle);
    // Kept groups go back first; the slots of the others wait for the
    // pieces of the groups that go.
    std::vector<std::pair<std::unique_ptr<TPieceCollection>*, const TSavedGroup*>> remade;
    for (std::size_t i = 0; i < SavedContainerCount; ++i) {
        TCollectionContainer& container = *puzzle.Containers()[i];
        const TSavedContainer& saved = game.Containers[i];
        container.FGroups.reserve(saved.Groups.size());
        for (const TSavedGroup& group : saved.Groups) {
            TPieceCollection* kept = Unchanged(group, grid);
            if (kept != nullptr) {
                kept->FContainer = &container;
                // The group may have been carried or held by another container, so its container
                // pointer is reset to this one.
                container.FGroups.push_back(std::move(pool.at(kept)));
                pool.erase(kept);
            } else {
                // An empty slot marks a saved group that the second pass must rebuild.
                container.FGroups.emplace_back();
            }
        }
    }
    // A separate pass: rebuilding needs all kept groups back in place first, since Regroup
    // releases pieces only from pooled groups.
    for (std::size_t i = 0; i < SavedContainerCount; ++i) {
        TCollectionContainer& container = *puzzle.Containers()[i];
        const TSavedContainer& saved = game.Containers[i];
        for (std::size_t g = 0; g < saved.Groups.size(); ++g)
            if (container.FGroups[g] == nullptr) {
                container.FGroups[g] = Regroup(container, saved.Groups[g], grid);
                puzzle.Stack(*container.FGroups[g]);
            }
    }
    // What is left in the pool is the groups whose pieces were taken (now holding null slots) and
    // any group no saved group kept.
    for (auto& [key, group] : pool)
        puzzle.Discard(std::move(group));

    for (std::size_t i = 0; i < SavedContainerCount; ++i) {
        TCollectionContainer& container = *puzzle.Containers()[i];
        const TSavedContainer& saved = game.Containers[i];
        for (std::size_t g = 0; g < saved.Groups.size(); ++g) {
            TPieceCollection& group = *container.FGroups[g];
            for (std::size_t p = 0; p < saved.Groups[g].Pieces.size(); ++p) {
                // Index p matches the saved order because kept groups hold their pieces in that
                // order and rebuilt groups were filled in it.
                group.FPieces[p]->FX = saved.Groups[g].Pieces[p].X;
                group.FPieces[p]->FY = saved.Groups[g].Pieces[p].Y;
            }
            // Runs after the new positions so that the group's bounds fit where its pieces now
            // lie.
            group.FitToPieces();
            group.SetSelected(false);
        }
        // A box that was not enabled in the snapshot is hidden too, and an enabled one stays
        // hidden if it is hidden now.
        container.RestoreFlags(container.IsVisible() && saved.Enabled, saved.Enabled);
    }
    puzzle.AssignStacking(StackingOf(puzzle, snapshot.Stacking));
    // Runs last, once every piece has its final place.
    for (const auto& container : puzzle.Containers())
        container->UpdateOverflow();
    return true;
}

} // namespace jigsaws

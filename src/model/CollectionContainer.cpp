/*
 * Keeps a container's owned, ordered list of groups and its box window's flags, caption and
 * colour, and reports changes to the puzzle, the board and a state handler. Add moves a group
 * here: it extracts it from the old container, reports that one's new state, appends it and
 * restacks it above this box's window and earlier groups. The table and the carried set have no
 * window, so window calls and overflow checks do nothing for them, and groups added to them can be
 * pulled back within reach. Most setters return early on an unchanged value and then fire
 * DoStateChange.
 */
#include "model/CollectionContainer.h"

#include <algorithm>
#include <limits>

#include "model/Puzzle.h"
#include "model/IPuzzleBoard.h"
#include "model/Sorting.h"

namespace jigsaws {

TCollectionContainer::TCollectionContainer(TPuzzle* puzzle) : FPuzzle(puzzle) {}

TCollectionContainer::~TCollectionContainer() { Clear(); }

void TCollectionContainer::Clear() {
    // Last first: each group leaves its list without moving the others.
    while (!FGroups.empty()) {
        std::unique_ptr<TPieceCollection> group = std::move(FGroups.back());
        FGroups.pop_back();
        FPuzzle->Discard(std::move(group));
    }
}

// Out-of-range indices, negative ones included, give nullptr.
TPieceCollection* TCollectionContainer::Groups(int index) const {
    return index >= 0 && index < Count() ? FGroups[static_cast<std::size_t>(index)].get()
                                         : nullptr;
}

int TCollectionContainer::IndexOf(const TPieceCollection* group) const {
    const auto it = std::find_if(FGroups.begin(), FGroups.end(),
                                 [group](const auto& g) { return g.get() == group; });
    return it == FGroups.end() ? -1 : static_cast<int>(it - FGroups.begin());
}

TPieceCollection& TCollectionContainer::AppendNew(std::unique_ptr<TPieceCollection> group) {
    group->FContainer = this;
    FGroups.push_back(std::move(group));
    FPuzzle->Stack(*FGroups.back());
    return *FGroups.back();
}

// Erasing keeps the other groups in order; a group not held here gives nullptr and leaves the list
// as it is.
std::unique_ptr<TPieceCollection> TCollectionContainer::Extract(TPieceCollection* group) {
    const int index = IndexOf(group);
    if (index < 0)
        return nullptr;
    auto owned = std::move(FGroups[static_cast<std::size_t>(index)]);
    FGroups.erase(FGroups.begin() + index);
    return owned;
}

// The group must already lie in a container, as FContainer is read unchecked; adding a group to
// its own container moves it to the end of the list.
int TCollectionContainer::Add(TPieceCollection* group, bool reposition) {
    TCollectionContainer* previous = group->FContainer;
    std::unique_ptr<TPieceCollection> owned = previous->Extract(group);
    previous->UpdateOverflow();
    previous->DoStateChange();

    FGroups.push_back(std::move(owned));
    group->FContainer = this;
    const int index = Count() - 1;

    if (HasWindow()) {
        // Directly above the window and the box's earlier groups; the window
        // moves down one place when the group leaves from below it.
        const TStacking& stacking = FPuzzle->Stacking();
        std::size_t window = stacking.PositionOf(*this);
        if (stacking.PositionOf(*group) < window)
            --window;
        // Example: window at 10 and the group below it at 4 make the window 9; with three groups
        // here the target is 12.
        FPuzzle->Restack(*group, window + static_cast<std::size_t>(Count()));
    }

    // Groups put in a box are left where they are.
    if (reposition && !HasWindow())
        KeepReachable(*group);

    DoStateChange();
    return index;
}

// A group put on the table with no piece centre on the board is moved by the
// shortest shift that brings one piece centre onto the board's edge.
void TCollectionContainer::KeepReachable(TPieceCollection& group) const {
    // Piece positions are refreshed first so the centres match the group's location.
    group.UpdatePiecePositions();
    const TPuzzle& puzzle = *FPuzzle;
    const TRect client = puzzle.Board().GetClientRect();

    long long best = std::numeric_limits<long long>::max();
    TPoint shift;
    for (const auto& piece : group.FPieces) {
        const auto [cx, cy] = puzzle.PieceCentre(*piece);
        // The shortest move that brings the centre within the client rect on each axis, zero where
        // it already lies within; Left 0 and centre x -30 give sx 30.
        const int sx = cx < client.Left ? client.Left - cx : cx > client.Right ? client.Right - cx : 0;
        const int sy = cy < client.Top ? client.Top - cy : cy > client.Bottom ? client.Bottom - cy : 0;
        // One centre on the board is enough; the group is not moved.
        if (sx == 0 && sy == 0)
            return;
        // Squared in long long against int overflow; shifts (30, 0) and (-50, -300) give 900 and
        // 92500, so the first wins.
        const long long distance = static_cast<long long>(sx) * sx + static_cast<long long>(sy) * sy;
        if (distance < best) {
            best = distance;
            shift = {sx, sy};
        }
    }
    if (!group.FPieces.empty())
        group.SetLocation(ToFloatRect(RoundRect(group.Location()).Offset(shift.X, shift.Y)));
}

bool TCollectionContainer::HasWindow() const {
    return this != &FPuzzle->Table() && this != &FPuzzle->Carried();
}

void TCollectionContainer::BringToFront() {
    if (HasWindow())
        FPuzzle->Raise(*this);
    for (const auto& group : FGroups)
        group->BringToFront();
}

void TCollectionContainer::SetLocation(const TFloatRect& value) {
    if (value == FLocation)
        return;
    FLocation = value;
    FPuzzle->Board().BoxMoved(*this);
}

bool TCollectionContainer::Hit(TPoint p) const {
    return FVisible && HasWindow() &&
           FLocation.Contains(static_cast<float>(p.X), static_cast<float>(p.Y));
}

void TCollectionContainer::SetVisible(bool value) {
    // An unavailable container is never shown; when the result matches the current flag nothing is
    // announced.
    const bool shown = value && FAvailable;
    if (shown == FVisible)
        return;
    FVisible = shown;
    AnnounceLook();
    if (shown)
        BringToFront();
    FPuzzle->Board().DoBoxToggle(shown);
    DoStateChange();
}

// Opening needs the box enabled, while a shown box always closes.
void TCollectionContainer::ToggleVisible() { SetVisible(!FVisible && FEnabled); }

void TCollectionContainer::Close() {
    // Unlike SetVisible, the state is reported even when the box was already hidden.
    if (FVisible) {
        FVisible = false;
        AnnounceLook();
    }
    DoStateChange();
}

void TCollectionContainer::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    DoStateChange();
}

void TCollectionContainer::Unlock() {
    FEnabled = true;
    SetVisible(true);
}

void TCollectionContainer::RestoreFlags(bool visible, bool enabled) {
    FVisible = visible;
    FEnabled = enabled;
}

TBoxState TCollectionContainer::GetState() const {
    TBoxState state = 0;
    if (FEnabled)
        state |= bsEnabled;
    if (FVisible)
        state |= bsVisible;
    if (!FGroups.empty())
        state |= bsHavePieces;
    return state;
}

// The container at index 0 of the puzzle's list gets -1, which DescribeContainer reads as the
// table.
int TCollectionContainer::BoxID() const { return FPuzzle->IndexOfContainer(this) - 1; }

void TCollectionContainer::DoStateChange() {
    if (FOnStateChange)
        FOnStateChange(BoxID(), GetState(), FCaption, FColor, this);
}

void TCollectionContainer::SetCaption(const std::string& value) {
    if (value == FCaption)
        return;
    FCaption = value;
    AnnounceLook();
    DoStateChange();
}

void TCollectionContainer::SetColor(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    AnnounceLook();
    DoStateChange();
}

void TCollectionContainer::AnnounceLook() {
    if (HasWindow())
        FPuzzle->Board().BoxChanged(*this);
}

void TCollectionContainer::SetOnStateChange(TStateChangeEvent handler) {
    // The new handler gets the current state at once.
    FOnStateChange = std::move(handler);
    DoStateChange();
}

void TCollectionContainer::UpdateOverflow() {
    FOverflow = 0;
    if (!HasWindow())
        return;
    const TRect area = FPuzzle->Board().BoxArea(*this);
    for (const auto& group : FGroups)
        for (const auto& piece : group->FPieces) {
            const auto [cx, cy] = FPuzzle->PieceCentre(*piece);
            // Strict comparisons put a centre on an edge inside; bits combine, so one piece left
            // and another below give ofLeft | ofBottom.
            if (cx < area.Left)
                FOverflow |= ofLeft;
            if (cx > area.Right)
                FOverflow |= ofRight;
            if (cy < area.Top)
                FOverflow |= ofTop;
            if (cy > area.Bottom)
                FOverflow |= ofBottom;
        }
}

void TCollectionContainer::EmptyToTable() {
    if (!FEnabled)
        return;
    ReturnGroupsToTable();
    SetVisible(false);
    FPuzzle->Board().Changed();
    FPuzzle->BringBoxesToFront();
}

void TCollectionContainer::ReturnGroupsToTable() {
    TPuzzle& puzzle = *FPuzzle;
    // Repainting after every join step is worth it only when auto-solve makes
    // the joins a show; otherwise one repaint at the end does.
    const TRepaintPause pause(puzzle, puzzle.AutoSolve());
    TCollectionContainer& table = puzzle.Table();
    // Each DropGroup must take the front group out of this list for the loop to end; dropping from
    // the front keeps the list order.
    while (!FGroups.empty()) {
        puzzle.DropGroup(*FGroups.front(), table);
    }
}

void TCollectionContainer::SortGroups() { SortContainer(*this); }

} // namespace jigsaws

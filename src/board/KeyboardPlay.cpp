/*
 * Turns key presses into keyboard play on the board: KeyPress dispatches each key either to a
 * focus move (Tab, arrows, N) or to a carry action (pick up, move, put down, put back, send to a
 * box, take to the table). The focus is held as a piece's cell and resolved to that piece's group
 * on each use. While play is on, a ring layer sits on the board, and Refresh keeps its rectangle
 * and stacking in step. Pick-ups record origins that Escape uses to restore groups, and results
 * are told in words through Announce, most of them by way of Finished.
 */
#include "board/KeyboardPlay.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAccessible.h"
#include "board/CollectionLayer.h"
#include "board/FocusRingLayer.h"
#include "board/PuzzleBoard.h"
#include "model/GameRules.h"
#include "model/Puzzle.h"

namespace jigsaws {

namespace {

// Null for any key but the four arrows, so KeyPress goes on to test the other keys.
std::optional<TDirection> ArrowDirection(int key) {
    switch (key) {
    case Qt::Key_Left:
        return TDirection::Left;
    case Qt::Key_Right:
        return TDirection::Right;
    case Qt::Key_Up:
        return TDirection::Up;
    case Qt::Key_Down:
        return TDirection::Down;
    default:
        return std::nullopt;
    }
}

// Words for the "no piece ..." announcement; the empty string is reached only for a value outside
// the four directions.
const char* DirectionName(TDirection direction) {
    switch (direction) {
    case TDirection::Left:
        return "to the left";
    case TDirection::Right:
        return "to the right";
    case TDirection::Up:
        return "above";
    case TDirection::Down:
        return "below";
    }
    return "";
}

TPoint TopLeft(const TPieceCollection& group) {
    const TRect r = RoundRect(group.Location());
    return {r.Left, r.Top};
}

// The grab point of a carried group: where it is put down by.
TPoint GrabPoint(const TPuzzle& puzzle, const TPieceCollection& group) {
    const TPoint corner = TopLeft(group);
    const TPoint anchor = puzzle.Board().GrabOffset(group);
    return {corner.X + anchor.X, corner.Y + anchor.Y};
}

} // namespace

// The board is held by reference and must outlive this object.
TKeyboardPlay::TKeyboardPlay(TG32_CustomPuzzle& board) : FBoard(board) {}

TKeyboardPlay::~TKeyboardPlay() = default;

TPuzzle& TKeyboardPlay::Puzzle() const { return FBoard.Puzzle(); }

TPieceCollection* TKeyboardPlay::FocusedGroup() const {
    // Without the ring there is no focus, even while a cell is still remembered.
    if (!FRing || !FFocusCell)
        return nullptr;
    TPiece* piece = PieceOfCell(Puzzle(), FFocusCell->X, FFocusCell->Y);
    return piece != nullptr ? piece->FGroup : nullptr;
}

TPoint TKeyboardPlay::Step() const {
    const TPuzzle& puzzle = Puzzle();
    // A quarter of a piece each way, kept between 1 and NormalSnapDistance: a piece 2 pixels wide
    // gives 0, which is raised to 1.
    return {std::clamp(puzzle.PieceWidth() / 4, 1, NormalSnapDistance),
            std::clamp(puzzle.PieceHeight() / 4, 1, NormalSnapDistance)};
}

bool TKeyboardPlay::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag is dropped so that keypad arrows, digits and Enter count as plain keys.
    modifiers &= ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    // Tab works even while the ring is hidden, since it is what starts keyboard play; Backtab goes
    // backward whatever its modifiers.
    if ((key == Qt::Key_Tab && (plain || shift)) || key == Qt::Key_Backtab) {
        TabTo(key == Qt::Key_Tab && plain);
        return true;
    }
    if (!RingShown())
        return false;
    const bool carrying = Puzzle().Carried().Count() > 0;
    // Plain arrows move the focus, Shift moves the carried groups by Step, and Shift+Ctrl moves
    // them one pixel, since `modifiers != ShiftModifier` is true only in the Ctrl case here. Any
    // other combination is left to the view.
    if (const auto direction = ArrowDirection(key)) {
        if (plain)
            Arrow(*direction);
        else if (shift || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
            MoveCarried(*direction, modifiers != Qt::ShiftModifier);
        else
            return false;
        return true;
    }
    if (!plain)
        return false;
    switch (key) {
    case Qt::Key_Space:
        if (carrying)
            PutDownAtFocus();
        else if (TPieceCollection* group = FocusedGroup())
            PickUp(*group);
        // Space is taken even when nothing is focused, so while the ring shows it never reaches
        // the view.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!carrying)
            return false;
        PutDownInPlace();
        return true;
    case Qt::Key_Escape:
        if (carrying)
            PutBack();
        else
            Hide();
        return true;
    case Qt::Key_T:
        TakeToTable();
        return true;
    case Qt::Key_N:
        if (!FHintOffered)
            return false;
        FindNeighbour();
        return true;
    default:
        break;
    }
    // Qt's digit codes run in order, so Key_1 to Key_9 give box IDs 0 to 8, and Key_0 gives 9.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // 1 to 9 are the boxes of F1 to F9, 0 the tenth as on F10.
        SendToBox(key == Qt::Key_0 ? 9 : key - Qt::Key_1);
        return true;
    }
    return false;
}

// --- the ring ------------------------------------------------------------------

void TKeyboardPlay::Show() {
    if (FRing != nullptr)
        return;
    // The layer belongs to the board's layer collection; FRing only points at it until Hide
    // deletes it.
    FRing = &FBoard.Layers().Add<TFocusRingLayer>(FBoard);
    // A new ring starts out of reach, so the first time carried groups come into reach it is
    // announced.
    FInReach = false;
}

void TKeyboardPlay::Hide() {
    if (FRing == nullptr)
        return;
    FBoard.Layers().Delete(FRing);
    FRing = nullptr;
    // Origins go with the ring, so a later Escape no longer restores them.
    FOrigins.clear();
    Announce("keyboard play off");
}

void TKeyboardPlay::GameReplaced() {
    // An undo replaced the groups, so the recorded origins no longer apply.
    FOrigins.clear();
    if (FRing == nullptr)
        return;
    // A focus that is lost or out of reach moves to the first group in reading order, or is
    // cleared when none is left.
    if (FocusedGroup() == nullptr || !IsReachable(Puzzle(), *FocusedGroup())) {
        const auto candidates = Candidates();
        Focus(candidates.empty() ? nullptr : candidates.front());
    }
    Refresh();
}

void TKeyboardPlay::Refresh() {
    if (FRing == nullptr)
        return;
    const TPieceCollection* group = FocusedGroup();
    // A carried group gets an empty ring rectangle, since the layer paints the carried groups
    // itself.
    FRing->FRing = group != nullptr && group->FContainer != &Puzzle().Carried()
                       ? RoundRect(group->Location())
                       : TRect{};
    FRing->Update();
    // Above everything the model stacks, the magnifier excepted.
    FRing->TPositionedLayer::BringToFront();
    FBoard.MagnifierLayer()->BringToFront();
}

void TKeyboardPlay::Focus(TPieceCollection* group) {
    const TPiece* piece = group != nullptr ? FocusPiece(Puzzle(), *group) : nullptr;
    // A group with no focus piece clears the focus and leaves the view where it is.
    if (piece == nullptr) {
        FFocusCell.reset();
        return;
    }
    FFocusCell = TPoint{piece->FCol, piece->FRow};
    // Flags the next announcement as coming with a new group; Announce clears the flag.
    FFocusMoved = true;
    FollowWithView(RoundRect(group->Location()));
}

TPoint TKeyboardPlay::FocusAt() const {
    const TPieceCollection* group = FocusedGroup();
    if (group == nullptr)
        return {};
    if (group->FContainer == &Puzzle().Carried())
        return GrabPoint(Puzzle(), *group);
    return FocusPoint(Puzzle(), *group);
}

std::vector<TPieceCollection*> TKeyboardPlay::Candidates() const {
    return ReadingOrder(Puzzle(), ReachableGroups(Puzzle()));
}

void TKeyboardPlay::FollowWithView(const TRect& area) {
    const TRect seen = FBoard.VisibleTable();
    // A margin of twice the ring gap, 8 pixels, keeps the ring itself in sight.
    const int gap = 2 * TFocusRingLayer::Gap;
    const TRect want{area.Left - gap, area.Top - gap, area.Right + gap, area.Bottom + gap};
    // Table pixels the view must move by to show the area, its top left
    // first when it is larger than the view.
    auto shift = [](int low, int high, int seenLow, int seenHigh) {
        // Example: with 0..100 seen, a want of 90..120 fits in width but ends past 100, so the
        // shift is 100 - 120 = -20; a want of -10..50 gives 0 - (-10) = 10.
        if (low < seenLow || high - low > seenHigh - seenLow)
            return seenLow - low;
        if (high > seenHigh)
            return seenHigh - high;
        return 0;
    };
    const int dx = shift(want.Left, want.Right, seen.Left, seen.Right);
    const int dy = shift(want.Top, want.Bottom, seen.Top, seen.Bottom);
    if (dx != 0 || dy != 0) {
        // The shift is in table pixels; the view's zoom turns it into the units ScrollView takes.
        const double zoom = FBoard.View().Zoom();
        FBoard.ScrollView(QPointF(dx * zoom, dy * zoom));
    }
}

void TKeyboardPlay::Announce(std::string text) {
    FAnnouncement = std::move(text);
    // The focus-moved flag rides only on the first announcement after Focus, then is cleared.
    AnnounceOnBoard(FBoard, FFocusMoved);
    FFocusMoved = false;
}

// --- moving the focus -------------------------------------------------------------

void TKeyboardPlay::TabTo(bool forward) {
    // True when the ring was off before Show; then Tab starts at the first group (Shift+Tab at the
    // last) instead of stepping.
    const bool starting = !RingShown();
    Show();
    const auto candidates = Candidates();
    if (candidates.empty()) {
        Focus(nullptr);
        Refresh();
        Announce("no pieces in sight");
        return;
    }
    const TPieceCollection* focused = FocusedGroup();
    const auto at = std::find(candidates.begin(), candidates.end(), focused);
    TPieceCollection* next = nullptr;
    // A focus not among the candidates starts over like a fresh start. Otherwise it wraps: with
    // [A, B, C], forward from C gives A and backward from A gives C.
    if (starting || at == candidates.end())
        next = forward ? candidates.front() : candidates.back();
    else if (forward)
        next = std::next(at) == candidates.end() ? candidates.front() : *std::next(at);
    else
        next = at == candidates.begin() ? candidates.back() : *std::prev(at);
    Focus(next);
    Refresh();
    Announce(DescribeGroup(Puzzle(), *next));
}

void TKeyboardPlay::Arrow(TDirection direction) {
    // When nothing lies that way, the focus and the view stay as they are.
    TPieceCollection* next =
        NearestInDirection(Puzzle(), Candidates(), FocusedGroup(), FocusAt(), direction);
    if (next == nullptr) {
        Announce(std::string("no piece ") + DirectionName(direction));
        return;
    }
    Focus(next);
    Refresh();
    Announce(DescribeGroup(Puzzle(), *next));
}

void TKeyboardPlay::FindNeighbour() {
    const TPieceCollection* group = FocusedGroup();
    if (group == nullptr)
        return;
    TPieceCollection* neighbour = JoiningNeighbour(Puzzle(), *group, Candidates());
    // The hint is counted even when it finds no neighbour.
    ++FHintsUsed;
    if (neighbour == nullptr) {
        Announce("no neighbour in sight");
        return;
    }
    Focus(neighbour);
    Refresh();
    Announce("neighbour: " + DescribeGroup(Puzzle(), *neighbour));
}

// --- carrying --------------------------------------------------------------------

void TKeyboardPlay::PickUp(TPieceCollection& group) {
    TPuzzle& puzzle = Puzzle();
    const TPiece* piece = FocusPiece(puzzle, group);
    TCollectionLayer* layer = FBoard.LayerOf(group);
    if (piece == nullptr || layer == nullptr)
        return;
    // Recorded so that Escape can return the group: its focus piece's cell, which survives joins,
    // together with its box and its exact location.
    FOrigins.push_back({piece->FCol, piece->FRow, group.FContainer->BoxID(), group.Location()});
    // Put down by the point the focus is at, as a click takes a group.
    const TPoint at = FocusPoint(puzzle, group);
    const TPoint corner = TopLeft(group);
    // Example: a focus point of (130, 90) on a group whose corner is at (100, 60) gives an anchor
    // of (30, 30).
    layer->SetAnchor(at.X - corner.X, at.Y - corner.Y);
    // The old container is kept before the add, so its overflow is updated once the group has left
    // it.
    TCollectionContainer* from = group.FContainer;
    puzzle.Carried().Add(&group, false);
    from->UpdateOverflow();
    FBoard.UpdateCursor();
    // Reset so the first step into reach is announced again.
    FInReach = false;
    Refresh();
    Announce("picked up: " + DescribePiece(*piece));
}

void TKeyboardPlay::MoveCarried(TDirection direction, bool fine) {
    TPuzzle& puzzle = Puzzle();
    TCollectionContainer& carried = puzzle.Carried();
    // With nothing carried, Shift+arrow first picks up the focused group.
    if (carried.Count() == 0) {
        TPieceCollection* group = FocusedGroup();
        if (group == nullptr)
            return;
        PickUp(*group);
    }
    const TPoint step = fine ? TPoint{1, 1} : Step();
    int dx = direction == TDirection::Left ? -step.X : direction == TDirection::Right ? step.X : 0;
    int dy = direction == TDirection::Up ? -step.Y : direction == TDirection::Down ? step.Y : 0;
    // The grab point of the first group stays on the board, as the pointer's
    // does in a drag.
    const TPoint grab = GrabPoint(puzzle, *carried.Groups(0));
    // dx and dy are cut back to what the clamp allows and applied to every carried group, so the
    // groups keep their places relative to each other: a step of -15 from x 10 that the clamp
    // holds at x 0 becomes dx = -10.
    const TPoint kept = puzzle.ClampToBoard({grab.X + dx, grab.Y + dy});
    dx = kept.X - grab.X;
    dy = kept.Y - grab.Y;
    TRect span;
    for (const auto& group : carried.FGroups) {
        // Locations are rounded before the offset, so the carried groups stay on whole pixels.
        group->SetLocation(ToFloatRect(RoundRect(group->Location()).Offset(dx, dy)));
        group->UpdatePiecePositions();
        span = Union(span, RoundRect(group->Location()));
    }
    FollowWithView(span);
    Refresh();

    // The smallest distance to a join over all carried groups, each tried against the container
    // under its own grab point; it stays empty when none can join.
    std::optional<double> nearest;
    for (const auto& group : carried.FGroups) {
        const auto d = DistanceToJoin(puzzle, *group, puzzle.DropTargetAt(GrabPoint(puzzle, *group)));
        if (d && (!nearest || *d < *nearest))
            nearest = d;
    }
    if (OnGuide)
        OnGuide(nearest);
    const bool inReach = nearest && *nearest <= puzzle.SnapDistance();
    // Only the step into reach is announced, not every step that stays within it.
    if (inReach && !FInReach)
        Announce("in place: Enter joins it");
    FInReach = inReach;
}

void TKeyboardPlay::PutDownAtFocus() {
    TPuzzle& puzzle = Puzzle();
    const TPieceCollection* first = puzzle.Carried().Groups(0);
    // The first carried group's piece count before the drop, so that Finished can tell a join.
    const int before = first->Count();
    const TPieceCollection* focused = FocusedGroup();
    // The target is read before the focus cell moves to the carried group. With no focus, the
    // group goes down where its grab point lies.
    const TPoint at = focused != nullptr ? FocusAt() : GrabPoint(puzzle, *first);
    // The focus goes with what is put down.
    if (const TPiece* piece = FocusPiece(puzzle, *first))
        FFocusCell = TPoint{piece->FCol, piece->FRow};
    // Because the focus was moved by cell before the drop, it still finds the group after the drop
    // joins it to another.
    const bool done = puzzle.DropCarriedAt(at);
    Finished(done ? "put down" : "cannot be put down here", before);
}

void TKeyboardPlay::PutDownInPlace() {
    TPuzzle& puzzle = Puzzle();
    const TPieceCollection* first = puzzle.Carried().Groups(0);
    const int before = first->Count();
    if (const TPiece* piece = FocusPiece(puzzle, *first))
        FFocusCell = TPoint{piece->FCol, piece->FRow};
    puzzle.DropCarriedInPlace();
    Finished("put down", before);
}

void TKeyboardPlay::PutBack() {
    TPuzzle& puzzle = Puzzle();
    TCollectionContainer& carried = puzzle.Carried();
    // Each origin returns its group to its box and old location. An origin is skipped when its
    // piece is gone, its box is gone, or its group is no longer carried, for example after a
    // second pick-up of the same group or once the group is already restored.
    for (const TOrigin& origin : FOrigins) {
        const TPiece* piece = PieceOfCell(puzzle, origin.Col, origin.Row);
        TCollectionContainer* container = puzzle.Container(origin.BoxID);
        if (piece == nullptr || piece->FGroup->FContainer != &carried || container == nullptr)
            continue;
        TPieceCollection& group = *piece->FGroup;
        container->Add(&group, false);
        group.SetLocation(origin.Location);
        group.UpdatePiecePositions();
        container->UpdateOverflow();
    }
    // Groups the mouse took lie where they were taken from.
    while (carried.Count() > 0) {
        TPieceCollection& group = *carried.Groups(0);
        TCollectionContainer& container = puzzle.DropTargetAt(GrabPoint(puzzle, group));
        container.Add(&group, false);
        container.UpdateOverflow();
    }
    FOrigins.clear();
    puzzle.BringBoxesToFront();
    FBoard.UpdateCursor();
    Refresh();
    // Put back does not go through Finished, so no join or progress is told.
    Announce("put back");
    FBoard.MoveDone();
}

void TKeyboardPlay::SendToBox(int boxID) {
    TPuzzle& puzzle = Puzzle();
    // Box IDs 0 to 9 come from the digit keys; an ID with no container does nothing.
    TCollectionContainer* box = puzzle.Container(boxID);
    if (box == nullptr)
        return;
    const std::string name = DescribeContainer(puzzle, *box).substr(3); // "box F3, Sky"
    // A locked box is refused before anything is picked up.
    if (!box->Enabled()) {
        Announce(name + " is locked");
        return;
    }
    TPieceCollection* focused = FocusedGroup();
    // The focus stays with the group when the box is open; from a closed
    // box it goes on to the next group in reading order, found by its cell
    // since the drop may join it.
    const auto candidates = Candidates();
    // The next cell is found before the drop, since the drop changes the candidates. It stays
    // empty when the next group would be the focused one itself, as with a single candidate.
    std::optional<TPoint> nextCell;
    if (!candidates.empty()) {
        auto at = std::find(candidates.begin(), candidates.end(), focused);
        // The last group, or a focus not among the candidates, wraps to the first.
        at = at == candidates.end() || std::next(at) == candidates.end() ? candidates.begin()
                                                                         : std::next(at);
        if (*at != focused)
            if (const TPiece* piece = FocusPiece(puzzle, **at))
                nextCell = TPoint{piece->FCol, piece->FRow};
    }
    if (puzzle.Carried().Count() == 0) {
        if (focused == nullptr)
            return;
        PickUp(*focused);
        // Into the middle of the box's window.
        const TRect r = RoundRect(focused->Location());
        if (TCollectionLayer* layer = FBoard.LayerOf(*focused))
            layer->SetAnchor(r.Width() / 2, r.Height() / 2);
    }
    // Still nothing carried when the pick-up returned early.
    if (puzzle.Carried().Count() == 0)
        return;
    // With groups already carried, the focus follows the first carried group.
    const int before = puzzle.Carried().Groups(0)->Count();
    const TPieceCollection* sent = puzzle.Carried().Groups(0);
    if (const TPiece* piece = FocusPiece(puzzle, *sent))
        FFocusCell = TPoint{piece->FCol, piece->FRow};
    puzzle.DropCarriedInto(box);
    // A group no longer reachable after the drop hands the focus to the next cell, which may be
    // none. Its own message replaces Finished's, so no join or progress is told.
    if (FocusedGroup() == nullptr || !IsReachable(puzzle, *FocusedGroup())) {
        FFocusCell = nextCell;
        if (TPieceCollection* group = FocusedGroup())
            FollowWithView(RoundRect(group->Location()));
        FOrigins.clear();
        Refresh();
        Announce("sent to " + name);
        FBoard.MoveDone();
        return;
    }
    Finished("sent to " + name, before);
}

void TKeyboardPlay::TakeToTable() {
    TPieceCollection* group = FocusedGroup();
    // Only a group in a box is taken; one on the table or one being carried does nothing.
    if (group == nullptr || group->FContainer == &Puzzle().Table() ||
        group->FContainer == &Puzzle().Carried())
        return;
    const int before = group->Count();
    Puzzle().TakeToTable(*group);
    Finished("taken to the table", before);
}

void TKeyboardPlay::Finished(const std::string& what, int piecesBefore) {
    // Origins end with a finished move, so Escape cannot return groups to where they were before
    // it.
    FOrigins.clear();
    FInReach = false;
    const TPuzzle& puzzle = Puzzle();
    const TPieceCollection* group = FocusedGroup();
    std::string text = what;
    if (group != nullptr) {
        // A larger count than before means a join: a group of 3 put down that becomes 7 adds
        // "joined: 7 pieces in this group".
        if (group->Count() > piecesBefore)
            text += "; joined: " + std::to_string(group->Count()) + " pieces in this group";
        text += "; " + DescribeContainer(puzzle, *group->FContainer);
    }
    if (IsCompleted(puzzle))
        text += "; the puzzle is complete";
    else
        text += "; " + ProgressText(ProgressOf(puzzle));
    // The ring is refreshed before the announcement so the two agree.
    Refresh();
    Announce(text);
    FBoard.MoveDone();
    // Completion moved the picture: the ring goes with it.
    Refresh();
}

} // namespace jigsaws

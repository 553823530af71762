/*
 * A group of pieces that moves as one: it owns its pieces, keeps a floating place and tells the
 * board whenever its place, look or shape changes. Joining runs in a loop. JoinNeighbours lays the
 * pieces out from the group's place, and JoinStep finds the first piece with a true neighbour
 * within snap distance in another shown group of the same container. MergeGroup then takes that
 * group's pieces, has it discarded and refits the place, until a pass joins nothing. DetachedCopy
 * gives a copy outside any container whose neighbour links stay inside the copy.
 */
#include "model/PieceCollection.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "model/CollectionContainer.h"
#include "model/Puzzle.h"
#include "model/IPuzzleBoard.h"
#include "platform/Rounding.h"

namespace jigsaws {

TPieceCollection::TPieceCollection(TCollectionContainer* container) : FContainer(container) {}

TPieceCollection::~TPieceCollection() { ClearPieces(); }

void TPieceCollection::ClearPieces() { FPieces.clear(); }

// An index out of range gives nullptr rather than failing.
TPiece* TPieceCollection::Pieces(int index) const {
    return index >= 0 && index < Count() ? FPieces[static_cast<std::size_t>(index)].get()
                                         : nullptr;
}

// FKinds only gains bits, so a group holding both edge and centre pieces ends as pkBoth; the piece
// is also made to point at this group as its owner.
int TPieceCollection::AddPiece(std::unique_ptr<TPiece> piece) {
    piece->FGroup = this;
    FKinds |= KindOf(piece->FInterior);
    FPieces.push_back(std::move(piece));
    return Count() - 1;
}

TPuzzle& TPieceCollection::Puzzle() const { return *FContainer->FPuzzle; }

void TPieceCollection::BringToFront() { Puzzle().Raise(*this); }

// An equal place sends nothing to the board; otherwise the board is told both the old place and
// the new one.
void TPieceCollection::SetLocation(const TFloatRect& value) {
    if (value == FLocation)
        return;
    const TFloatRect before = FLocation;
    FLocation = value;
    Puzzle().Board().GroupMoved(*this, before);
}

// Uses the stored FWidth and FHeight, so they must already match the pieces.
void TPieceCollection::PlaceAt(TPoint topLeft) {
    SetLocation(ToFloatRect({topLeft.X, topLeft.Y, topLeft.X + FWidth, topLeft.Y + FHeight}));
}

// Gives the smallest board corner and the column and row range. The size is the cell span plus a
// margin on each side: columns 2 to 4 with piece width 50 and margin 10 give 3 * 50 + 20 = 170. An
// empty group gives the default geometry.
TGroupGeometry MeasureGroup(const TPuzzle& puzzle, const TPieceCollection& group) {
    TGroupGeometry g;
    if (group.FPieces.empty())
        return g;
    g.X0 = g.Y0 = g.C0 = g.R0 = std::numeric_limits<int>::max();
    g.C1 = g.R1 = 0;
    for (const auto& piece : group.FPieces) {
        g.X0 = std::min(g.X0, piece->FX);
        g.Y0 = std::min(g.Y0, piece->FY);
        g.C0 = std::min(g.C0, piece->FCol);
        g.R0 = std::min(g.R0, piece->FRow);
        g.C1 = std::max(g.C1, piece->FCol);
        g.R1 = std::max(g.R1, piece->FRow);
    }
    g.Width = puzzle.PieceWidth() * (g.C1 - g.C0 + 1) + 2 * puzzle.MarginX();
    g.Height = puzzle.PieceHeight() * (g.R1 - g.R0 + 1) + 2 * puzzle.MarginY();
    return g;
}

// The pieces are copied by value, so at first their neighbour pointers still point into the live
// game; the loop at the end redirects every one of them.
std::unique_ptr<TPieceCollection> DetachedCopy(const TPieceCollection& group) {
    // Never written: the copies only compare its group with their own.
    static TPiece outside(nullptr);
    auto copy = std::make_unique<TPieceCollection>(nullptr);
    copy->FWidth = group.FWidth;
    copy->FHeight = group.FHeight;
    copy->FPieces.reserve(group.FPieces.size());
    for (const auto& piece : group.FPieces)
        copy->AddPiece(std::make_unique<TPiece>(*piece));
    // A neighbour is in the group when it is one of its pieces: found by its
    // cell, whose piece the copy has at the same index.
    std::unordered_map<std::int64_t, TPiece*> byCell;
    const auto cell = [](const TPiece& p) {
        // The column goes in the high 32 bits and the row in the low ones, so each cell has a key
        // of its own.
        return static_cast<std::int64_t>(p.FCol) << 32 | static_cast<std::uint32_t>(p.FRow);
    };
    if (group.FPieces.size() > 1) {
        byCell.reserve(group.FPieces.size());
        for (std::size_t i = 0; i < group.FPieces.size(); ++i)
            byCell.emplace(cell(*group.FPieces[i]), copy->FPieces[i].get());
    }
    const auto follow = [&](TPiece*& neighbour) {
        if (neighbour == nullptr)
            return;
        // A neighbour in another group goes to the shared outside piece, so the copy never points
        // into the live game. With a single piece the map stays empty and every neighbour goes
        // there.
        const auto found = neighbour->FGroup == &group ? byCell.find(cell(*neighbour)) : byCell.end();
        neighbour = found != byCell.end() ? found->second : &outside;
    };
    for (const auto& piece : copy->FPieces) {
        follow(piece->FLeft);
        follow(piece->FTop);
        follow(piece->FRight);
        follow(piece->FBottom);
    }
    return copy;
}

// Recomputes the size from the pieces and places the group so that its top-left piece corner lies
// one margin inside it.
void TPieceCollection::FitToPieces() {
    if (FPieces.empty())
        return;
    const TPuzzle& puzzle = Puzzle();
    const TGroupGeometry g = MeasureGroup(puzzle, *this);
    FWidth = g.Width;
    FHeight = g.Height;
    PlaceAt({g.X0 - puzzle.MarginX(), g.Y0 - puzzle.MarginY()});
}

// A group of one kind shows when that kind or both are shown. A mixed group (pkBoth) shows only
// when both kinds are shown. Either way its container must be shown too.
bool TPieceCollection::IsVisible() const {
    const TPieceKinds show = Puzzle().ShowKinds();
    return FContainer->IsVisible() && (show == pkBoth || FKinds == show);
}

void TPieceCollection::SetVisible(bool) {}

// Lays each piece at its column and row offset from the group's least column and row, counted from
// the rounded place plus the margin. With left 99.6 (rounded to 100) and margin 10, a piece one
// column past the least goes to ColOffset(1) + 110, truncated.
void TPieceCollection::UpdatePiecePositions() {
    if (FPieces.empty())
        return;
    int minCol = std::numeric_limits<int>::max();
    int minRow = std::numeric_limits<int>::max();
    for (const auto& piece : FPieces) {
        minCol = std::min(minCol, piece->FCol);
        minRow = std::min(minRow, piece->FRow);
    }
    const int baseLeft = Round(FLocation.Left);
    const int baseTop = Round(FLocation.Top);
    const TPuzzle& puzzle = Puzzle();
    // The offsets are single precision; the sum is formed in extended
    // precision before it is truncated.
    const long double originX = puzzle.MarginX() + baseLeft;
    const long double originY = puzzle.MarginY() + baseTop;
    for (const auto& piece : FPieces) {
        piece->FX = Trunc(static_cast<long double>(puzzle.ColOffset(piece->FCol - minCol)) + originX);
        piece->FY = Trunc(static_cast<long double>(puzzle.RowOffset(piece->FRow - minRow)) + originY);
    }
}

// The gap between where the neighbour lies and where it belongs. A left neighbour belongs one
// piece width to the left, so adding the width gives 0 when it sits exactly there. No neighbour
// gives 0,0.
TPoint JoinError(const TPuzzle& puzzle, const TPiece& piece, TPieceSide side) {
    const TPiece* other = piece.Neighbour(side);
    if (other == nullptr)
        return {};
    // Wide, so that places read from any file cannot overflow.
    long long dx = static_cast<long long>(other->FX) - piece.FX;
    long long dy = static_cast<long long>(other->FY) - piece.FY;
    switch (side) {
    case sdLeft:
        dx += puzzle.PieceWidth();
        break;
    case sdRight:
        dx -= puzzle.PieceWidth();
        break;
    case sdTop:
        dy += puzzle.PieceHeight();
        break;
    case sdBottom:
        dy -= puzzle.PieceHeight();
        break;
    }
    // Values past half the int range are clamped to it.
    const auto narrow = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min() / 2,
                                                      std::numeric_limits<int>::max() / 2));
    };
    return {narrow(dx), narrow(dy)};
}

// The reach is a circle: with a snap distance of 20, an error of 12,16 (length 20) joins, and
// 13,16 does not. A neighbour in this group, in another container or in a hidden group never
// counts.
bool TPieceCollection::IsTrueNeighbourInReach(const TPiece& piece, TPieceSide side) const {
    const TPiece* other = piece.Neighbour(side);
    if (other == nullptr || other->FGroup == this)
        return false;
    const TPieceCollection* group = other->FGroup;
    if (group->FContainer != FContainer || !group->IsVisible())
        return false;
    const TPuzzle& puzzle = Puzzle();
    const TPoint error = JoinError(puzzle, piece, side);
    const long long dx = error.X;
    const long long dy = error.Y;
    const long long reach = puzzle.SnapDistance();
    return dx * dx + dy * dy <= reach * reach;
}

// Joins at most one group per call. It takes the first piece in storage order and, for that piece,
// the first side in the order left, right, top, bottom. It returns true when nothing joined, which
// ends the loop in JoinNeighbours.
bool TPieceCollection::JoinStep() {
    constexpr TPieceSide order[] = {sdLeft, sdRight, sdTop, sdBottom};
    bool nothingJoined = true;
    for (const auto& piece : FPieces) {
        for (const TPieceSide side : order) {
            if (IsTrueNeighbourInReach(*piece, side)) {
                // The merge appends to FPieces while it is being iterated, so both loops must stop
                // right after it.
                MergeGroup(piece->Neighbour(side)->FGroup);
                nothingJoined = false;
                break;
            }
        }
        if (!nothingJoined)
            break;
    }
    if (Puzzle().AutoRefresh())
        Puzzle().Board().Repaint();
    return nothingJoined;
}

// The caller passes a group other than this one. Its pieces move here one by one, and then its
// container gives it up so that the puzzle discards it.
void TPieceCollection::MergeGroup(TPieceCollection* other) {
    for (auto& piece : other->FPieces)
        AddPiece(std::move(piece));
    other->FPieces.clear();

    TPuzzle& puzzle = Puzzle();
    puzzle.Discard(other->FContainer->Extract(other));

    // Refitting makes the place cover both groups; the piece positions are laid out again on the
    // next pass of JoinNeighbours.
    FitToPieces();
    puzzle.Board().GroupReshaped(*this);
}

// The positions are laid out again before each step because a merge moves the place. A count of 1
// means the first step joined nothing, so no events follow.
void TPieceCollection::JoinNeighbours() {
    int count = 0;
    do {
        UpdatePiecePositions();
        ++count;
    } while (!JoinStep());
    if (count == 1)
        return;

    TPuzzle& puzzle = Puzzle();
    TCollectionContainer& hiddenBox = puzzle.HiddenBox();
    if (puzzle.Difficulty() == dfHidden && !hiddenBox.Enabled() &&
        puzzle.GroupCount() == hiddenBox.Count() + 1)
        // Every piece outside the hidden box is one group: open the box.
        hiddenBox.Unlock();
    puzzle.Board().CheckCompleted();
}

void TPieceCollection::SetSelected(bool value) {
    if (value == FSelected)
        return;
    FSelected = value;
    // The same place: only its look changed.
    Puzzle().Board().GroupMoved(*this, FLocation);
}

} // namespace jigsaws

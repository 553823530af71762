#include "model/Sorting.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/CollectionContainer.h"
#include "model/Puzzle.h"
#include "model/IPuzzleBoard.h"
#include "model/TableSize.h"
#include "platform/Random.h"

namespace jigsaws {

namespace {

// Every group holds at least one piece; its first piece stands for it.
const TPiece& FirstPiece(const TPieceCollection& group) {
    return *group.FPieces.front();
}

int ColourKey(const TPieceCollection& group) {
    return group.Count() == 1 ? FirstPiece(group).FColourKey : 0;
}

} // namespace

// The keys are small (shape codes below 4096, colour keys below 0x30000), so
// plain differences cannot overflow.

int CompareByShape(const TPieceCollection& g1, const TPieceCollection& g2) {
    const TPiece& p1 = FirstPiece(g1);
    const TPiece& p2 = FirstPiece(g2);
    if (p1.FInterior != p2.FInterior)
        return (p1.FInterior ? 1 : 0) - (p2.FInterior ? 1 : 0);
    if (p1.FShapeCode != p2.FShapeCode)
        return p1.FShapeCode - p2.FShapeCode;
    return ColourKey(g1) - ColourKey(g2);
}

int CompareByColour(const TPieceCollection& g1, const TPieceCollection& g2) {
    if (ColourKey(g1) != ColourKey(g2))
        return ColourKey(g1) - ColourKey(g2);
    return FirstPiece(g1).FShapeCode - FirstPiece(g2).FShapeCode;
}

namespace {

void SortGroupList(std::vector<std::unique_ptr<TPieceCollection>>& groups, TSortMode mode) {
    using TCompare = int (*)(const TPieceCollection&, const TPieceCollection&);
    TCompare compare = nullptr;
    if (mode == smShape)
        compare = CompareByShape;
    else if (mode == smColour)
        compare = CompareByColour;
    else
        return;
    std::sort(groups.begin(), groups.end(),
              [compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
}

// Where the pieces of the container's groups of two or more pieces lie, each
// piece's image with the room for its tabs: no sorted piece is laid there.
std::vector<TRect> LargerGroupsPieces(const TCollectionContainer& container) {
    const TPuzzle& puzzle = *container.FPuzzle;
    std::vector<TRect> kept;
    for (const auto& group : container.FGroups) {
        if (group->Count() < 2)
            continue;
        for (const auto& piece : group->FPieces)
            kept.push_back({piece->FX - puzzle.MarginX(), piece->FY - puzzle.MarginY(),
                            piece->FX + puzzle.PieceWidth() + puzzle.MarginX(),
                            piece->FY + puzzle.PieceHeight() + puzzle.MarginY()});
    }
    return kept;
}

int SlotWidth(const TPuzzle& puzzle) { return puzzle.PieceWidth() + 2 * puzzle.MarginX(); }
int RowHeight(const TPuzzle& puzzle) { return puzzle.PieceHeight() + 2 * puzzle.MarginY(); }

// One slot per piece, in rows from the area's corner, clear of the larger
// groups. There is no lower limit: what does not fit continues below the
// area.
void LayOutInRows(TCollectionContainer& container, const TRect& area) {
    const TPuzzle& puzzle = *container.FPuzzle;
    TSlotRows slots(area, SlotWidth(puzzle), RowHeight(puzzle), LargerGroupsPieces(container));
    // Later pieces lie above earlier ones: raised together, as raising each
    // in turn would, without a pass over the stacking order for every piece.
    std::vector<TPuzzleDataStructure*> raised;
    for (const auto& group : container.FGroups) {
        if (group->Count() != 1 || !group->IsVisible())
            continue;
        group->PlaceAt(slots.Next());
        raised.push_back(group.get());
        group->UpdatePiecePositions();
    }
    container.FPuzzle->RaiseAll(raised);
}

} // namespace

namespace {

long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The slots, numbered from 0 at `origin` in steps of `step`, whose span
// [origin + i * step, origin + (i + 1) * step) overlaps [low, high).
std::pair<long long, long long> SlotsOver(int low, int high, int origin, int step) {
    return {FloorDiv(static_cast<long long>(low) - origin, step),
            -FloorDiv(static_cast<long long>(origin) - high, step) - 1};
}

} // namespace

TSlotRows::TSlotRows(const TRect& area, int slotWidth, int rowHeight, std::vector<TRect> kept)
    : FArea(area), FSlotWidth(std::max(1, slotWidth)), FRowHeight(std::max(1, rowHeight)),
      FColumns(std::max(1, area.Width() / std::max(1, slotWidth))), FKept(std::move(kept)) {
    std::erase_if(FKept, [](const TRect& r) { return r.IsEmpty(); });
    std::sort(FKept.begin(), FKept.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    FCovered.resize(static_cast<std::size_t>(FColumns));
}

void TSlotRows::EnterRow() {
    const int top = FArea.Top + FY;
    const int bottom = top + FRowHeight;
    while (FComing < FKept.size() && FKept[FComing].Top < bottom)
        FReaching.push_back(FKept[FComing++]);
    std::erase_if(FReaching, [top](const TRect& r) { return r.Bottom <= top; });
    std::fill(FCovered.begin(), FCovered.end(), 0);
    // Every rectangle left reaches into the row's height: it covers the
    // slots it overlaps across.
    for (const TRect& r : FReaching) {
        const auto [first, last] = SlotsOver(r.Left, r.Right, FArea.Left, FSlotWidth);
        for (long long i = std::max(0LL, first); i <= std::min<long long>(last, FColumns - 1); ++i)
            FCovered[static_cast<std::size_t>(i)] = 1;
    }
    FInRow = true;
}

TPoint TSlotRows::Next() {
    for (;;) {
        if (!FInRow)
            EnterRow();
        const TPoint at{FArea.Left + FX, FArea.Top + FY};
        const bool covered = FCovered[FColumn] != 0;
        FX += FSlotWidth;
        ++FColumn;
        if (FArea.Left + FX + FSlotWidth > FArea.Right) {
            FX = 0;
            FColumn = 0;
            FY += FRowHeight;
            FInRow = false;
        }
        if (!covered)
            return at;
    }
}

void DealInRows(TCollectionContainer& table, const TRect& area, const TRect& keepFree,
                TRandom& random) {
    const TPuzzle& puzzle = *table.FPuzzle;
    std::vector<TPieceCollection*> order;
    for (const auto& group : table.FGroups)
        order.push_back(group.get());
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.Random(static_cast<int>(i)))]);
    const int sw = SlotWidth(puzzle);
    const int sh = RowHeight(puzzle);
    const std::vector<TRect> kept{keepFree};
    // The least growth, in twentieths, at which every slot lies within the
    // grown area.
    TRect rows = area;
    for (int growth = 20; growth <= 20 * MaxTableGrowth; ++growth) {
        rows = {area.Left, area.Top, area.Left + area.Width() * growth / 20,
                area.Top + area.Height() * growth / 20};
        TSlotRows trial(rows, sw, sh, kept);
        int bottom = rows.Top;
        for (std::size_t i = 0; i < order.size(); ++i)
            bottom = trial.Next().Y + sh;
        if (bottom <= rows.Bottom)
            break;
    }
    TSlotRows slots(rows, sw, sh, kept);
    for (TPieceCollection* group : order) {
        group->PlaceAt(slots.Next());
        group->UpdatePiecePositions();
    }
}

void SortContainer(TCollectionContainer& container) {
    TPuzzle& puzzle = *container.FPuzzle;
    if (puzzle.SortMode() == smShape || puzzle.SortMode() == smColour)
        puzzle.Board().KnowColourKeys(container);
    SortGroupList(container.FGroups, puzzle.SortMode());
    const TRect area = puzzle.ContainerArea(container);
    puzzle.Board().DoSort();
    LayOutInRows(container, area);
    container.UpdateOverflow();
    puzzle.BringBoxesToFront();
}

} // namespace jigsaws

#include "model/Sorting.h"

#include <algorithm>

#include "model/CollectionContainer.h"
#include "model/Puzzle.h"
#include "model/IPuzzleBoard.h"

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

// One slot per piece, left to right, a new row when the next slot would
// reach past the area's right edge. There is no lower limit: what does not
// fit continues below the area.
void LayOutInRows(TCollectionContainer& container, const TRect& area) {
    const TPuzzle& puzzle = *container.FPuzzle;
    const int slotWidth = puzzle.PieceWidth() + 2 * puzzle.MarginX();
    const int rowHeight = puzzle.PieceHeight() + 2 * puzzle.MarginY();
    int x = 0;
    int y = 0;
    for (const auto& group : container.FGroups) {
        if (group->Count() != 1 || !group->IsVisible())
            continue;
        group->PlaceAt({area.Left + x, area.Top + y});
        // Later pieces lie above earlier ones.
        group->BringToFront();
        group->UpdatePiecePositions();
        x += slotWidth;
        if (area.Left + x + slotWidth > area.Right) {
            x = 0;
            y += rowHeight;
        }
    }
}

} // namespace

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

/*
 * Checks how four side kinds become a shape code under the generated and the loaded rule, and how
 * AddPiece records pieces and kinds.
 */
#include <gtest/gtest.h>

#include "model/Piece.h"
#include "model/PieceCollection.h"

using namespace jigsaws;

TEST(ShapeCode, GeneratedAndLoadedRulesDifferOnlyOnBorderPieces) {
    struct Case {
        TSideKind left, top, right, bottom;
        int generated;
        int loaded;
    };
    // Under both rules blanks set top 1, right 2, bottom 4, left 8, and the loaded rule counts
    // flat as blank. The generated rule gives flat sides no bit and adds a border class: 16, 64,
    // 256 or 1024 for a corner and 32, 128, 512 or 2048 for an edge. For example, top-left with a
    // blank right gives 16 + 2 = 18 generated and 1 + 8 + 2 = 11 loaded.
    const Case cases[] = {
        // top-left corner, blank right, tab below
        {skFlat, skFlat, skBlank, skTab, 18, 11},
        // centre piece with four blanks
        {skBlank, skBlank, skBlank, skBlank, 15, 15},
        // centre piece with four tabs
        {skTab, skTab, skTab, skTab, 0, 0},
        // top-right corner: top and right flat
        {skTab, skFlat, skFlat, skBlank, 64 + 4, 1 + 2 + 4},
        // bottom-right corner
        {skBlank, skTab, skFlat, skFlat, 256 + 8, 2 + 4 + 8},
        // bottom-left corner
        {skFlat, skBlank, skTab, skFlat, 1024 + 1, 1 + 4 + 8},
        // borders
        {skTab, skFlat, skTab, skTab, 32, 1},
        {skTab, skTab, skFlat, skTab, 128, 2},
        {skTab, skTab, skTab, skFlat, 512, 4},
        {skFlat, skTab, skTab, skTab, 2048, 8},
    };
    for (const Case& c : cases) {
        TPiece piece(nullptr);
        piece.FLeftKind = c.left;
        piece.FTopKind = c.top;
        piece.FRightKind = c.right;
        piece.FBottomKind = c.bottom;
        EXPECT_EQ(piece.GeneratedShapeCode(), c.generated) << c.generated;
        EXPECT_EQ(piece.LoadedShapeCode(), c.loaded) << c.generated;
    }
}

// A piece without FInterior counts as edge; Pieces answers nullptr below zero or past the end.
TEST(PieceCollection, AddPieceCollectsKindsAndPiecesPastTheEndAreNil) {
    TPieceCollection group(nullptr);
    auto edge = std::make_unique<TPiece>(nullptr);
    auto centre = std::make_unique<TPiece>(nullptr);
    centre->FInterior = true;
    EXPECT_EQ(group.AddPiece(std::move(edge)), 0);
    EXPECT_EQ(group.FKinds, pkEdge);
    EXPECT_EQ(group.AddPiece(std::move(centre)), 1);
    EXPECT_EQ(group.FKinds, pkBoth);
    EXPECT_EQ(group.Pieces(1)->FGroup, &group);
    EXPECT_EQ(group.Pieces(2), nullptr);
    EXPECT_EQ(group.Pieces(-1), nullptr);
}

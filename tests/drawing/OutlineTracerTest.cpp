#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "drawing/OutlineTracer.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

// Twice the signed area of the control polygon: its sign tells the sense in
// which the outline runs.
double SignedArea(const TArrayOfFloatPoint& points) {
    double sum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        sum += static_cast<double>(points[i].X) * points[i + 1].Y -
               static_cast<double>(points[i + 1].X) * points[i].Y;
    return sum;
}

class Outlines : public ::testing::Test {
protected:
    void SetUp() override {
        board.Puzzle().Generator().Seed(8);
        board.NewPuzzle(dfEasy);
    }

    // Joins the pieces of the given cells into the group of the first one.
    TPieceCollection& Join(std::initializer_list<std::pair<int, int>> cells) {
        TPieceCollection& group = board.GroupAt(cells.begin()->first, cells.begin()->second);
        for (const auto& [col, row] : cells)
            if (&board.GroupAt(col, row) != &group)
                group.MergeGroup(&board.GroupAt(col, row));
        return group;
    }

    TPuzzle& puzzle() { return board.Puzzle(); }
    TFakeBoard board;
};

} // namespace

TEST_F(Outlines, ALoneCornerWithTwoTabsHas37Points) {
    TPiece& corner = board.PieceAt(0, 0);
    corner.FRightKind = skTab;
    corner.FBottomKind = skTab;
    const auto outlines = TraceGroupOutlines(puzzle(), *corner.FGroup);
    ASSERT_EQ(outlines.size(), 1u);
    const TArrayOfFloatPoint& points = outlines[0];
    ASSERT_EQ(points.size(), 37u);
    EXPECT_EQ(points.front(), points.back());
    // Down the flat left side from the cell's corner, inside the margins.
    EXPECT_EQ(points[0], (TFloatPoint{23, 26}));
    EXPECT_EQ(points[2], (TFloatPoint{23, 26 + 94}));
    // The bottom tab reaches 24 units below the cell.
    EXPECT_EQ(points[3 + 7], (TFloatPoint{23 + 45, 26 + 94 + 24}));
    // The right tab runs upwards and reaches 21 units beyond the cell.
    EXPECT_EQ(points[3 + 15 + 7], (TFloatPoint{23 + 104 + 21, 26 + 52}));
}

TEST_F(Outlines, EverySideKindGivesItsPointCount) {
    for (const auto& group : puzzle().Table().FGroups) {
        const TPiece& p = *group->Pieces(0);
        const auto outlines = TraceGroupOutlines(puzzle(), *group);
        ASSERT_EQ(outlines.size(), 1u);
        std::size_t expected = 1;
        for (const TSideKind k : {p.FLeftKind, p.FTopKind, p.FRightKind, p.FBottomKind})
            expected += k == skFlat ? 3 : 15;
        EXPECT_EQ(outlines[0].size(), expected);
    }
}

TEST_F(Outlines, NeighboursShareTheirCommonSideInOppositeOrder) {
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture);
        TFakeBoard b({0, 0, 1200, 900}, withPicture ? 1000 : 0, withPicture ? 760 : 0);
        b.Puzzle().Generator().Seed(4);
        b.NewPuzzle(dfMedium);
        const TPuzzle& pz = b.Puzzle();
        for (int row = 0; row < pz.Rows(); ++row)
            for (int col = 0; col + 1 < pz.Cols(); ++col) {
                const TPiece& a = b.PieceAt(col, row);
                const TPiece& n = b.PieceAt(col + 1, row);
                TArrayOfFloatPoint right, left;
                AppendSide(pz, a.FRightKind, sdRight, pz.ColOffset(col), 0, right);
                AppendSide(pz, n.FLeftKind, sdLeft, pz.ColOffset(col + 1), 0, left);
                ASSERT_EQ(right.size(), left.size());
                // right runs up from the bottom end, left down from the top
                // end; each leaves out its own end point.
                for (std::size_t i = 1; i < left.size(); ++i) {
                    EXPECT_NEAR(left[i].X, right[right.size() - i].X, 1e-3);
                    EXPECT_NEAR(left[i].Y, right[right.size() - i].Y, 1e-3);
                }
            }
    }
}

TEST_F(Outlines, AHoleGetsAnInnerOutlineOfTheOppositeSense) {
    TPieceCollection& ring =
        Join({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    const auto outlines = TraceGroupOutlines(puzzle(), ring);
    ASSERT_EQ(outlines.size(), 2u);
    // Twelve outer sides and four around the hole, none of them flat.
    EXPECT_EQ(outlines[0].size(), 12u * 15 + 1);
    EXPECT_EQ(outlines[1].size(), 4u * 15 + 1);
    EXPECT_EQ(outlines[1].front(), outlines[1].back());
    EXPECT_LT(SignedArea(outlines[0]) * SignedArea(outlines[1]), 0);
    // The outer outline starts at the top-left cell's corner.
    EXPECT_EQ(outlines[0][0], (TFloatPoint{23, 26}));
}

TEST_F(Outlines, AnEnclosedPieceContributesNoPoint) {
    TPieceCollection& block = Join(
        {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    const auto outlines = TraceGroupOutlines(puzzle(), block);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].size(), 12u * 15 + 1);
}

TEST_F(Outlines, AWholePuzzleHasOnlyItsBorder) {
    TPieceCollection& all = board.GroupAt(0, 0);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            if (&board.GroupAt(col, row) != &all)
                all.MergeGroup(&board.GroupAt(col, row));
    const auto outlines = TraceGroupOutlines(puzzle(), all);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].size(), 22u * 3 + 1);
    // A rectangle of 6 x 5 cells, running down the left first: with y
    // pointing down that is a negative shoelace sum.
    EXPECT_EQ(outlines[0][3], (TFloatPoint{23, 26 + 94}));
    EXPECT_LT(SignedArea(outlines[0]), 0);
}

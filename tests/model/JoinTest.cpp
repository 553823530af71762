/*
 * Checks how JoinNeighbours merges a dropped group with the true neighbours that lie within snap
 * distance in the same container. Each test deals a seeded easy game of 30 single pieces on a
 * TFakeBoard and places groups in pixels with PlaceGroup. It then calls JoinNeighbours on one
 * group and reads group counts, piece positions, layer counts and the "joined" entries the board
 * logs in Events. The tests also cover which groups may not join, repaint counting under
 * TRepaintPause, and the hidden box opening once the table holds one group.
 */
#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

// An easy game without a picture: cells of 104 x 94, margins 23 and 26.
class Join : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is set before NewPuzzle, so every test in the fixture gets the same deal.
        board.Puzzle().Generator().Seed(31);
        board.NewPuzzle(dfEasy);
    }

    TPuzzle& puzzle() { return board.Puzzle(); }
    // Returns whichever group now holds that cell's piece, so after a join two cells give the same
    // group.
    TPieceCollection& at(int col, int row) { return board.GroupAt(col, row); }
    int joins() const {
        // A drop that gathers several groups should still add just one "joined" entry.
        return static_cast<int>(std::count(board.Events.begin(), board.Events.end(), "joined"));
    }

    TFakeBoard board;
};

} // namespace

TEST_F(Join, SnapsWithinTwentyPixelsInclusive) {
    struct Case {
        int dx, dy;
        int snap;
        bool joins;
    };
    // Distances are Euclidean: (12, 16) lies exactly 20 away and joins, while (12, 17) lies about
    // 20.8 away and does not; the auto-solve case lies far beyond 20 yet joins.
    const Case cases[] = {
        {20, 0, NormalSnapDistance, true},     {21, 0, NormalSnapDistance, false},
        {-20, 0, NormalSnapDistance, true},    {12, 16, NormalSnapDistance, true},
        {12, 17, NormalSnapDistance, false},   {0, -21, NormalSnapDistance, false},
        {700, 500, AutoSolveSnapDistance, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " snap " << c.snap);
        // A fresh board per case keeps an earlier case's join from changing the next one's counts.
        TFakeBoard fresh;
        fresh.Puzzle().Generator().Seed(5);
        fresh.NewPuzzle(dfEasy);
        fresh.Puzzle().SetSnapDistance(c.snap);
        TPieceCollection& left = fresh.GroupAt(2, 2);
        TPieceCollection& right = fresh.GroupAt(3, 2);
        fresh.PlaceGroup(left, 300, 300);
        // Adding the cell width 104 puts right exactly beside left, so dx and dy are the whole
        // placing error.
        fresh.PlaceGroup(right, 300 + 104 + c.dx, 300 + c.dy);
        right.JoinNeighbours();
        EXPECT_EQ(right.Count() > 1, c.joins);
        // With auto-solve every true neighbour is in reach: one drop gathers
        // the whole puzzle.
        const int leftOnTable = c.snap == AutoSolveSnapDistance ? 1 : c.joins ? 29 : 30;
        // An easy game deals 30 single groups, so one join leaves 29.
        EXPECT_EQ(fresh.Puzzle().Table().Count(), leftOnTable);
        EXPECT_EQ(fresh.Events.size(), c.joins ? 1u : 0u);
    }
}

TEST_F(Join, ADropCanJoinAChainWithOneEvent) {
    // The middle piece dropped between its two neighbours joins both.
    board.PlaceGroup(at(1, 1), 200, 200);
    // Left at 200 and right at 408 leave one cell at 304 between them; the middle, dropped at
    // (310, 205), is 6 and 5 off and within 20 of both.
    board.PlaceGroup(at(3, 1), 408, 200);
    TPieceCollection& middle = at(2, 1);
    board.PlaceGroup(middle, 310, 205);
    middle.JoinNeighbours();
    EXPECT_EQ(middle.Count(), 3);
    EXPECT_EQ(puzzle().Table().Count(), 28);
    EXPECT_EQ(joins(), 1);
    // Pieces lie on the grid of the surviving layout.
    EXPECT_EQ(board.PieceAt(1, 1).FX, 200);
    // 200 + 104: the middle piece is pulled from its drop at 310 onto its neighbours' grid.
    EXPECT_EQ(board.PieceAt(2, 1).FX, 304);
    EXPECT_EQ(board.PieceAt(3, 1).FX, 408);
    EXPECT_EQ(board.PieceAt(3, 1).FY, board.PieceAt(1, 1).FY);
    // Absorbed groups lose their layers: magnifier + boxes + 28 groups.
    EXPECT_EQ(board.FLayers.Count(), 11 + 28);
}

TEST_F(Join, AGroupThatJoinsNothingFiresNoEvent) {
    board.PlaceGroup(at(0, 0), 100, 100);
    board.PlaceGroup(at(1, 0), 500, 500);
    at(1, 0).JoinNeighbours();
    EXPECT_TRUE(board.Events.empty());
}

TEST_F(Join, TheLeftmostAndTopmostPiecesFixTheMergedPlace) {
    // The lower piece lies 10 pixels left of its ideal place: its column
    // becomes the group's left, the upper piece's row its top.
    TPieceCollection& upper = at(2, 1);
    TPieceCollection& lower = at(2, 2);
    board.PlaceGroup(upper, 300, 300);
    // Lower's exact place is (300, 394); at (290, 399) it is about 11.2 pixels off, so it joins.
    board.PlaceGroup(lower, 290, 300 + 94 + 5);
    upper.JoinNeighbours();
    ASSERT_EQ(upper.Count(), 2);
    // Positions are read after UpdatePiecePositions so they follow the merged group's place.
    upper.UpdatePiecePositions();
    EXPECT_EQ(board.PieceAt(2, 1).FX, 290);
    EXPECT_EQ(board.PieceAt(2, 1).FY, 300);
    // x 290 comes from the lower piece, and y 394 is the upper piece's 300 plus one cell height of
    // 94.
    EXPECT_EQ(board.PieceAt(2, 2).FX, 290);
    EXPECT_EQ(board.PieceAt(2, 2).FY, 394);
    const TFloatRect& r = upper.FLayer->Location();
    // The layer reaches one margin beyond the pieces; one column of two rows gives a width of 104
    // + 46 = 150 and a height of 188 + 52 = 240.
    EXPECT_EQ(r.Left, 290 - 23);
    EXPECT_EQ(r.Top, 300 - 26);
    EXPECT_EQ(upper.FWidth, 104 + 2 * 23);
    EXPECT_EQ(upper.FHeight, 2 * 94 + 2 * 26);
    // The surviving group holds its own piece first, then the other's.
    EXPECT_EQ(upper.Pieces(0)->FRow, 1);
    EXPECT_EQ(upper.Pieces(1)->FRow, 2);
}

TEST_F(Join, NeverAcrossContainersNorWithAFilteredGroup) {
    TPieceCollection& left = at(0, 3);
    TPieceCollection& right = at(1, 3);
    board.PlaceGroup(left, 300, 300);
    // 404 is 300 + 104, so the pair lies exactly in place and only the container decides.
    board.PlaceGroup(right, 404, 300);

    TCollectionContainer& box = *puzzle().Container(2);
    box.Add(&left, false);
    right.JoinNeighbours();
    EXPECT_EQ(right.Count(), 1);

    puzzle().Carried().Add(&left, false);
    right.JoinNeighbours();
    EXPECT_EQ(right.Count(), 1);

    // Back on the table, but the filter shows centre pieces only.
    puzzle().Table().Add(&left, false);
    TPieceCollection& centre = at(1, 1);
    TPieceCollection& edge = at(0, 1);
    // Both lie exactly in place; with pkCentre the edge group is filtered out, so nothing joins
    // and no event fires.
    board.PlaceGroup(edge, 300, 600);
    board.PlaceGroup(centre, 404, 600);
    puzzle().SetShowKinds(pkCentre);
    centre.JoinNeighbours();
    EXPECT_EQ(centre.Count(), 1);
    EXPECT_TRUE(board.Events.empty());

    puzzle().SetShowKinds(pkBoth);
    centre.JoinNeighbours();
    EXPECT_EQ(centre.Count(), 2);
}

TEST_F(Join, AMixedGroupShowsOnlyWhenTheFilterAdmitsBothKinds) {
    TPieceCollection& edge = at(0, 1);
    TPieceCollection& centre = at(1, 1);
    board.PlaceGroup(edge, 300, 300);
    board.PlaceGroup(centre, 404, 300);
    centre.JoinNeighbours();
    // Joining an edge piece and a centre piece gives a group of both kinds.
    ASSERT_EQ(centre.FKinds, pkBoth);
    for (const TPieceKinds filter : {pkEdge, pkCentre})
        EXPECT_FALSE((puzzle().SetShowKinds(filter), centre.IsVisible()));
    puzzle().SetShowKinds(pkBoth);
    EXPECT_TRUE(centre.IsVisible());
}

TEST_F(Join, RepaintsAfterEveryStepOnlyWhenAutoRefreshIsOn) {
    board.PlaceGroup(at(1, 1), 200, 200);
    board.PlaceGroup(at(3, 1), 408, 200);
    board.PlaceGroup(at(2, 1), 304, 200);
    {
        const TRepaintPause pause(puzzle());
        at(2, 1).JoinNeighbours();
    }
    // Neither the paused join nor the end of the pause counts a repaint.
    EXPECT_EQ(board.RepaintCount, 0);
    EXPECT_TRUE(puzzle().AutoRefresh());
    board.PlaceGroup(at(4, 1), 512, 200);
    at(4, 1).JoinNeighbours();
    EXPECT_EQ(board.RepaintCount, 2); // the join step and the final one
}

TEST(HiddenBox, OpensWhenOnlyItsPiecesAreLeftApart) {
    TFakeBoard board;
    // With auto-solve one JoinNeighbours call gathers every neighbour it can reach across the
    // table.
    board.Puzzle().SetAutoSolve(true);
    board.Puzzle().Generator().Seed(77);
    board.NewPuzzle(dfHidden);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& hidden = puzzle.HiddenBox();
    std::vector<TBoxState> states;
    hidden.FOnStateChange = [&](int id, TBoxState state, const std::string&, TColor,
                                TCollectionContainer*) {
        EXPECT_EQ(id, HiddenBoxID);
        states.push_back(state);
    };
    // The number of groups in the hidden box before any join; the final count adds one table group
    // to it.
    const int hiddenCount = hidden.Count();

    // One table group parked in box 1 keeps the hidden box shut.
    TPieceCollection* parked = puzzle.Table().Groups(puzzle.Table().Count() - 1);
    puzzle.Container(0)->Add(parked, false);
    TPieceCollection* gatherer = puzzle.Table().Groups(0);
    gatherer->JoinNeighbours();
    // The table becomes one group only if every table piece connects to the gatherer through table
    // neighbours.
    ASSERT_EQ(puzzle.Table().Count(), 1) << "pick a seed whose hidden pieces cut off no piece";
    EXPECT_FALSE(hidden.Enabled());
    EXPECT_TRUE(states.empty());

    // Back on the table it joins, and the box opens.
    puzzle.Table().Add(parked, false);
    parked->JoinNeighbours();
    // Everything outside the hidden box is now one group.
    EXPECT_EQ(puzzle.GroupCount(), hiddenCount + 1);
    EXPECT_TRUE(hidden.Enabled());
    EXPECT_TRUE(hidden.IsVisible());
    EXPECT_EQ(states, (std::vector<TBoxState>{bsEnabled | bsVisible | bsHavePieces}));
    const std::vector<std::string> tail(board.Events.end() - 2, board.Events.end());
    // The box's "toggle shown" entry is logged before the "joined" entry of the same drop.
    EXPECT_EQ(tail, (std::vector<std::string>{"toggle shown", "joined"}));
}

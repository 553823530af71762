/*
 * Tests the puzzle's boxes and table as holders of piece groups, through a fake board whose
 * generator every test seeds the same way. Tests move groups between the table, the boxes and the
 * carried set, then check the reported states, the layer stacking order, where off-board groups
 * are pulled back to, and the overflow flags. The fixture's Record installs a box handler that
 * appends each report to a shared vector, so a test can count reports and read them in order.
 * Tests that need dealt pieces call NewPuzzle first.
 */
#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

// One state report as it reaches a box's handler; the handler's last argument, the box pointer, is
// not kept.
struct TStateRecord {
    int BoxID;
    TBoxState State;
    std::string Caption;
    TColor Color;
};

class Containers : public ::testing::Test {
protected:
    // A fixed seed makes every test start from the same deal, so group choices and layer indexes
    // repeat from run to run.
    void SetUp() override { board.Puzzle().Generator().Seed(3); }

    // Installing the handler reports the box's current state straight away, so records already
    // holds one entry when this returns.
    void Record(TCollectionContainer& box) {
        box.SetOnStateChange([this](int id, TBoxState state, const std::string& caption,
                                    TColor color, TCollectionContainer*) {
            records.push_back({id, state, caption, color});
        });
    }

    TFakeBoard board;
    std::vector<TStateRecord> records;
};

} // namespace

TEST_F(Containers, AFreshPuzzleShowsTheTableAndHidesEveryBox) {
    TPuzzle& puzzle = board.Puzzle();
    EXPECT_TRUE(puzzle.Table().IsVisible());
    // There are ten boxes, ids 0 to 9. Id -1 gives the table, and the first id past the last box
    // gives null.
    EXPECT_EQ(puzzle.BoxCount(), 10);
    EXPECT_EQ(puzzle.Container(-1), &puzzle.Table());
    EXPECT_EQ(puzzle.Container(10), nullptr);
    for (int id = 0; id < 10; ++id) {
        TCollectionContainer& box = *puzzle.Container(id);
        EXPECT_FALSE(box.IsVisible());
        EXPECT_EQ(box.FCaption, "None");
        EXPECT_EQ(box.FColor, 0xFFFFFFu);
        EXPECT_EQ(box.GetState(), bsEnabled);
    }
}

TEST_F(Containers, AHandlerHearsTheStateAtOnceAndOnlyRealChanges) {
    TCollectionContainer& box = *board.Puzzle().Container(4);
    Record(box);
    // This single record comes from installing the handler, before anything has changed.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].BoxID, 4);
    EXPECT_EQ(records[0].State, bsEnabled);

    box.SetCaption("Sky");
    box.SetCaption("Sky");
    box.SetColor(0x123456);
    box.SetColor(0x123456);
    // Each repeated call passes the same value and so reports nothing: 1 initial report, 1 caption
    // and 1 colour make 3.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].Caption, "Sky");
    EXPECT_EQ(records[2].Color, 0x123456u);
}

TEST_F(Containers, ToggleShowsOnlyAnEnabledBoxButAlwaysHides) {
    TCollectionContainer& box = *board.Puzzle().Container(3);
    // The box starts enabled, so this toggle shows it. Once the box is disabled, a toggle still
    // hides it but can no longer show it.
    box.ToggleVisible();
    EXPECT_TRUE(box.IsVisible());
    box.SetEnabled(false);
    box.ToggleVisible();
    EXPECT_FALSE(box.IsVisible());
    box.ToggleVisible();
    EXPECT_FALSE(box.IsVisible());
    // The third toggle left the disabled box hidden and logged no event.
    EXPECT_EQ(board.Events, (std::vector<std::string>{"toggle shown", "toggle hidden"}));
}

TEST_F(Containers, ShowingABoxRaisesItAboveTheTableWithTheMagnifierOnTop) {
    board.NewPuzzle(dfEasy);
    TCollectionContainer& box = *board.Puzzle().Container(1);
    TPieceCollection* group = board.Puzzle().Table().Groups(0);
    box.Add(group, false);
    // A group added to a box sits one layer above the box's window.
    EXPECT_EQ(group->FLayer->Index(), box.FLayer->Index() + 1);
    box.SetVisible(true);
    // Once the box is shown, the stack from the top is the magnifier, then the group, then the box
    // window.
    EXPECT_EQ(board.FMagnifier->Index(), board.FLayers.Count() - 1);
    EXPECT_EQ(group->FLayer->Index(), board.FLayers.Count() - 2);
    EXPECT_EQ(box.FLayer->Index(), board.FLayers.Count() - 3);
}

TEST_F(Containers, BringBoxesToFrontKeepsTheBoxesOrder) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    puzzle.Container(0)->Add(puzzle.Table().Groups(0), false);
    // Raising box 7 and then the table's group scrambles the stack before BringBoxesToFront
    // restores it.
    puzzle.Container(7)->FLayer->BringToFront();
    puzzle.Table().Groups(0)->BringToFront();
    puzzle.BringBoxesToFront();
    const int top = board.FLayers.Count() - 1;
    EXPECT_EQ(board.FMagnifier->Index(), top);
    // Box 7 was the highest box before the call and stays the highest, just under the magnifier.
    EXPECT_EQ(puzzle.Container(7)->FLayer->Index(), top - 1);
    int highestTableGroup = 0;
    for (const auto& group : puzzle.Table().FGroups)
        highestTableGroup = std::max(highestTableGroup, group->FLayer->Index());
    for (int id = 0; id < 10; ++id)
        EXPECT_GT(puzzle.Container(id)->FLayer->Index(), highestTableGroup);
    // Box 0's group still rides one layer above box 0 after the reordering.
    EXPECT_EQ(puzzle.Container(0)->Groups(0)->FLayer->Index(),
              puzzle.Container(0)->FLayer->Index() + 1);
}

TEST_F(Containers, MovingAGroupOutReportsTheBoxItLeft) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& box = *puzzle.Container(2);
    box.Add(puzzle.Table().Groups(0), false);
    // Recording after the add makes the first report the current state, which includes
    // bsHavePieces.
    Record(box);
    puzzle.Table().Add(box.Groups(0), false);
    // Moving the last group out gives exactly one more report, with bsHavePieces cleared.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].State, bsEnabled | bsHavePieces);
    EXPECT_EQ(records[1].State, bsEnabled);
}

TEST_F(Containers, AGroupOffTheBoardMovesByTheShortestShift) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    // Client 1200 x 900; cell 104 x 94, so a piece centre is (FX + 52, FY + 47).
    struct Case {
        int x, y;     // where the piece's cell is put
        int wantX, wantY; // where its cell ends up
    };
    // A piece centre may lie on an edge but not past it. For example, x = 1149 puts the centre at
    // 1201, so the group shifts left by one to 1148. The cell at (-300, -200) has its centre at
    // (-248, -153) and moves so the centre lands on (0, 0).
    const Case cases[] = {
        {1200 - 52, 300, 1200 - 52, 300},     // centre exactly on the right edge: stays
        {1200 - 51, 300, 1200 - 52, 300},     // one pixel beyond: back onto the edge
        {-300, -200, -52, -47},                // above and left: centre onto the corner
        {500, 900 - 47 + 10, 500, 900 - 47},   // below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        // Each case reuses the same group; PlaceGroup sets its position afresh.
        TPieceCollection& group = *puzzle.Table().Groups(0);
        board.PlaceGroup(group, c.x, c.y);
        // The pieces' FX and FY are read only after UpdatePiecePositions.
        puzzle.Table().Add(&group, true);
        group.UpdatePiecePositions();
        EXPECT_EQ(group.Pieces(0)->FX, c.wantX);
        EXPECT_EQ(group.Pieces(0)->FY, c.wantY);
    }
}

TEST_F(Containers, AMultiPieceGroupMovesByItsNearestPiece) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TPieceCollection& group = board.GroupAt(0, 0);
    board.PlaceGroup(group, 0, 0);
    board.PlaceGroup(board.GroupAt(1, 0), 104, 0);
    board.GroupAt(1, 0).JoinNeighbours();
    // The joined group is fetched again through cell (0, 0) and must hold both pieces.
    TPieceCollection& pair = board.GroupAt(0, 0);
    ASSERT_EQ(pair.Count(), 2);
    // The right piece's centre lies 10 pixels left of the board.
    board.PlaceGroup(pair, -104 - 52 - 10, 300);
    puzzle.Table().Add(&pair, true);
    pair.UpdatePiecePositions();
    EXPECT_EQ(board.PieceAt(1, 0).FX + 52, 0);
}

TEST_F(Containers, CarriedGroupsLandAroundThePointAndJoin) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TPieceCollection& left = board.GroupAt(2, 2);
    TPieceCollection& right = board.GroupAt(3, 2);
    board.PlaceGroup(left, 300, 300);
    puzzle.Carried().Add(&right, false);
    // Grabbed 40, 30 from the corner of its image.
    board.FGrabOffsets[&right] = {40, 30};
    // The exact spot for the right piece's cell is 404 and 300. Its image starts a margin earlier,
    // at (381, 274), and adding the grab offset gives (421, 304). The drop point is 7 right and 3
    // up of that, yet the join still puts the piece at 404.
    const TPoint drop{404 - 23 + 40 + 7, 300 - 26 + 30 - 3};
    EXPECT_TRUE(puzzle.DropCarriedAt(drop));
    EXPECT_EQ(puzzle.Carried().Count(), 0);
    // The dropped group survives the merge; the left piece fixes the place.
    EXPECT_EQ(right.Count(), 2);
    EXPECT_EQ(board.PieceAt(2, 2).FX, 300);
    EXPECT_EQ(board.PieceAt(3, 2).FX, 404);
    // The whole drop and join update the cursor exactly once.
    EXPECT_EQ(board.CursorUpdates, 1);
    EXPECT_TRUE(puzzle.AutoRefresh());
}

TEST_F(Containers, CarriedGroupsGoToTheTopmostShownBoxUnderThePoint) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& lower = *puzzle.Container(1);
    TCollectionContainer& upper = *puzzle.Container(5);
    // Box 8 is raised to the front but never shown, so the drop ignores it. Box 5 was shown after
    // box 1 and lies above it, so it takes the group.
    TCollectionContainer& shut = *puzzle.Container(8);
    lower.SetVisible(true);
    upper.SetVisible(true);
    for (TCollectionContainer* box : {&lower, &upper, &shut})
        box->FLayer->SetLocation({100, 100, 400, 400});
    shut.FLayer->BringToFront();
    puzzle.Carried().Add(puzzle.Table().Groups(0), false);
    EXPECT_TRUE(puzzle.DropCarriedAt({200, 200}));
    EXPECT_EQ(upper.Count(), 1);

    // Outside every window, beyond the board: the table at the clamped point.
    puzzle.Carried().Add(upper.Groups(0), false);
    EXPECT_TRUE(puzzle.DropCarriedAt({5000, 5000}));
    // Easy is a 6 x 5 grid, so the table holds all 30 groups again.
    EXPECT_EQ(puzzle.Table().Count(), 30);
}

TEST_F(Containers, ADisabledBoxRefusesCarriedGroups) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& box = *puzzle.Container(6);
    box.SetEnabled(false);
    puzzle.Carried().Add(puzzle.Table().Groups(0), false);
    puzzle.Carried().Add(puzzle.Table().Groups(0), false);
    // A disabled box refuses the drop and both carried groups stay carried.
    EXPECT_FALSE(puzzle.DropCarriedInto(&box));
    EXPECT_EQ(puzzle.Carried().Count(), 2);
    EXPECT_EQ(box.Count(), 0);
    // The cursor is still updated once when the drop is refused.
    EXPECT_EQ(board.CursorUpdates, 1);

    puzzle.Carried().Clear();
    // With nothing carried the drop also returns false.
    EXPECT_FALSE(puzzle.DropCarriedInto(&box));
}

TEST_F(Containers, DropIntoABoxLandsAroundItsWindowsCentre) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& box = *puzzle.Container(0);
    // The window's centre is ((100 + 401) / 2, (100 + 301) / 2) = (250, 200) in integer halves.
    // The layer is then placed so that its grab point lands on that centre.
    box.FLayer->SetLocation({100, 100, 401, 301});
    TPieceCollection& group = *puzzle.Table().Groups(0);
    puzzle.Carried().Add(&group, false);
    board.FGrabOffsets[&group] = {10, 20};
    EXPECT_TRUE(puzzle.DropCarriedInto(&box));
    EXPECT_EQ(box.Count(), 1);
    EXPECT_EQ(group.FLayer->Location().Left, 250 - 10);
    EXPECT_EQ(group.FLayer->Location().Top, 200 - 20);
}

TEST_F(Containers, EmptyingABoxPutsItsGroupsOnTheTableAndHidesIt) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& box = *puzzle.Container(3);
    box.SetVisible(true);
    TPieceCollection& a = board.GroupAt(0, 0);
    TPieceCollection& b = board.GroupAt(1, 0);
    board.PlaceGroup(a, 300, 300);
    board.PlaceGroup(b, 404, 300);
    box.Add(&a, false);
    box.Add(&b, false);
    // The counter is zeroed so that only the emptying is counted.
    board.RepaintCount = 0;
    box.EmptyToTable();
    EXPECT_EQ(box.Count(), 0);
    EXPECT_FALSE(box.IsVisible());
    // The 28 groups left on the table plus the 2 returned give 30. The two adjacent pieces join
    // into one, leaving 29.
    EXPECT_EQ(puzzle.Table().Count(), 29);
    // Without auto-solve the joins do not repaint one by one.
    EXPECT_EQ(board.RepaintCount, 0);
    // The whole emptying raises a single change notice.
    EXPECT_EQ(board.ChangedCount, 1);
    EXPECT_TRUE(puzzle.AutoRefresh());

    box.SetEnabled(false);
    box.Add(puzzle.Table().Groups(0), false);
    box.EmptyToTable();
    // A disabled box keeps its groups when told to empty.
    EXPECT_EQ(box.Count(), 1);
}

TEST_F(Containers, OverflowFlagsTheSidesWherePieceCentresLieOutside) {
    board.NewPuzzle(dfEasy);
    TPuzzle& puzzle = board.Puzzle();
    TCollectionContainer& box = *puzzle.Container(0);
    box.FLayer->SetLocation({100, 100, 500, 500}); // inner area 101,128 - 499,472
    TPieceCollection& g = *puzzle.Table().Groups(0);
    box.Add(&g, false);
    struct Case {
        int x, y;
        std::uint8_t flags;
    };
    // For example, x = 48 puts the centre at 100, one left of the inner edge 101, which sets
    // ofLeft. The last case puts the centre exactly on (499, 472), so a centre on the edge counts
    // as inside.
    const Case cases[] = {{200, 200, 0},
                          {101 - 52 - 1, 200, ofLeft},
                          {499 - 52 + 1, 200, ofRight},
                          {200, 128 - 47 - 1, ofTop},
                          {499 - 52 + 1, 472 - 47 + 1, ofRight | ofBottom},
                          {499 - 52, 472 - 47, 0}};
    for (const Case& c : cases) {
        board.PlaceGroup(g, c.x, c.y);
        box.UpdateOverflow();
        EXPECT_EQ(box.FOverflow, c.flags) << c.x << "," << c.y;
    }
    // The table's remaining groups, dealt inside the client, set no flags.
    puzzle.Table().UpdateOverflow();
    EXPECT_EQ(puzzle.Table().FOverflow, 0);
}

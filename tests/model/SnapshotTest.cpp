/*
 * Tests that a snapshot captured from a puzzle can be restored onto the same game, bringing back
 * piece positions, joins, box contents, carried pieces and stacking order. They also check that
 * restoring refuses a snapshot that does not fit the dealt game and leaves the game as it was.
 * Every board here is dealt from a fixed seed, so cells and groups match between runs and between
 * boards given the same seed. The last test checks TStacking on its own as an ordered list with
 * raise, move, remove and lookup.
 */
#include <gtest/gtest.h>

#include "FakeBoard.h"
#include "model/PuzzleSnapshot.h"
#include "model/Stacking.h"

#include <map>

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

// An easy game without a picture: cells of 104 x 94, margins 23 and 26.
class PuzzleSnapshot : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeding before NewPuzzle makes the deal repeatable; fresh boards in the move test use
        // the same seed 17.
        board.Puzzle().Generator().Seed(17);
        board.NewPuzzle(dfEasy);
    }

    TPuzzle& puzzle() { return board.Puzzle(); }

    // Pieces (1, 1) and (2, 1) dropped together, so that they join.
    void JoinTwo() {
        board.PlaceGroup(board.GroupAt(1, 1), 300, 300);
        // The second piece lands 3 px right of and 2 px above its exact neighbour place one cell
        // width (104) away, close enough for the join that the assertion below checks.
        board.PlaceGroup(board.GroupAt(2, 1), 300 + 104 + 3, 300 - 2);
        board.GroupAt(2, 1).JoinNeighbours();
        // An ASSERT in a void helper only returns from JoinTwo, so the calling test goes on after
        // a failure.
        ASSERT_EQ(board.GroupAt(1, 1).Count(), 2);
    }

    TFakeBoard board;
};

struct TSnapshotMove {
    const char* name;
    // A plain function pointer, which the captureless lambdas below convert to.
    void (*move)(TFakeBoard& board);
};

} // namespace

TEST_F(PuzzleSnapshot, PuttingItBackKeepsEveryGroupWhosePiecesDidNotChange) {
    const TPuzzleSnapshot before = CaptureSnapshot(puzzle());
    // Records the group of each of the 30 cells, so the test can check that restoring keeps those
    // group objects rather than building new ones.
    std::map<std::pair<int, int>, const TPieceCollection*> untouched;
    for (int col = 0; col < 6; ++col)
        for (int row = 0; row < 5; ++row)
            untouched[{col, row}] = &board.GroupAt(col, row);
    // The two joined cells are left out because undoing the join splits their group.
    untouched.erase({1, 1});
    untouched.erase({2, 1});
    TPieceCollection& moved = board.GroupAt(4, 3);
    const TFloatRect movedFrom = moved.Location();
    JoinTwo();
    moved.BringToFront();
    // Offsets the rounded location by 33 right and 12 up, so the location differs from movedFrom
    // before the restore.
    moved.SetLocation(ToFloatRect(RoundRect(movedFrom).Offset(33, -12)));
    // Pieces are moved to follow the group's new location before the snapshot is restored.
    moved.UpdatePiecePositions();

    ASSERT_TRUE(RestoreSnapshot(puzzle(), before));

    EXPECT_EQ(CaptureSnapshot(puzzle()).Game, before.Game);
    EXPECT_EQ(CaptureSnapshot(puzzle()).Stacking, before.Stacking);
    // A moved group is moved back, not made anew; only the join is undone.
    for (const auto& [cell, group] : untouched)
        EXPECT_EQ(&board.GroupAt(cell.first, cell.second), group);
    EXPECT_EQ(moved.Location(), movedFrom);
    EXPECT_EQ(board.GroupAt(1, 1).Count(), 1);
    EXPECT_EQ(board.GroupAt(2, 1).Count(), 1);
    // 30 single-piece groups once the join is undone, plus the 10 other stacked items.
    EXPECT_EQ(puzzle().Stacking().Count(), 10u + 30u);
}

TEST_F(PuzzleSnapshot, EveryKindOfMoveComesBackExactlyAndGoesForwardAgain) {
    // Each move runs on its own fresh board so the moves do not add up; each is undone to before
    // and then redone to after.
    const TSnapshotMove moves[] = {
        {"a join", [](TFakeBoard& b) {
             b.PlaceGroup(b.GroupAt(0, 0), 200, 200);
             b.PlaceGroup(b.GroupAt(0, 1), 200 + 4, 200 + 94);
             b.GroupAt(0, 1).JoinNeighbours();
         }},
        {"a drop into a box", [](TFakeBoard& b) {
             b.Puzzle().Container(2)->SetVisible(true);
             b.Puzzle().Carried().Add(&b.GroupAt(3, 3), false);
             b.Puzzle().DropCarriedAt({250, 250});
         }},
        {"a sort", [](TFakeBoard& b) { b.Puzzle().Table().SortGroups(); }},
        {"a raise", [](TFakeBoard& b) { b.GroupAt(5, 0).BringToFront(); }},
        {"something left carried", [](TFakeBoard& b) {
             b.Puzzle().Carried().Add(&b.GroupAt(2, 4), false);
         }},
    };
    for (const TSnapshotMove& m : moves) {
        SCOPED_TRACE(m.name);
        TFakeBoard fresh;
        fresh.Puzzle().Generator().Seed(17);
        fresh.NewPuzzle(dfEasy);
        const TPuzzleSnapshot before = CaptureSnapshot(fresh.Puzzle());
        m.move(fresh);
        const TPuzzleSnapshot after = CaptureSnapshot(fresh.Puzzle());

        ASSERT_TRUE(RestoreSnapshot(fresh.Puzzle(), before));
        const TPuzzleSnapshot back = CaptureSnapshot(fresh.Puzzle());
        // A box opened stays open: windows are not moves.
        EXPECT_TRUE(SamePieces(back, before));
        for (std::size_t i = 0; i < SavedContainerCount; ++i)
            EXPECT_EQ(back.Game.Containers[i].Groups, before.Game.Containers[i].Groups);
        // Restoring clears the carried set, which matters for the move that leaves a group
        // carried.
        EXPECT_EQ(fresh.Puzzle().Carried().Count(), 0);

        ASSERT_TRUE(RestoreSnapshot(fresh.Puzzle(), after));
        EXPECT_TRUE(SamePieces(CaptureSnapshot(fresh.Puzzle()), after));
    }
}

TEST_F(PuzzleSnapshot, ASnapshotOfAnotherGameChangesNothing) {
    TFakeBoard other;
    other.Puzzle().Generator().Seed(99);
    other.NewPuzzle(dfEasy);
    TPuzzleSnapshot otherPieces = CaptureSnapshot(other.Puzzle());
    // The same cells with other sides: another deal of the same challenge.
    otherPieces.Game.Containers[0].Groups[7].Pieces[0].RightKind = skFlat;

    TFakeBoard medium;
    medium.NewPuzzle(dfMedium);
    TPuzzleSnapshot missingPiece = CaptureSnapshot(puzzle());
    missingPiece.Game.Containers[0].Groups.pop_back();
    TPuzzleSnapshot twice = CaptureSnapshot(puzzle());
    twice.Game.Containers[0].Groups.push_back(twice.Game.Containers[0].Groups.front());

    const std::pair<const char*, TPuzzleSnapshot> refused[] = {
        {"other sides", otherPieces},
        {"another challenge", CaptureSnapshot(medium.Puzzle())},
        {"a piece missing", missingPiece},
        {"a piece twice", twice},
    };
    // Captured once: each refused restore must leave Game and Stacking equal to this, so a failed
    // restore changes nothing even in part.
    const TPuzzleSnapshot now = CaptureSnapshot(puzzle());
    for (const auto& [name, snapshot] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(RestoreSnapshot(puzzle(), snapshot));
        EXPECT_EQ(CaptureSnapshot(puzzle()).Game, now.Game);
        EXPECT_EQ(CaptureSnapshot(puzzle()).Stacking, now.Stacking);
    }
}

TEST_F(PuzzleSnapshot, TheLayersStandInTheModelsStackingOrder) {
    puzzle().Container(4)->SetVisible(true);
    puzzle().Carried().Add(&board.GroupAt(1, 2), false);
    puzzle().DropCarriedAt({250, 250});
    board.GroupAt(0, 4).BringToFront();
    puzzle().BringBoxesToFront();
    int previous = -1;
    for (const TPuzzleDataStructure* item : puzzle().Stacking().Items()) {
        ASSERT_NE(item->FLayer, nullptr);
        // Layer indices rise strictly along the model's stacking order.
        EXPECT_GT(item->FLayer->Index(), previous);
        previous = item->FLayer->Index();
    }
    EXPECT_EQ(board.FMagnifier->Index(), board.FLayers.Count() - 1);
}

TEST(Stacking, MovesLikeAListAndKnowsWhatLiesBelow) {
    struct TItem : TPuzzleDataStructure {
        void BringToFront() override {}
        bool IsVisible() const override { return true; }
        void SetVisible(bool) override {}
    };
    TItem a, b, c, d;
    TStacking stacking;
    for (TItem* item : {&a, &b, &c})
        stacking.Raise(*item);
    const auto order = [&] { return stacking.Items(); };

    // Raising a moves it from the bottom to the top: b, c, a.
    stacking.Raise(a);
    EXPECT_EQ(order(), (std::vector<TPuzzleDataStructure*>{&b, &c, &a}));
    EXPECT_TRUE(stacking.IsTopmost(a));
    EXPECT_EQ(stacking.Below(a), &c);
    // The bottom item has nothing below it.
    EXPECT_EQ(stacking.Below(b), nullptr);

    // Out of its place first, then in: from below, the items above it close up.
    stacking.MoveTo(b, 1);
    EXPECT_EQ(order(), (std::vector<TPuzzleDataStructure*>{&c, &b, &a}));
    // A position past the end appends, and an item not yet stacked is added.
    stacking.MoveTo(d, 99);
    EXPECT_EQ(order(), (std::vector<TPuzzleDataStructure*>{&c, &b, &a, &d}));
    stacking.Remove(b);
    EXPECT_EQ(order(), (std::vector<TPuzzleDataStructure*>{&c, &a, &d}));
    // An item that is not stacked reports Count() as its position.
    EXPECT_EQ(stacking.PositionOf(b), stacking.Count());
    EXPECT_FALSE(stacking.Contains(b));
}

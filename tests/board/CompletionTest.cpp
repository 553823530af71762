/*
 * Checks how the board finishes a puzzle while auto-solve is on: a last drop inside an open box
 * completes the puzzle, closes the box, turns the magnifier off and centres the picture; with no
 * completion handler the final join is reported as a plain join; and switching auto-solve on joins
 * nothing by itself.
 */
#include "BoardFixture.h"

#include "board/ContainerLayer.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;

namespace {

class Completion : public BoardTest {
protected:
    // Auto-solve goes back off after each test.
    void TearDown() override { board.SetAutoSolve(false); }
};

} // namespace

TEST_F(Completion, AutoSolveDropCompletesInsideABoxAndCentresThePicture) {
    TCollectionContainer& box = *puzzle().Container(1);
    // The box covers (100,100)-(1100,800), so the drop at (600,450) lands inside it.
    box.FLayer->SetLocation({100, 100, 1100, 800});
    box.SetVisible(true);
    // Every group but one goes into the box; the last is dropped into it.
    while (puzzle().Table().Count() > 1)
        box.Add(puzzle().Table().Groups(0), false);
    // The magnifier is on beforehand so the test can see completion reset it.
    board.SetMgnPow(mpTimes2);
    board.SetAutoSolve(true);
    events.clear();

    TPieceCollection& last = *puzzle().Table().Groups(0);
    last.BringToFront();
    const TPiece& piece = *last.Pieces(0);
    // The last group moves to (10,10), outside the box, keeping its size.
    last.FLayer->SetLocation({10, 10, 10.0f + last.FWidth, 10.0f + last.FHeight});
    last.UpdatePiecePositions();
    Drag(CentreOf(piece), {600, 450});

    ASSERT_EQ(puzzle().GroupCount(), 1);
    TPieceCollection& whole = *puzzle().Table().Groups(0);
    EXPECT_FALSE(box.IsVisible());
    EXPECT_EQ(board.MgnPow(), mpNone);
    const TFloatRect r = whole.FLayer->Location();
    // Centred on the 1200 x 900 board: left is 600 minus half the picture's width.
    EXPECT_EQ(r.Left, 1200 / 2 - whole.FWidth / 2);
    EXPECT_EQ(r.Top, 900 / 2 - whole.FHeight / 2);
    EXPECT_EQ(events, (std::vector<std::string>{"magnifier 0", "completed"}));
}

TEST_F(Completion, WithoutACompletionHandlerTheLastJoinIsAnOrdinaryOne) {
    board.OnCompleted = nullptr;
    board.SetAutoSolve(true);
    TPieceCollection& first = *puzzle().Table().Groups(0);
    // A nudge of 5 pixels is enough: with auto-solve on, this drop joins all 30 pieces.
    Drag(CentreOf(*first.Pieces(0)), CentreOf(*first.Pieces(0)) + QPoint(5, 5));
    EXPECT_EQ(puzzle().GroupCount(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"join"}));
}

TEST_F(Completion, SwitchingAutoSolveOnJoinsNothingByItself) {
    board.SetAutoSolve(true);
    EXPECT_EQ(puzzle().GroupCount(), 30);
    EXPECT_TRUE(events.empty());
}

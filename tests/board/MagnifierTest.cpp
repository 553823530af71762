#include "BoardFixture.h"

#include "board/Magnifier.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;

TEST(MagnifierTracking, EnteringTheWindowSendsItToANeighbouringCorner) {
    struct Case {
        TPoint before, inside;
        std::uint8_t corner;
    };
    // A board of 1000 x 500: the bottom-right window spans 600..1000 x 300..500.
    const Case cases[] = {
        {{500, 400}, {700, 400}, 1}, // from the left: to the top right
        {{700, 200}, {700, 400}, 2}, // from above: to the bottom left
    };
    for (const Case& c : cases) {
        TMagnifier m;
        m.FMgnPow = mpTimes2;
        m.Place(1000, 500);
        EXPECT_FALSE(m.Track(c.before.X, c.before.Y, 1000, 500));
        EXPECT_TRUE(m.Track(c.inside.X, c.inside.Y, 1000, 500));
        EXPECT_EQ(m.FMagnifierCorner, c.corner);
    }
}

TEST(MagnifierTracking, TheSourceStopsAtTheBoardsEdge) {
    TMagnifier m;
    m.FMgnPow = mpTimes4;
    m.Place(1000, 500); // half source 50 x 25
    m.Track(10, 490, 1000, 500);
    EXPECT_EQ(m.FSourceRect, (TFloatRect{0, 450, 100, 500}));
    m.Track(500, 250, 1000, 500);
    EXPECT_EQ(m.FSourceRect, (TFloatRect{450, 225, 550, 275}));
}

namespace {
using Magnifying = BoardTest;
}

TEST_F(Magnifying, SwitchingPowerKeepsTheCornerAndFiresEachTime) {
    board.SetMgnPow(mpTimes2);
    const TFloatRect window = board.MagnifierLayer()->Location();
    EXPECT_EQ(window, (TFloatRect{720, 540, 1200, 900}));
    board.SetMgnPow(mpTimes4);
    board.SetMgnPow(mpTimes4);
    EXPECT_EQ(board.MagnifierLayer()->Location(), window);
    board.SetMgnPow(mpNone);
    EXPECT_FALSE(board.MagnifierLayer()->Visible());
    EXPECT_EQ(events, (std::vector<std::string>{"magnifier 1", "magnifier 2", "magnifier 0"}));
}

TEST_F(Magnifying, TheWindowNeverTakesAClick) {
    ClearArea(100);
    TPiece& piece = PieceAt(0, 0);
    PlaceCell(piece, 1000, 700);
    board.SetMgnPow(mpTimes2);
    piece.FGroup->BringToFront();
    Click(CentreOf(piece));
    EXPECT_EQ(piece.FGroup->FContainer, puzzle().FCarried.get());
}

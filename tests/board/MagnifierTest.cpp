#include "BoardFixture.h"

#include "board/Magnifier.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;

TEST(MagnifierTracking, EnteringTheWindowSendsItToANeighbouringCorner) {
    struct Case {
        std::uint8_t from;
        TPoint before, inside;
        std::uint8_t to;
    };
    // A board of 1000 x 500 with windows of 400 x 200 in its corners: top
    // left 0, top right 1, bottom left 2, bottom right 3. Coming in across the
    // window's side edge sends it up or down; across its top or bottom edge,
    // sideways.
    const Case cases[] = {
        {0, {500, 100}, {300, 100}, 2}, // from the right: down
        {0, {200, 300}, {200, 100}, 1}, // from below: across
        {1, {500, 100}, {700, 100}, 3}, // from the left: down
        {1, {800, 300}, {800, 100}, 0}, // from below: across
        {2, {500, 400}, {300, 400}, 0}, // from the right: up
        {2, {200, 200}, {200, 400}, 3}, // from above: across
        {3, {500, 400}, {700, 400}, 1}, // from the left: up
        {3, {700, 200}, {700, 400}, 2}, // from above: across
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "corner " << int{c.from} << " entered at "
                                          << c.inside.X << "," << c.inside.Y);
        TMagnifier m;
        m.FMgnPow = mpTimes2;
        m.FMagnifierCorner = c.from;
        m.Place(1000, 500);
        EXPECT_FALSE(m.Track(c.before.X, c.before.Y, 1000, 500));
        EXPECT_TRUE(m.Track(c.inside.X, c.inside.Y, 1000, 500));
        EXPECT_EQ(int{m.FMagnifierCorner}, int{c.to});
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
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Carried());
}

#include "BoardFixture.h"

#include "board/CollectionLayer.h"
#include "board/ContainerLayer.h"
#include "board/SelectionLayer.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;
using jigsaws::testing::Shown;

namespace {

using Mouse = BoardTest;

} // namespace

TEST_F(Mouse, DraggingAPieceOntoItsNeighbourJoinsThemWithOneEvent) {
    ClearArea(700);
    TPiece& left = PieceAt(1, 1);
    TPiece& right = PieceAt(2, 1);
    PlaceCell(left, 100, 100);
    PlaceCell(right, 400, 400);
    const int w = puzzle().PieceWidth();
    // Grab the right piece by its middle and let go 7 pixels from its place.
    const QPoint grab = CentreOf(right);
    Drag(grab, grab + QPoint(100 + w - 400 + 7, 100 - 400 - 5));
    EXPECT_EQ(left.FGroup, right.FGroup);
    EXPECT_EQ(puzzle().Table().Count(), 29);
    EXPECT_EQ(events, (std::vector<std::string>{"join"}));
    // The pieces lie on one grid, fixed by the left piece.
    right.FGroup->UpdatePiecePositions();
    EXPECT_EQ(left.FX, 100);
    EXPECT_EQ(right.FY, left.FY);
}

TEST_F(Mouse, AClickCarriesAndARightClickPutsDownByTheSamePoint) {
    ClearArea(700);
    TPiece& piece = PieceAt(3, 2);
    PlaceCell(piece, 200, 200);
    const QPoint grab = CentreOf(piece) + QPoint(-10, 5);
    Press(grab);
    Move(grab + QPoint(1, 1)); // less than 2 pixels: still a click
    Release(grab + QPoint(1, 1));
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Carried());
    EXPECT_EQ(events, (std::vector<std::string>{"cursor -101"}));

    // Put down elsewhere: the clicked point of the piece lands there.
    const QPoint target{500, 300};
    Click(target, Qt::RightButton);
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Table());
    piece.FGroup->UpdatePiecePositions();
    EXPECT_EQ(CentreOf(piece) + QPoint(-10, 5), target);
    EXPECT_EQ(events.back(), "cursor -100");
}

TEST_F(Mouse, MovingTwoPixelsDropsButOneEachWayIsAClick) {
    ClearArea(700);
    struct Case {
        QPoint delta;
        bool carried;
    };
    for (const Case c : {Case{{1, 1}, true}, Case{{2, 0}, false}, Case{{0, -2}, false}}) {
        TPiece& piece = PieceAt(0, 0);
        PlaceCell(piece, 100, 100);
        const QPoint grab = CentreOf(piece);
        Press(grab);
        Move(grab + c.delta);
        Release(grab + c.delta);
        EXPECT_EQ(piece.FGroup->FContainer == &puzzle().Carried(), c.carried)
            << c.delta.x() << "," << c.delta.y();
        Click({50, 50}, Qt::RightButton);
    }
}

TEST_F(Mouse, ShiftPressRaisesButDoesNotDrag) {
    ClearArea(700);
    TPiece& piece = PieceAt(2, 2);
    PlaceCell(piece, 100, 100);
    const QPoint grab = CentreOf(piece);
    Press(grab, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(piece.FGroup->FLayer->Index(), board.Layers().Count() - 2);
    Move(grab + QPoint(50, 50), Qt::LeftButton, Qt::ShiftModifier);
    Release(grab + QPoint(50, 50));
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Carried());
}

TEST_F(Mouse, AClickBetweenTabsReachesWhatLiesBelow) {
    ClearArea(700);
    // Two pieces of one row, far apart, and a third under the first's corner
    // margin: the margin's transparent pixels let the click through.
    TPiece& upper = PieceAt(2, 2);
    TPiece& lower = PieceAt(4, 4);
    PlaceCell(lower, 200, 200);
    PlaceCell(upper, 200 + 30, 200 + 30);
    upper.FGroup->BringToFront();
    // The top-left corner of the upper image lies in its margin, outside any
    // tab: transparent.
    const TFloatRect r = upper.FGroup->FLayer->Location();
    const QPoint corner{static_cast<int>(r.Left) + 2, static_cast<int>(r.Top) + 2};
    EXPECT_EQ(board.Layers().FindLayerAtPos(corner.x(), corner.y()), lower.FGroup->FLayer);
    Click(corner);
    EXPECT_EQ(lower.FGroup->FContainer, &puzzle().Carried());
    EXPECT_EQ(upper.FGroup->FContainer, &puzzle().Table());
}

TEST_F(Mouse, ARubberBandInABoxSelectsOnlyThatBoxsVisibleGroups) {
    board.ArrangeBoxWindows(); // the box windows take the middle of the board
    TCollectionContainer& box = *puzzle().Container(0);
    box.SetVisible(true);
    const TRect client = Shown(board.WindowOf(box)).FClientRect;
    // Three pieces into the box's top-left area, one more on the table under
    // the band's path.
    TPiece& a = PieceAt(0, 0);
    TPiece& b = PieceAt(5, 4); // a corner: an edge piece
    TPiece& hiddenByFilter = PieceAt(2, 2); // a centre piece
    for (TPiece* p : {&a, &b, &hiddenByFilter}) {
        box.Add(p->FGroup, false);
    }
    PlaceCell(a, client.Left + 40, client.Top + 40);
    PlaceCell(b, client.Left + 200, client.Top + 40);
    PlaceCell(hiddenByFilter, client.Left + 120, client.Top + 40);
    TPiece& onTable = PieceAt(3, 3);
    PlaceCell(onTable, client.Left + 100, client.Top + 60);
    puzzle().BringBoxesToFront();
    board.SetPieceDisplay(pkEdge);
    events.clear();

    // From an empty spot of the client area far beyond it: the band stays in
    // the client area.
    const QPoint start{client.Right - 5, client.Bottom - 5};
    Press(start);
    Move({0, 0});
    const TRect band = RoundRect(board.SelectionLayer()->Location());
    EXPECT_EQ(band, (TRect{client.Left, client.Top, client.Right - 5, client.Bottom - 5}));
    Release({0, 0});
    EXPECT_EQ(a.FGroup->FContainer, &puzzle().Carried());
    EXPECT_EQ(b.FGroup->FContainer, &puzzle().Carried());
    EXPECT_EQ(hiddenByFilter.FGroup->FContainer, &box);
    EXPECT_EQ(onTable.FGroup->FContainer, &puzzle().Table());
    EXPECT_EQ(board.SelectionLayer(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"cursor -101"}));
}

TEST_F(Mouse, ARubberBandThatCatchesNothingCarriesNothing) {
    ClearArea(700);
    Press({10, 890});
    Move({60, 850});
    Release({60, 850});
    EXPECT_EQ(puzzle().Carried().Count(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(Mouse, AGroupDroppedOffTheBoardComesBack) {
    ClearArea(700);
    TPiece& piece = PieceAt(1, 3);
    PlaceCell(piece, 100, 100);
    const QPoint grab = CentreOf(piece);
    Press(grab);
    Move({-400, 300}); // the pointer is held at the board's edge
    Release({-400, 300});
    piece.FGroup->UpdatePiecePositions();
    EXPECT_EQ(CentreOf(piece).x(), 0);
}

TEST_F(Mouse, ARightClickWithNothingCarriedChangesNothing) {
    const auto before = RoundRect(puzzle().Table().Groups(0)->FLayer->Location());
    Click({300, 300}, Qt::RightButton);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(RoundRect(puzzle().Table().Groups(0)->FLayer->Location()), before);
}

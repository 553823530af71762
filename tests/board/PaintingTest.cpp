#include "BitmapMatch.h"
#include "BoardFixture.h"

#include <QApplication>

#include "board/ContainerLayer.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;
using jigsaws::testing::SameBitmap;

namespace {

class Painting : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        board.show();
        QApplication::processEvents();
    }

    // What the screen shows after the board repainted only what changed,
    // against a repaint of everything.
    void ExpectSameAsFullRepaint() {
        QApplication::processEvents();
        const TBitmap32 partial = board.Buffer();
        board.PaintBuffer(board.GetClientRect());
        const TBitmap32& full = board.Buffer();
        EXPECT_TRUE(SameBitmap(partial, full));
    }
};

} // namespace

TEST_F(Painting, DraggingRepaintsExactlyWhatChanged) {
    TPieceCollection& group = *puzzle().Table().Groups(3);
    group.BringToFront();
    const QPoint grab = CentreOf(*group.Pieces(0));
    Press(grab);
    for (int i = 1; i <= 5; ++i) {
        Move(grab + QPoint(i * 37, i * 23));
        ExpectSameAsFullRepaint();
    }
    Release(grab + QPoint(5 * 37, 5 * 23));
    ExpectSameAsFullRepaint();
}

TEST_F(Painting, BoxWindowsAndTheMagnifierRepaintExactly) {
    TCollectionContainer& box = *puzzle().Container(4);
    box.FLayer->SetLocation({300, 200, 700, 600});
    box.Add(puzzle().Table().Groups(0), false);
    box.SetVisible(true);
    box.UpdateOverflow();
    ExpectSameAsFullRepaint();
    board.SetMgnPow(mpTimes2);
    Move({400, 300}, Qt::NoButton);
    ExpectSameAsFullRepaint();
    // A window drag by its title bar, then its close button.
    Press({500, 205});
    Move({560, 260});
    ExpectSameAsFullRepaint();
    Release({560, 260});
    ExpectSameAsFullRepaint();
    box.SetVisible(false);
    ExpectSameAsFullRepaint();
}

TEST_F(Painting, AClosedBoxPaintsNothing) {
    TCollectionContainer& box = *puzzle().Container(4);
    ClearArea(800);
    box.FLayer->SetLocation({100, 100, 400, 400});
    box.Add(puzzle().Table().Groups(0), false);
    box.SetColor(0x0000FF); // red
    board.PaintBuffer(board.GetClientRect());
    // White table, and the picture area (600 x 500 in the middle) lies to the
    // right of the window: the window's place shows the plain table.
    EXPECT_EQ(board.Buffer().Pixel(150, 250), 0xFFFFFFFFu);
}

TEST_F(Painting, SelectedGroupsShowTranslucent) {
    ClearArea(800);
    TPieceCollection& group = GroupAt(2, 2);
    PlaceCell(*group.Pieces(0), 100, 100);
    board.PaintBuffer(board.GetClientRect());
    const QPoint c = CentreOf(*group.Pieces(0));
    const TColor32 opaque = board.Buffer().Pixel(c.x(), c.y());
    group.SetSelected(true);
    board.PaintBuffer(board.GetClientRect());
    const TColor32 selected = board.Buffer().Pixel(c.x(), c.y());
    EXPECT_NE(opaque, selected);
    // 96 of 255 over white: every channel moves towards white.
    EXPECT_GE(RedComponent(selected), RedComponent(opaque));
    EXPECT_GE(GreenComponent(selected), GreenComponent(opaque));
}

TEST_F(Painting, GroupsInABoxShowInTheirStackingOrder) {
    TCollectionContainer& box = *puzzle().Container(4);
    ClearArea(800);
    box.FLayer->SetLocation({100, 100, 500, 500});
    box.SetVisible(true);
    TPiece& lower = PieceAt(0, 0);
    TPiece& upper = PieceAt(2, 2);
    const QPoint seen = {200 + puzzle().FPieceWidth / 2, 200 + puzzle().FPieceHeight / 2};
    const auto shown = [&] {
        board.PaintBuffer(board.GetClientRect());
        return board.Buffer().Pixel(seen.x(), seen.y());
    };
    box.Add(lower.FGroup, false);
    PlaceCell(lower, 200, 200);
    const TColor32 lowerAlone = shown();
    box.Add(upper.FGroup, false);
    PlaceCell(upper, 200, 200);
    const TColor32 upperOnTop = shown();
    ASSERT_NE(upperOnTop, lowerAlone);
    // Raising the box's first group changes the stacking, not the box's list.
    lower.FGroup->BringToFront();
    EXPECT_EQ(shown(), lowerAlone);
    upper.FGroup->BringToFront();
    EXPECT_EQ(shown(), upperOnTop);
}

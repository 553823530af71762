#include "BitmapMatch.h"
#include "BoardFixture.h"

#include <QApplication>
#include <QPaintEvent>

#include "board/BoardImages.h"
#include "board/ContainerLayer.h"
#include "drawing/BoardPainting.h"
#include "platform/ViewTarget.h"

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
        const TBitmap32 partial = board.Screen();
        board.PaintBuffer(board.GetClientRect());
        const TBitmap32& full = board.Screen();
        EXPECT_TRUE(SameBitmap(partial, full));
    }
};

// The board painted the plain way, every layer whole from the bottom up: the
// table (the buffer painted with every layer hidden), each layer over it, the
// layers once more within the magnifier window and the window over them.
TBitmap32 PaintedLayerByLayer(TG32_CustomPuzzle& board) {
    TLayerCollection& layers = board.Layers();
    std::vector<bool> shown;
    for (int i = 0; i < layers.Count(); ++i) {
        shown.push_back(layers.Layer(i).Visible());
        layers.Layer(i).SetVisible(false);
    }
    board.PaintBuffer(board.GetClientRect());
    TBitmap32 plain = board.Screen();
    for (int i = 0; i < layers.Count(); ++i)
        layers.Layer(i).SetVisible(shown[static_cast<std::size_t>(i)]);
    const TPositionedLayer& magnifier = *board.MagnifierLayer();
    const auto paintBelowMagnifier = [&] {
        for (int i = 0; i < magnifier.Index(); ++i)
            if (layers.Layer(i).Visible())
                layers.Layer(i).Paint(TViewTarget{plain, 1.0, {}});
    };
    paintBelowMagnifier();
    if (magnifier.Visible()) {
        plain.SetClipRect(RoundRect(magnifier.Location()));
        paintBelowMagnifier();
        TBitmap32 hand = LoadBitmapResource(board.MgnPow() == mpTimes4 ? "HAND_X4" : "HAND_X2");
        hand.SetDrawMode(TDrawMode::dmBlend);
        PaintMagnifier(plain, board.MagnifierView(), hand);
        plain.ResetClipRect();
    }
    return plain;
}

} // namespace

// Nothing painted below an open box window or the magnifier window shows, so
// the board leaves it out; what it shows must stay what the layers painted
// whole one over the other show.
TEST_F(Painting, CoveredPartsLeftOutShowTheSameAsEveryLayerPaintedWhole) {
    struct TCase {
        const char* name;
        TMgnPow power;
        // Where the pointer rests: it decides what the magnifier shows.
        QPoint pointer;
    };
    // The magnifier's window is the bottom right corner, from (720, 540).
    const TCase cases[] = {
        {"no magnifier", mpNone, {300, 300}},
        {"the magnifier showing what lies outside it", mpTimes4, {300, 300}},
        {"the magnifier showing part of itself", mpTimes4, {700, 600}},
        {"the magnifier at twice over a box window", mpTimes2, {330, 260}},
    };
    // Three windows over each other and over the dealt pieces, one holding a
    // group and one reaching past the table's edge; a selected group lies
    // half over a window, raised above it.
    const TFloatRect windows[] = {{150, 120, 500, 460}, {380, 300, 760, 640}, {900, 40, 1250, 420}};
    for (int id = 0; id < 3; ++id) {
        TCollectionContainer& box = *puzzle().Container(id);
        box.FLayer->SetLocation(windows[id]);
        box.SetVisible(true);
    }
    puzzle().Container(0)->Add(puzzle().Table().Groups(0), false);
    puzzle().Container(0)->UpdateOverflow();
    TPieceCollection& selected = *puzzle().Table().Groups(1);
    PlaceCell(*selected.Pieces(0), 360, 280);
    selected.SetSelected(true);
    selected.BringToFront();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        board.SetMgnPow(c.power);
        Move(c.pointer, Qt::NoButton);
        QApplication::processEvents();
        const TBitmap32 plain = PaintedLayerByLayer(board);
        board.PaintBuffer(board.GetClientRect());
        EXPECT_TRUE(SameBitmap(board.Screen(), plain));
        ExpectSameAsFullRepaint();
    }
}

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

// What the widget was asked to paint again, as its next paint receives it.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion Region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A few moved groups ask for their own places only; a rebuilt game's
// thousands of scattered layers would make Qt join each place into one
// region, at a cost that grows with every place already in it, so past a few
// dozen places in one turn the whole board is asked for at once.
TEST_F(Painting, ManyChangedPlacesAskForTheWholeBoardOnce) {
    board.NewPuzzle(TGridSize{12, 10}, &picture);
    struct TCase {
        int moved;
        bool whole;
    };
    for (const TCase c : {TCase{3, false}, TCase{40, false}, TCase{100, true}, TCase{120, true}}) {
        SCOPED_TRACE(c.moved);
        QApplication::processEvents();
        const PaintedRegion painted(board);
        for (int i = 0; i < c.moved; ++i) {
            TPieceCollection& group = *puzzle().Table().Groups(i);
            const TFloatRect r = group.FLayer->Location();
            group.FLayer->SetLocation({r.Left + 3, r.Top + 2, r.Right + 3, r.Bottom + 2});
        }
        QApplication::processEvents();
        ASSERT_FALSE(painted.Region.isEmpty());
        EXPECT_EQ(painted.Region == QRegion(board.rect()), c.whole);
        ExpectSameAsFullRepaint();
    }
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
    EXPECT_EQ(board.Screen().Pixel(150, 250), 0xFFFFFFFFu);
}

TEST_F(Painting, SelectedGroupsShowTranslucent) {
    ClearArea(800);
    TPieceCollection& group = GroupAt(2, 2);
    PlaceCell(*group.Pieces(0), 100, 100);
    board.PaintBuffer(board.GetClientRect());
    const QPoint c = CentreOf(*group.Pieces(0));
    const TColor32 opaque = board.Screen().Pixel(c.x(), c.y());
    group.SetSelected(true);
    board.PaintBuffer(board.GetClientRect());
    const TColor32 selected = board.Screen().Pixel(c.x(), c.y());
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
    const QPoint seen = {200 + puzzle().PieceWidth() / 2, 200 + puzzle().PieceHeight() / 2};
    const auto shown = [&] {
        board.PaintBuffer(board.GetClientRect());
        return board.Screen().Pixel(seen.x(), seen.y());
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

#include "BitmapMatch.h"
#include "BoardFixture.h"
#include "TempDir.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <vector>

#include "board/BoardImages.h"
#include "board/BoardView.h"
#include "board/CollectionLayer.h"
#include "board/ContainerLayer.h"
#include "drawing/BoardPainting.h"
#include "model/TableSize.h"
#include "platform/ViewTarget.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;
using jigsaws::testing::ButtonsShown;
using jigsaws::testing::Shown;
using jigsaws::testing::TBoxButtonShown;
using jigsaws::testing::SameBitmap;
using jigsaws::testing::TTempDir;

TEST(BoardView, MapsTablePointsToTheControlAndBack) {
    TBoardView view;
    EXPECT_TRUE(view.IsOneToOne());
    view.Fit(2000, 1500, 1200, 900);
    EXPECT_DOUBLE_EQ(view.Zoom(), 0.6);
    EXPECT_EQ(view.Offset(), (TFloatPoint{0, 0}));
    const TFloatPoint c = view.TableToControl(TFloatPoint{1000, 500});
    EXPECT_FLOAT_EQ(c.X, 600);
    EXPECT_FLOAT_EQ(c.Y, 300);
    const TFloatPoint t = view.ControlToTable(c);
    EXPECT_FLOAT_EQ(t.X, 1000);
    EXPECT_FLOAT_EQ(t.Y, 500);
    // Whole pixels that show a table area, and the table under them.
    EXPECT_EQ(view.TableAreaToControl({10, 10, 20, 20}), (TRect{6, 6, 12, 12}));
    EXPECT_EQ(view.ControlAreaToTable({6, 6, 12, 12}), (TRect{10, 10, 20, 20}));
}

TEST(BoardView, ZoomsAboutAPointWithinItsLimitsAndKeepsTheTableInSight) {
    TBoardView view;
    view.Fit(2000, 1500, 1200, 900);
    const TFloatPoint at{300, 200};
    const TFloatPoint under = view.ControlToTable(at);
    view.ZoomAbout(2, at, 2000, 1500, 1200, 900);
    EXPECT_DOUBLE_EQ(view.Zoom(), 1.2);
    const TFloatPoint still = view.ControlToTable(at);
    EXPECT_NEAR(still.X, under.X, 1);
    EXPECT_NEAR(still.Y, under.Y, 1);
    // Never smaller than the whole table, never beyond the limit.
    view.ZoomAbout(0.01, at, 2000, 1500, 1200, 900);
    EXPECT_DOUBLE_EQ(view.Zoom(), 0.6);
    view.ZoomAbout(100, at, 2000, 1500, 1200, 900);
    EXPECT_DOUBLE_EQ(view.Zoom(), TBoardView::MaxZoom);
    // Scrolling stops at the table's edges.
    view.ScrollBy(1e6f, 1e6f, 2000, 1500, 1200, 900);
    EXPECT_EQ(view.Offset(), (TFloatPoint{0, 0}));
    view.ScrollBy(-1e6f, -1e6f, 2000, 1500, 1200, 900);
    EXPECT_EQ(view.Offset(), (TFloatPoint{1200 - 8000, 900 - 6000}));
    // A table narrower than the view is centred.
    view.Fit(1000, 1800, 1200, 900);
    EXPECT_DOUBLE_EQ(view.Zoom(), 0.5);
    EXPECT_EQ(view.Offset(), (TFloatPoint{350, 0}));
}

TEST(TableSize, APictureWithoutRoomGetsATableOfTheControlsProportions) {
    struct Case {
        TTableSize control;
        int pictureWidth, pictureHeight;
        TTableSize table;
    };
    const Case cases[] = {
        {{1200, 900}, 600, 500, {1200, 900}},    // room to spare: the control itself
        {{1200, 900}, 1080, 810, {1200, 900}},   // a tenth free: still room
        {{1366, 650}, 1000, 750, {2102, 1000}},  // too tall: three quarters of the height
        {{1200, 900}, 1500, 1000, {2000, 1500}}, // too wide: three quarters of the width
    };
    for (const Case& c : cases) {
        const TTableSize t = BaseTableSize(c.control, c.pictureWidth, c.pictureHeight);
        EXPECT_EQ(t, c.table) << c.pictureWidth << " x " << c.pictureHeight;
        EXPECT_LE(c.pictureWidth, t.Width);
        EXPECT_LE(c.pictureHeight, t.Height);
    }
    // Grown to hold what lies on it, within its limit.
    EXPECT_EQ(TableToHold({1200, 900}, {1500, 100}), (TTableSize{1500, 900}));
    EXPECT_EQ(TableToHold({1200, 900}, {1 << 30, 1 << 30}),
              (TTableSize{1200 * MaxTableGrowth, 900 * MaxTableGrowth}));
}

namespace {

// A board whose table is larger than the control: a picture wider than the
// 1200 x 900 board gives a 2000 x 1500 table, shown whole at zoom 0.6.
class View : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        picture = jigsaws::testing::TestPicture(1500, 1000);
        board.NewPuzzle(dfEasy, &picture);
        events.clear();
    }

    // A drag between two control points, as a hand makes it.
    void DragOnScreen(QPointF from, QPointF to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            Send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Every group on the table lies wholly on it.
    void ExpectNothingStranded() {
        const TRect table = board.GetClientRect();
        for (const auto& g : puzzle().Table().FGroups) {
            const TRect r = RoundRect(g->FLayer->Location());
            EXPECT_LE(r.Right, table.Right);
            EXPECT_LE(r.Bottom, table.Bottom);
        }
        EXPECT_TRUE(board.ShowsWholeTable());
        const double fit = TBoardView::FitZoom(table.Width(), table.Height(), board.width(),
                                               board.height());
        EXPECT_DOUBLE_EQ(board.View().Zoom(), fit);
    }
};

} // namespace

TEST_F(View, ANewGameWithALargePictureShowsItsWholeTable) {
    EXPECT_EQ(board.TableSize(), (TTableSize{2000, 1500}));
    EXPECT_DOUBLE_EQ(board.View().Zoom(), 0.6);
    ExpectNothingStranded();
    // The picture's place lies in the middle of the table.
    board.PaintBuffer(board.GetClientRect());
    const TBitmap32& table = board.Screen();
    EXPECT_NE(table.Pixel(251, 251), table.Pixel(249, 249));
}

// From any zoom, actual size shows a table pixel on a screen pixel, the
// table point under the pointer staying there.
TEST_F(View, ActualSizeIsOneToOneAboutThePointer) {
    for (const int stepsIn : {0, 1, 4, 9}) {
        board.ZoomToFit();
        for (int i = 0; i < stepsIn; ++i)
            board.ZoomIn();
        const QPointF at(700, 250);
        const TPoint under = board.ControlToTable(at);
        board.ZoomToActualSize(at);
        EXPECT_EQ(board.View().Scale(), 1.0) << stepsIn;
        const TPoint still = board.ControlToTable(at);
        EXPECT_NEAR(still.X, under.X, 1) << stepsIn;
        EXPECT_NEAR(still.Y, under.Y, 1) << stepsIn;
        EXPECT_FALSE(board.ShowsWholeTable());
    }
}

TEST_F(View, ADragJoinsByTablePixelsAtEveryZoom) {
    for (const double zoom : {0.6, 2.0}) {
        for (const int distance : {20, 21}) {
            SCOPED_TRACE(::testing::Message() << "zoom " << zoom << ", " << distance << " px");
            board.NewPuzzle(dfEasy, &picture);
            if (zoom != board.View().Zoom())
                board.ZoomAt(zoom / board.View().Zoom(), QPointF(0, 0));
            ASSERT_DOUBLE_EQ(board.View().Zoom(), zoom);
            // Out of the way of the two pieces.
            int n = 0;
            for (const auto& g : puzzle().Table().FGroups)
                PlaceCell(*g->Pieces(0), 1000 + (n % 3) * 250, 10 + (n / 3) * 100), ++n;
            TPiece& left = PieceAt(0, 0);
            TPiece& right = PieceAt(1, 0);
            PlaceCell(right, 300, 200);
            PlaceCell(left, 300 - puzzle().PieceWidth(), 200);
            const QPointF grab = OnScreen(CentreOf(left));
            DragOnScreen(grab, grab - QPointF(distance * zoom, 0));
            left.FGroup->UpdatePiecePositions();
            EXPECT_EQ(left.FGroup == right.FGroup, distance == 20);
            if (distance == 21) {
                EXPECT_EQ(left.FX, 300 - puzzle().PieceWidth() - distance);
            }
        }
    }
}

TEST_F(View, SortingPastTheFootGrowsTheTable) {
    picture = jigsaws::testing::TestPicture(600, 500);
    board.resize(700, 560);
    board.NewPuzzle(dfHarder, &picture);
    EXPECT_EQ(board.TableSize(), (TTableSize{700, 560}));
    board.SortTable();
    EXPECT_GT(board.TableSize().Height, 560);
    ExpectNothingStranded();
}

TEST_F(View, AGroupLeftPastTheEdgeByAResizeGrowsTheTable) {
    board.show();
    TPieceCollection& group = GroupAt(2, 2);
    PlaceCell(*group.Pieces(0), 1900, 1400);
    board.resize(800, 600);
    EXPECT_GE(board.TableSize().Width, RoundRect(group.FLayer->Location()).Right);
    ExpectNothingStranded();
    // Zoomed in, a resize still shows the whole table again.
    board.ZoomIn();
    EXPECT_FALSE(board.ShowsWholeTable());
    board.resize(900, 700);
    ExpectNothingStranded();
    // And so does a new game.
    board.ZoomIn();
    board.NewPuzzle(dfEasy, &picture);
    ExpectNothingStranded();
}

TEST_F(View, AGameSavedOnALargerScreenLoadsWithEveryGroupInSight) {
    const TTempDir dir;
    const auto file = dir.File("large.pcp");
    PlaceCell(PieceAt(3, 3), 1950, 1350);
    board.SaveToFile(file);
    board.resize(640, 480);
    board.NewPuzzle(dfEasy, &picture);
    board.LoadFromFile(file, &picture);
    EXPECT_GE(board.TableSize().Width, 1950 + puzzle().PieceWidth());
    ExpectNothingStranded();
}

TEST_F(View, AZoomedRepaintOfWhatChangedEqualsAFullOne) {
    board.show();
    for (const double zoom : {0.6, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        board.ZoomToFit();
        if (zoom != board.View().Zoom())
            board.ZoomAt(zoom / board.View().Zoom(), QPointF(300, 200));
        board.PaintScreen();
        QApplication::processEvents();
        TPieceCollection& group = *puzzle().Table().Groups(3);
        PlaceCell(*group.Pieces(0), 400, 300);
        group.BringToFront();
        const QPointF grab = OnScreen(CentreOf(*group.Pieces(0)));
        Send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i) {
            Send(QEvent::MouseMove, grab + QPointF(i * 23.3, i * 11.7), Qt::NoButton,
                   Qt::LeftButton);
            QApplication::processEvents();
            const TBitmap32 partial = board.Screen();
            board.PaintScreen();
            EXPECT_TRUE(SameBitmap(partial, board.Screen()));
        }
        Send(QEvent::MouseButtonRelease, grab + QPointF(4 * 23.3, 4 * 11.7), Qt::LeftButton,
               Qt::NoButton);
    }
}

TEST_F(View, ABoxWindowKeepsItsBarsAndButtonsInSight) {
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({200, 200, 600, 500});
    box.SetVisible(true);
    for (const double zoom : {0.6, 2.0}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        board.ZoomToFit();
        if (zoom != board.View().Zoom())
            board.ZoomAt(zoom / board.View().Zoom(), OnScreen({400, 350}));
        const TRect seen = board.VisibleTable();
        // Thrown far past the right and bottom edges by the title bar.
        const TFloatRect start = box.FLayer->Location();
        const QPointF bar = OnScreen({start.Left + 50, start.Top + 5});
        DragOnScreen(bar, bar + QPointF(5000, 5000));
        TRect r = RoundRect(box.FLayer->Location());
        EXPECT_EQ(r.Width(), 400);
        EXPECT_LE(r.Right, seen.Right);
        EXPECT_LE(r.Bottom, seen.Bottom);
        // And up and left by the same way.
        const QPointF back = OnScreen({r.Left + 50.0, r.Top + 5.0});
        DragOnScreen(back, back - QPointF(9000, 9000));
        r = RoundRect(box.FLayer->Location());
        EXPECT_GE(r.Left, seen.Left);
        EXPECT_GE(r.Top, seen.Top);
        // Its grip dragged past the corner: the window grows only to the edge.
        const QPointF grip = OnScreen({r.Right - 3.0, r.Bottom - 3.0});
        DragOnScreen(grip, grip + QPointF(9000, 9000));
        r = RoundRect(box.FLayer->Location());
        EXPECT_LE(r.Right, seen.Right + 1);
        EXPECT_LE(r.Bottom, seen.Bottom + 1);
        EXPECT_GT(r.Width(), 400);
        box.FLayer->SetLocation({200, 200, 600, 500});
    }
}

TEST_F(View, ABoxWindowPastTheEdgeOfASmallerTableComesBackWithItsGroups) {
    board.show();
    picture = jigsaws::testing::TestPicture(300, 200);
    board.NewPuzzle(dfEasy, &picture);
    for (const auto& g : puzzle().Table().FGroups)
        PlaceCell(*g->Pieces(0), 10, 10);
    TCollectionContainer& box = *puzzle().Container(5);
    box.FLayer->SetLocation({750, 500, 1150, 850});
    TPieceCollection& group = GroupAt(1, 1);
    box.Add(&group, false);
    const TRect client = Shown(board.WindowOf(box)).FClientRect;
    PlaceCell(*group.Pieces(0), client.Left + 40, client.Top + 40);

    board.resize(700, 500);
    EXPECT_EQ(board.TableSize(), (TTableSize{700, 500}));
    const TRect r = RoundRect(box.FLayer->Location());
    EXPECT_EQ(r.Width(), 400);
    EXPECT_LE(r.Right, 700);
    EXPECT_LE(r.Bottom, 500);
    const TRect moved = Shown(board.WindowOf(box)).FClientRect;
    EXPECT_EQ(group.Pieces(0)->FX, moved.Left + 40);
    EXPECT_EQ(group.Pieces(0)->FY, moved.Top + 40);
}

TEST_F(View, TheMagnifierSitsInTheCornerOfWhatTheScreenShowsAndFollowsThePointer) {
    board.show();
    board.ZoomAt(2.0 / board.View().Zoom(), QPointF(600, 450));
    board.SetMgnPow(mpTimes2);
    const QPointF pointer(300, 300);
    Send(QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
    const TRect seen = board.VisibleTable();
    const TRect window = RoundRect(board.MagnifierLayer()->Location());
    // Bottom right of the view, two fifths of it each way.
    EXPECT_EQ(window.Right, seen.Right);
    EXPECT_EQ(window.Bottom, seen.Bottom);
    EXPECT_EQ(window.Width(), 2 * seen.Width() / 5);
    const TPoint at = board.ControlToTable(pointer);
    const TMagnifierView view = board.MagnifierView();
    EXPECT_EQ(view.Pointer, at);
    EXPECT_LE(view.SourceRect.Left, at.X);
    EXPECT_GE(view.SourceRect.Right, at.X);
    EXPECT_NEAR(view.SourceRect.Right - view.SourceRect.Left, seen.Width() / 5.0, 1);
    // What changes under the window repaints it exactly.
    QApplication::processEvents();
    Send(QEvent::MouseMove, pointer + QPointF(7, 5), Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    const TBitmap32 partial = board.Screen();
    board.PaintScreen();
    EXPECT_TRUE(SameBitmap(partial, board.Screen()));
}

TEST_F(View, ABoxWindowsButtonsWorkAtTheFitZoom) {
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 0.6);
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({200, 200, 600, 500});
    box.SetVisible(true);
    // The close button, bottom right, as the screen shows it.
    const TRect r = RoundRect(box.FLayer->Location());
    const QPointF close = OnScreen({r.Right - 1 - 16 - 5.0, r.Bottom - 1 - 10.0});
    Send(QEvent::MouseMove, close, Qt::NoButton, Qt::NoButton);
    Send(QEvent::MouseButtonPress, close, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, close, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(box.IsVisible());
}

TEST_F(View, AGroupDroppedOverTheEdgeLeavesTheViewAsItIs) {
    board.show();
    const TBoardView before = board.View();
    TPiece& piece = PieceAt(2, 2);
    PlaceCell(piece, 2000 - puzzle().PieceWidth() - 5, 600);
    // Dragged right until it sticks out past the edge by a third of itself.
    const QPointF grab = OnScreen(CentreOf(piece));
    DragOnScreen(grab, grab + QPointF(puzzle().PieceWidth() / 3.0 * 0.6, 0));
    EXPECT_GT(RoundRect(piece.FGroup->FLayer->Location()).Right, 2000);
    EXPECT_EQ(board.TableSize(), (TTableSize{2000, 1500}));
    EXPECT_TRUE(board.View() == before);
}

// Away from one to one the board keeps only the groups' coverage at table
// resolution: a hit must still fall on a piece's body and through the
// transparent corners of its image, for single pieces and joined groups.
TEST_F(View, AHitFallsOnAPiecesBodyAndThroughItsCornersAtEveryZoom) {
    for (const double zoom : {0.6, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        board.NewPuzzle(dfEasy, &picture);
        if (zoom != board.View().Zoom())
            board.ZoomAt(zoom / board.View().Zoom(), QPointF(0, 0));
        ASSERT_FALSE(board.View().IsOneToOne());
        TPiece& single = PieceAt(3, 2);
        TPiece& left = PieceAt(0, 0);
        TPiece& right = PieceAt(1, 0);
        PlaceCell(single, 700, 500);
        PlaceCell(right, 300, 200);
        PlaceCell(left, 300 - puzzle().PieceWidth(), 200);
        right.FGroup->MergeGroup(left.FGroup);
        ASSERT_EQ(left.FGroup, right.FGroup);
        for (TPiece* piece : {&single, &left}) {
            auto& layer = Shown(board.LayerOf(*piece->FGroup));
            const TRect image = RoundRect(layer.Location());
            EXPECT_TRUE(layer.HitTest(CentreOf(*piece).x(), CentreOf(*piece).y()));
            EXPECT_TRUE(layer.HitTest(CentreOf(right).x(), CentreOf(right).y()) ==
                        (piece == &left));
            for (const TPoint corner : {TPoint{image.Left + 1, image.Top + 1},
                                        TPoint{image.Right - 2, image.Top + 1},
                                        TPoint{image.Left + 1, image.Bottom - 2},
                                        TPoint{image.Right - 2, image.Bottom - 2}})
                EXPECT_FALSE(layer.HitTest(corner.X, corner.Y)) << corner.X << "," << corner.Y;
        }
        // Hit tests needed no images at table resolution.
        EXPECT_TRUE(board.PieceStrip().Empty());
    }
}

// The images and the buffer at table resolution are dropped when the view
// leaves one to one, the device-pixel screen when it comes back; the images
// are cut again then, to the same pixels.
TEST_F(View, BuffersAndImagesAreKeptOnlyForTheViewThatPaintsThem) {
    TPiece& left = PieceAt(0, 0);
    PieceAt(1, 0).FGroup->MergeGroup(left.FGroup);
    auto& joined = Shown(board.LayerOf(*left.FGroup));
    EXPECT_TRUE(board.PieceStrip().Empty());

    board.ZoomAt(1 / board.View().Zoom(), QPointF(0, 0));
    ASSERT_TRUE(board.View().IsOneToOne());
    board.PaintBuffer(board.GetClientRect());
    const TBitmap32 first = board.Screen();
    EXPECT_FALSE(board.PieceStrip().Empty());
    EXPECT_FALSE(joined.FBitmap.Empty());

    board.ZoomOut();
    EXPECT_TRUE(board.PieceStrip().Empty());
    EXPECT_TRUE(joined.FBitmap.Empty());
    EXPECT_TRUE(board.Screen().Empty());
    board.PaintScreen();
    EXPECT_FALSE(board.Screen().Empty());

    board.ZoomAt(1 / board.View().Zoom(), QPointF(0, 0));
    ASSERT_TRUE(board.View().IsOneToOne());
    EXPECT_TRUE(board.Screen().Empty());
    board.PaintBuffer(board.GetClientRect());
    EXPECT_TRUE(SameBitmap(first, board.Screen()));
}

// Through a view, a box window moved by its bar shows its groups moving with
// it from their own cuts, and builds no picture at table resolution for it.
TEST_F(View, ABoxWindowMovedAwayFromOneToOneCarriesItsGroupsOnScreen) {
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 0.6);
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({200, 200, 700, 600});
    box.SetVisible(true);
    const TRect client = Shown(board.WindowOf(box)).FClientRect;
    TPiece& piece = PieceAt(2, 2);
    box.Add(piece.FGroup, false);
    PlaceCell(piece, client.Left + 150, client.Top + 120);
    board.PaintScreen();
    const TPoint centre{CentreOf(piece).x(), CentreOf(piece).y()};
    // 50 table pixels are 30 screen pixels at this zoom.
    const auto onScreen = [&](TPoint p) {
        const QPointF c = OnScreen(QPointF(p.X, p.Y));
        return TPoint{static_cast<int>(c.x()), static_cast<int>(c.y())};
    };
    std::vector<TColor32> before;
    for (int d = -6; d <= 6; d += 3)
        before.push_back(board.Screen().Pixel(onScreen(centre).X + d, onScreen(centre).Y + d));

    const QPointF bar = OnScreen({client.Left + 60.0, client.Top - 8.0});
    Send(QEvent::MouseButtonPress, bar, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, bar + QPointF(30, 30), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(RoundRect(box.FLayer->Location()).Left, 250);
    board.PaintScreen();
    const TPoint moved = onScreen({centre.X + 50, centre.Y + 50});
    std::vector<TColor32> after;
    for (int d = -6; d <= 6; d += 3)
        after.push_back(board.Screen().Pixel(moved.X + d, moved.Y + d));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(board.PieceStrip().Empty());
    Send(QEvent::MouseButtonRelease, bar + QPointF(30, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(piece.FX, client.Left + 150 + 50);
}

// At the fit zoom a box window's bars, buttons and title are as large on the
// screen as at 100 %, its buttons drawn sharp from their own glyphs and hit
// where they show; from zoom one up they grow with the view as before.
TEST_F(View, ABoxWindowsBarsAndButtonsNeverShrinkBelowTheirSizeAtZoomOne) {
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({200, 200, 700, 600});
    box.SetVisible(true);
    TContainerLayer& window = *board.WindowOf(box);
    board.ZoomAt(1 / board.View().Zoom(), QPointF(0, 0));
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 1.0);
    const TBoxLayout atOne = window.Layout();
    board.ZoomAt(2, QPointF(0, 0));
    EXPECT_EQ(window.Layout().Sort, atOne.Sort);
    EXPECT_EQ(window.Layout().Client, atOne.Client);

    board.ZoomToFit();
    const double zoom = board.View().Zoom();
    ASSERT_DOUBLE_EQ(zoom, 0.6);
    const TBoxLayout layout = window.Layout();
    // The model's client area is what the bars leave of the window.
    EXPECT_EQ(window.FClientRect, layout.Client);
    const auto onScreen = [zoom](int length) { return length * zoom; };
    EXPECT_GE(onScreen(layout.TitleBar.Height()), atOne.TitleBar.Height() - 0.5);
    EXPECT_GE(onScreen(layout.BottomBar.Height()), atOne.BottomBar.Height() - 0.5);
    const TBoxButtonImages& glyphs = BoxButtons();
    board.PaintScreen();
    const TBitmap32& screen = board.Screen();
    const double ratio = board.View().DevicePixelRatio();
    for (const TBoxButtonShown& button : ButtonsShown(layout, glyphs)) {
        SCOPED_TRACE(::testing::Message() << "zone " << static_cast<int>(button.Zone));
        const TRect& r = button.Rect;
        EXPECT_NEAR(onScreen(r.Width()), BoxButtonWidth(), 1);
        EXPECT_NEAR(onScreen(r.Height()), BoxButtonHeight(), 1);
        const QPointF middle = OnScreen({r.Left + r.Width() / 2.0, r.Top + r.Height() / 2.0});
        const TPoint at = board.ControlToTable(middle);
        EXPECT_EQ(window.GetZone(at.X, at.Y), button.Zone);
        if (ratio != 1.0)
            continue;
        const TFloatPoint corner = board.View().TableToDevice(
            TFloatPoint{static_cast<float>(r.Left), static_cast<float>(r.Top)});
        int differing = 0;
        for (int y = 0; y < button.Glyph.Height(); ++y)
            for (int x = 0; x < button.Glyph.Width() / 3; ++x)
                differing += screen.Pixel(std::lround(corner.X) + x, std::lround(corner.Y) + y) !=
                             (button.Glyph.Pixel(x, y) | 0xFF000000);
        EXPECT_EQ(differing, 0);
    }
}

// Away from one to one the magnifier is no enlargement of the screen: it
// shows the table and the layers painted at its own scale, from the
// picture's own pixels, as sharp as a view at that zoom would be.
TEST_F(View, TheMagnifierAtTheFitZoomShowsTheLayersPaintedAtItsScale) {
    board.show();
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 0.6);
    if (board.View().DevicePixelRatio() != 1.0)
        GTEST_SKIP() << "measured on a screen of ordinary density";
    // A box window among the pieces, so that its bars are magnified too.
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({300, 300, 900, 800});
    box.SetVisible(true);
    for (const TMgnPow power : {mpTimes2, mpTimes4}) {
        SCOPED_TRACE(::testing::Message() << "power " << static_cast<int>(power));
        board.SetMgnPow(power);
        const QPointF pointer = OnScreen({320, 310});
        Send(QEvent::MouseMove, pointer, Qt::NoButton, Qt::NoButton);
        board.PaintScreen();
        const TMagnifierView view = board.MagnifierView();
        const double scale = board.View().Scale() * view.Power;
        // The table and every layer below the magnifier, one over the other,
        // at the magnified scale, the source's corner at the window's.
        const TRect device = board.View().TableAreaToControl(RoundRect(view.Window));
        TBitmap32 plain(device.Width(), device.Height());
        const TViewTarget target{plain, scale,
                                 {static_cast<float>(-view.SourceRect.Left * scale),
                                  static_cast<float>(-view.SourceRect.Top * scale)}};
        PaintBackground(plain, board.Color(), target.Rect({250, 250, 1750, 1250}));
        TLayerCollection& layers = board.Layers();
        for (int i = 0; i < board.MagnifierLayer()->Index(); ++i)
            if (layers.Layer(i).Visible())
                layers.Layer(i).Paint(target);
        // Inside the frame and its rings, above and left of the hand.
        const TBitmap32& screen = board.Screen();
        int differing = 0;
        int compared = 0;
        for (int y = 12; y < plain.Height() / 2 - 8; ++y)
            for (int x = 12; x < plain.Width() / 2 - 12; ++x) {
                ++compared;
                differing += (screen.Pixel(device.Left + x, device.Top + y) | 0xFF000000) !=
                             (plain.Pixel(x, y) | 0xFF000000);
            }
        ASSERT_GT(compared, 10000);
        EXPECT_EQ(differing, 0);
    }
}

// The view over a table larger than the board: its keys, its scroll bars and
// the steady zoom of the wheel.
TEST_F(View, ArrowsAndPagesScrollAndHomeFits) {
    board.show();
    ASSERT_TRUE(board.ShowsWholeTable());
    // Nothing to scroll to while the whole table is in sight.
    const TBoardView fitted = board.View();
    QTest::keyClick(&board, Qt::Key_Right);
    EXPECT_EQ(board.View(), fitted);

    board.ZoomAt(2, QPointF(600, 450));
    const TFloatPoint start = board.View().Offset();
    const auto step = static_cast<float>(board.ScrollStep());
    QTest::keyClick(&board, Qt::Key_Right);
    EXPECT_EQ(board.View().Offset(), (TFloatPoint{start.X - step, start.Y}));
    QTest::keyClick(&board, Qt::Key_Down);
    EXPECT_EQ(board.View().Offset(), (TFloatPoint{start.X - step, start.Y - step}));
    QTest::keyClick(&board, Qt::Key_PageUp);
    // A page up from a step down stops at the table's top.
    EXPECT_EQ(board.View().Offset().Y, 0);
    QTest::keyClick(&board, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_LT(board.View().Offset().X, start.X - step - 900 * 0.5f);
    QTest::keyClick(&board, Qt::Key_Home);
    EXPECT_TRUE(board.ShowsWholeTable());
    EXPECT_EQ(board.View(), fitted);
}

TEST_F(View, ScrollBarsShowWhileZoomedInAndMoveTheView) {
    board.show();
    EXPECT_FALSE(board.ScrollBars().Horizontal().isVisibleTo(&board));
    EXPECT_FALSE(board.ScrollBars().Vertical().isVisibleTo(&board));
    board.ZoomAt(2, QPointF(600, 450));
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 1.2);
    ASSERT_TRUE(board.ScrollBars().Horizontal().isVisibleTo(&board));
    ASSERT_TRUE(board.ScrollBars().Vertical().isVisibleTo(&board));
    // They follow the view: the part of the table in sight, in control pixels.
    EXPECT_EQ(board.ScrollBars().Horizontal().maximum(), 2000 * 1.2 - 1200);
    EXPECT_EQ(board.ScrollBars().Vertical().maximum(), 1500 * 1.2 - 900);
    EXPECT_EQ(board.ScrollBars().Horizontal().value(), -board.View().Offset().X);
    EXPECT_EQ(board.ScrollBars().Vertical().value(), -board.View().Offset().Y);
    EXPECT_EQ(board.ScrollBars().Horizontal().pageStep(), board.width());
    // Thin, along the edges, over the board.
    EXPECT_LT(board.ScrollBars().Vertical().width(), 16);
    EXPECT_EQ(board.ScrollBars().Vertical().geometry().right(), board.width() - 1);
    EXPECT_EQ(board.ScrollBars().Horizontal().geometry().bottom(), board.height() - 1);

    const_cast<QScrollBar&>(board.ScrollBars().Horizontal()).setValue(100);
    const_cast<QScrollBar&>(board.ScrollBars().Vertical()).setValue(board.ScrollBars().Vertical().maximum());
    EXPECT_EQ(board.View().Offset(), (TFloatPoint{-100, static_cast<float>(-board.ScrollBars().Vertical().maximum())}));
    QTest::keyClick(&board, Qt::Key_Left);
    EXPECT_EQ(board.ScrollBars().Horizontal().value(), 100 - board.ScrollStep());

    board.ZoomToFit();
    EXPECT_FALSE(board.ScrollBars().Horizontal().isVisibleTo(&board));
    EXPECT_FALSE(board.ScrollBars().Vertical().isVisibleTo(&board));
}

// Steps of the keys and the wheel stop on one when they would pass over it,
// and go on by the steady factor otherwise.
TEST(BoardView, ZoomStepsStopOnOneWhenTheyPassOverIt) {
    struct TCase {
        double Start;
        std::vector<double> Steps;
        std::vector<double> Zooms;
    };
    const TCase cases[] = {
        {0.94, {1, 1, -1, -1}, {1.0, 1.25, 1.0, 0.8}},
        {0.5, {1, 1, 1, 1, 1}, {0.625, 0.78125, 0.9765625, 1.0, 1.25}},
        {1.1, {-1, -1}, {1.0, 0.8}},
        {0.8, {1}, {1.0}},
        {2.0, {1, -1}, {2.5, 2.0}},
        // Touchpads send parts of a notch.
        {0.9, {0.5, 0.5}, {1.0, 1.1180339887498949}},
        {1.0, {-0.25}, {0.94574160900317583}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.Start);
        double zoom = c.Start;
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            zoom = TBoardView::SteppedZoom(zoom, c.Steps[i]);
            if (c.Zooms[i] == 1.0)
                EXPECT_EQ(zoom, 1.0) << "step " << i;
            else
                EXPECT_NEAR(zoom, c.Zooms[i], 1e-12) << "step " << i;
        }
    }
}

// From a fit zoom below one, Zoom In reaches the picture's own pixels, and
// Zoom Out comes back to them from above.
TEST_F(View, ZoomInFromTheFitZoomLandsOnOne) {
    ASSERT_LT(board.View().Zoom(), 1.0);
    while (board.View().Zoom() < 1.0)
        board.ZoomIn();
    EXPECT_EQ(board.View().Zoom(), 1.0);
    board.ZoomIn();
    EXPECT_NEAR(board.View().Zoom(), TBoardView::ZoomStep, 1e-12);
    board.ZoomIn();
    board.ZoomOut();
    board.ZoomOut();
    EXPECT_EQ(board.View().Zoom(), 1.0);
    board.ZoomOut();
    EXPECT_NEAR(board.View().Zoom(), 1 / TBoardView::ZoomStep, 1e-12);
}

TEST_F(View, EachWheelNotchWithControlZoomsByTheSameFactorAboutThePointer) {
    const QPointF at(300, 200);
    const TPoint under = board.ControlToTable(at);
    double zoom = board.View().Zoom();
    for (int notch = 1; notch <= 5; ++notch) {
        SCOPED_TRACE(::testing::Message() << "notch " << notch);
        QWheelEvent wheel(at, board.mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&board, &wheel);
        EXPECT_NEAR(board.View().Zoom() / zoom, TBoardView::ZoomStep, 1e-9);
        zoom = board.View().Zoom();
        const TPoint still = board.ControlToTable(at);
        EXPECT_NEAR(still.X, under.X, 1);
        EXPECT_NEAR(still.Y, under.Y, 1);
    }
    // And back the same way.
    QWheelEvent back(at, board.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&board, &back);
    EXPECT_NEAR(zoom / board.View().Zoom(), TBoardView::ZoomStep, 1e-9);
}

// The board painted straight into the screen's pixels through a view that is
// not one to one. The suite runs twice: as it is, and on a screen of twice the
// density (QT_SCALE_FACTOR=2), where the control is 1280 x 720 logical pixels.
#include "BitmapMatch.h"
#include "BoardFixture.h"
#include "GridDeal.h"

#include <QApplication>
#include <functional>
#include <random>

#include "board/BoardImages.h"
#include "board/CollectionLayer.h"
#include "board/ScaledPicture.h"
#include "board/ContainerLayer.h"
#include "model/CollectionContainer.h"

using namespace jigsaws;
using jigsaws::testing::SameBitmap;
using jigsaws::testing::SendMouse;
using jigsaws::testing::Shown;
using jigsaws::testing::ShownAt;

namespace {

class ScreenPainting : public ::testing::Test {
protected:
    TG32_CustomPuzzle board;

    void SetUp() override { board.show(); }

    // A Harder game of a picture the size of the demo's, sorted past the foot
    // of the board and shown whole, as on a laptop or a dense screen.
    void StartSortedGame(const TBitmap32& picture) {
        const bool dense = board.devicePixelRatioF() >= 2;
        board.resize(dense ? 1280 : 1366, dense ? 720 : 650);
        QApplication::processEvents();
        board.Puzzle().Generator().Seed(3);
        board.NewPuzzle(dfHarder, &picture);
        board.SortTable();
        board.ZoomToFit();
    }

    // A game of 40 x 30 pieces, more than any challenge deals, sorted and
    // shown whole.
    void StartLargeGame(const TBitmap32& picture) { StartLargeGameOn(board, picture); }
    static void StartLargeGameOn(TG32_CustomPuzzle& on, const TBitmap32& picture) {
        const bool dense = on.devicePixelRatioF() >= 2;
        on.resize(dense ? 1280 : 1366, dense ? 720 : 650);
        QApplication::processEvents();
        on.Puzzle().Generator().Seed(5);
        jigsaws::testing::DealGrid(on, picture, 40, 30);
        on.SortTable();
        on.ZoomToFit();
    }

    QPointF OnScreen(double x, double y) const { return ShownAt(board, {x, y}); }
    // Drags in steps; after each, what the widget repainted of the screen
    // must equal the screen painted whole.
    // Returns whether a rubber band was out during the drag.
    bool DragComparing(QPointF from, QPointF by) {
        SendMouse(board, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        bool band = false;
        for (int i = 1; i <= 4; ++i) {
            SendMouse(board, QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
            band = band || board.SelectionLayer() != nullptr;
            QApplication::processEvents();
            const TBitmap32 partial = board.Screen();
            board.PaintScreen();
            EXPECT_TRUE(SameBitmap(partial, board.Screen())) << "step " << i;
        }
        SendMouse(board, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        return band;
    }
    // Drags a group in sight, then a box window holding three groups by its
    // title bar, comparing as DragComparing does.
    void DragComparingAGroupAndABoxWindow() {
        // A piece of the last sorted row, or one in sight when zoomed in.
        TPuzzle& puzzle = board.Puzzle();
        const TRect seen = board.VisibleTable();
        TPieceCollection* taken = nullptr;
        for (int i = puzzle.Table().Count() - 1; i >= 0 && taken == nullptr; --i) {
            TPieceCollection* g = puzzle.Table().Groups(i);
            const TRect r = RoundRect(g->FLayer->Location());
            if (Intersect(r, seen) == r && r.Left < seen.Right - 200)
                taken = g;
        }
        ASSERT_NE(taken, nullptr);
        const TRect r = RoundRect(taken->FLayer->Location());
        DragComparing(OnScreen(r.Left + r.Width() / 2.0, r.Top + r.Height() / 2.0),
                      QPointF(93.3, -47.1));

        // A box window with groups in it, moved by its title bar.
        TCollectionContainer& box = *puzzle.Container(2);
        box.FLayer->SetLocation(ToFloatRect({seen.Left + 40, seen.Top + 40, seen.Left + 440,
                                             seen.Top + 340}));
        box.SetVisible(true);
        const TRect client = Shown(board.WindowOf(box)).FClientRect;
        for (int i = 0; i < 3; ++i) {
            TPieceCollection& g = *puzzle.Table().Groups(i);
            box.Add(&g, false);
            g.FLayer->SetLocation(ToFloatRect(
                RoundRect(g.FLayer->Location()).Offset(client.Left + 30 + 90 * i - RoundRect(g.FLayer->Location()).Left,
                                                       client.Top + 60 - RoundRect(g.FLayer->Location()).Top)));
            g.UpdatePiecePositions();
        }
        QApplication::processEvents();
        DragComparing(OnScreen(seen.Left + 60, seen.Top + 45), QPointF(61.7, 33.9));
    }
};

// The whole group cut at the scale on its own, as nothing on the board shares.
TBitmap32 CutAlone(const TPuzzle& puzzle, const TPieceCollection& group, double scale,
                   const TBitmap32& picture) {
    const TGroupGeometry geometry = MeasureGroup(puzzle, group);
    const TRect whole = ScaledImageBounds(geometry, scale);
    TResampledPart part;
    ResamplePicturePart(picture, scale,
                        ScaledPictureArea(puzzle, geometry, scale, picture.Width(), picture.Height(), whole),
                        part);
    TBitmap32 alone;
    TCutScratch scratch;
    CutGroupAtScale(puzzle, group, scale, whole, part.Part(), picture.Width(), picture.Height(), alone,
                    scratch);
    return alone;
}

// Blocks of one colour each, so that a pixel inside a block has the block's
// colour at any scale and with any filter.
TBitmap32 BlockPicture(int width, int height, int block) {
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                             Color32(static_cast<std::uint8_t>(40 + x / block * 23),
                                     static_cast<std::uint8_t>(60 + y / block * 31), 200));
    return picture;
}

} // namespace

TEST_F(ScreenPainting, PartialRepaintsEqualAFullOneAtTheFitZoomAndZoomedIn) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1000, 750);
    for (const double zoom : {0.0, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << (zoom == 0 ? "fit" : "1.5"));
        StartSortedGame(picture);
        if (zoom != 0)
            board.ZoomAt(zoom / board.View().Zoom(), QPointF(board.width() / 2.0, board.height() / 2.0));
        ASSERT_FALSE(board.View().IsOneToOne());
        board.SetMgnPow(mpTimes2);
        board.PaintScreen();
        QApplication::processEvents();

        DragComparingAGroupAndABoxWindow();
        board.SetMgnPow(mpNone);
        // A rubber band from the empty corner past the last sorted row.
        if (zoom == 0) {
            const TTableSize table = board.TableSize();
            EXPECT_TRUE(DragComparing(OnScreen(table.Width - 20, table.Height - 20),
                                      QPointF(-233.3, -121.7)));
        }
    }
}

// Zoom one is no way of its own: on an ordinary screen the table's own
// pixels, at twice the density twice the scale; zoomed out and in from it,
// too, a repaint of what changed equals a full one.
TEST_F(ScreenPainting, PartialRepaintsEqualAFullOneAtZoomOneAndAroundIt) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(2000, 1500);
    for (const double zoom : {1.0, 0.6, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        StartSortedGame(picture);
        board.ZoomAt(zoom / board.View().Zoom(), QPointF(0, 0));
        ASSERT_NEAR(board.View().Zoom(), zoom, 1e-9);
        if (zoom == 1.0 && board.devicePixelRatioF() == 1.0) {
            ASSERT_TRUE(board.View().IsOneToOne());
        }
        board.SetMgnPow(mpTimes2);
        board.PaintScreen();
        QApplication::processEvents();
        DragComparingAGroupAndABoxWindow();
        board.SetMgnPow(mpNone);
    }
}

// A board of more than a thousand pieces paints an area from the layers near
// it and keeps images at table resolution only for what is in sight: what a
// partial repaint shows still equals a full one, shown whole and at one to
// one.
TEST_F(ScreenPainting, OnABoardOfOverAThousandPiecesPartialRepaintsEqualAFullOne) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1600, 1200);
    for (const bool oneToOne : {false, true}) {
        SCOPED_TRACE(oneToOne ? "zoom 1" : "fit");
        StartLargeGame(picture);
        ASSERT_EQ(board.Puzzle().Cols() * board.Puzzle().Rows(), 1200);
        if (oneToOne)
            board.ZoomAt(1 / board.View().Zoom(), QPointF(board.width() / 2.0, board.height() / 2.0));
        board.PaintScreen();
        QApplication::processEvents();
        DragComparingAGroupAndABoxWindow();
        // No strip of every piece: only the groups in sight hold images.
        EXPECT_TRUE(board.PieceStrip().Empty());
        if (oneToOne && board.devicePixelRatioF() == 1.0) {
            const TRect seen = board.VisibleTable();
            for (const auto& g : board.Puzzle().Table().FGroups) {
                const auto& layer = *static_cast<const TCollectionLayer*>(g->FLayer);
                if (!layer.FBitmap.Empty()) {
                    EXPECT_FALSE(Intersect(layer.PaintBounds(), seen).IsEmpty());
                }
            }
        }
    }
}

// After a zoom step every group in sight is cut at the new scale at once, on
// every core, each thread in memory of its own that it uses again from piece
// to piece: each image is the one a cut of its own at that scale makes.
TEST_F(ScreenPainting, GroupsCutSideBySideForANewScaleAreCutAsEachAlone) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1600, 1200);
    StartLargeGame(picture);
    board.PaintScreen();
    board.ZoomAt(TBoardView::ZoomStep, QPointF(board.width() / 2.0, board.height() / 2.0));
    board.PaintScreen();
    // So many are cut while the game goes on.
    board.FinishViewCuts();
    const double scale = board.View().Zoom() * board.View().DevicePixelRatio();
    const TPuzzle& puzzle = board.Puzzle();
    int compared = 0;
    for (const auto& g : puzzle.Table().FGroups) {
        const auto& layer = *static_cast<const TCollectionLayer*>(g->FLayer);
        if (layer.ViewImage().Empty() || compared == 60)
            continue;
        const TGroupGeometry geometry = MeasureGroup(puzzle, *g);
        const TRect whole = ScaledImageBounds(geometry, scale);
        if (layer.ViewImage().Width() != whole.Width() || layer.ViewImage().Height() != whole.Height())
            continue;
        ASSERT_TRUE(SameBitmap(CutAlone(puzzle, *g, scale, picture), layer.ViewImage()))
            << "group " << compared;
        ++compared;
    }
    EXPECT_EQ(compared, 60);
}

// Each group keeps its image at the view's scale, and those under the
// magnifier one at the magnifier's; with the magnifier off and the view
// zoomed only the new view's remain; a join is cut again as the joined group.
TEST_F(ScreenPainting, GroupsKeepImagesAtTheViewsAndTheMagnifiersScaleOnly) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1000, 750);
    StartSortedGame(picture);
    const QPointF centre(board.width() / 2.0, board.height() / 2.0);
    board.ZoomAt(1.5 / board.View().Zoom(), centre);
    board.SetMgnPow(mpTimes2);
    board.PaintScreen();
    TPuzzle& puzzle = board.Puzzle();
    auto held = [&](const TPieceCollection& g) {
        return static_cast<const TCollectionLayer&>(*g.FLayer).Images().Scales();
    };
    int viewed = 0;
    int magnified = 0;
    for (const auto& g : puzzle.Table().FGroups) {
        const std::vector<double> scales = held(*g);
        ASSERT_LE(scales.size(), 2u);
        viewed += std::count(scales.begin(), scales.end(), board.View().Scale()) == 1;
        magnified += scales.size() == 2 && std::count(scales.begin(), scales.end(), board.View().Scale()) == 1;
    }
    EXPECT_GT(viewed, 0);
    EXPECT_GT(magnified, 0);

    board.SetMgnPow(mpNone);
    board.ZoomIn();
    board.PaintScreen();
    viewed = 0;
    for (const auto& g : puzzle.Table().FGroups) {
        const std::vector<double> scales = held(*g);
        ASSERT_LE(scales.size(), 1u);
        if (!scales.empty()) {
            EXPECT_EQ(scales.front(), board.View().Scale());
            ++viewed;
        }
    }
    EXPECT_GT(viewed, 0);

    // Two pieces in sight joined: the group's image is of both, as a cut of
    // its own at the view's scale makes it.
    const TRect seen = board.VisibleTable();
    TPiece& left = jigsaws::testing::PieceAt(puzzle, 1, 1);
    TPiece& right = jigsaws::testing::PieceAt(puzzle, 2, 1);
    jigsaws::testing::PlaceCell(right, seen.Left + 300, seen.Top + 200);
    jigsaws::testing::PlaceCell(left, seen.Left + 300 - puzzle.PieceWidth(), seen.Top + 200);
    right.FGroup->MergeGroup(left.FGroup);
    board.PaintScreen();
    const TPieceCollection& joined = *right.FGroup;
    ASSERT_EQ(joined.FPieces.size(), 2u);
    const double scale = board.View().Scale();
    const auto& layer = static_cast<const TCollectionLayer&>(*joined.FLayer);
    ASSERT_EQ(held(joined), std::vector<double>{scale});
    ASSERT_EQ(layer.Images().At(scale)->Area, ScaledImageBounds(MeasureGroup(puzzle, joined), scale));
    EXPECT_TRUE(SameBitmap(CutAlone(puzzle, joined, scale, picture), layer.ViewImage()));
}

// Hit tests find the layers near the point by their place: on a board of
// over a thousand pieces, dragged and joined, they agree everywhere with
// asking every layer from the top.
TEST_F(ScreenPainting, OnABoardOfOverAThousandPiecesHitTestsAgreeWithAWalkOverEveryLayer) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1600, 1200);
    StartLargeGame(picture);
    TPuzzle& puzzle = board.Puzzle();
    // Two pieces joined and a box window open over the pieces.
    TPiece& left = jigsaws::testing::PieceAt(puzzle, 3, 3);
    TPiece& right = jigsaws::testing::PieceAt(puzzle, 4, 3);
    jigsaws::testing::PlaceCell(right, 700, 500);
    jigsaws::testing::PlaceCell(left, 700 - puzzle.PieceWidth(), 500);
    right.FGroup->MergeGroup(left.FGroup);
    TCollectionContainer& box = *puzzle.Container(1);
    box.FLayer->SetLocation({300, 200, 900, 700});
    box.SetVisible(true);
    box.Add(puzzle.Table().Groups(0), false);
    TLayerCollection& layers = board.Layers();
    const TTableSize table = board.TableSize();
    std::mt19937 random(21);
    for (int k = 0; k < 4000; ++k) {
        const int x = static_cast<int>(random() % static_cast<unsigned>(table.Width + 40)) - 20;
        const int y = static_cast<int>(random() % static_cast<unsigned>(table.Height + 40)) - 20;
        TPositionedLayer* walked = nullptr;
        for (int i = layers.Count() - 1; i >= 0 && walked == nullptr; --i)
            if (layers.Layer(i).MouseEvents() && layers.Layer(i).HitTest(x, y))
                walked = &layers.Layer(i);
        ASSERT_EQ(layers.FindLayerAtPos(x, y), walked) << x << "," << y;
    }
}

TEST_F(ScreenPainting, AZoomedPieceShowsThePictureWithAnEdgeAsSharpAsTheScreen) {
    if (board.devicePixelRatioF() != 1)
        GTEST_SKIP() << "measured at zoom 2 on a screen of ordinary density";
    const TBitmap32 picture = BlockPicture(1000, 750, 64);
    StartSortedGame(picture);
    board.ZoomAt(2.0 / board.View().Zoom(), QPointF(683, 325));
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 2.0);
    // A piece of the left column: its left side is straight. It is laid
    // alone in the middle of what is in sight.
    TPuzzle& puzzle = board.Puzzle();
    TPiece& piece = jigsaws::testing::PieceAt(puzzle, 0, 2);
    const TRect seen = board.VisibleTable();
    const int x = seen.Left + seen.Width() / 2;
    const int y = seen.Top + seen.Height() / 2;
    for (const auto& g : puzzle.Table().FGroups) {
        const TRect r = RoundRect(g->FLayer->Location());
        if (g->Pieces(0) != &piece && !Intersect(r, {x - 200, y - 200, x + 200, y + 200}).IsEmpty()) {
            g->FLayer->SetLocation(ToFloatRect(r.Offset(0, seen.Bottom - r.Top + 10)));
        }
    }
    TCollectionLayer& layer = Shown(board.LayerOf(*piece.FGroup));
    const TRect at = RoundRect(layer.Location());
    layer.SetLocation(ToFloatRect(at.Offset(x - at.Left, y - at.Top)));
    piece.FGroup->UpdatePiecePositions();
    board.PaintScreen();
    const TBitmap32& screen = board.Screen();

    // Along the row through the piece's middle, from the table into the
    // piece: table colour, at most two pixels of the antialiased outline,
    // then the picture's own block colour.
    const TPoint centre{piece.FX + puzzle.PieceWidth() / 2, piece.FY + puzzle.PieceHeight() / 2};
    const TFloatPoint c = board.View().TableToDevice(
        TFloatPoint{static_cast<float>(centre.X), static_cast<float>(centre.Y)});
    const int row = static_cast<int>(c.Y);
    const TFloatPoint edge = board.View().TableToDevice(
        TFloatPoint{static_cast<float>(piece.FX), static_cast<float>(centre.Y)});
    const int from = static_cast<int>(edge.X) - 12;
    const TColor32 table = screen.Pixel(from, row);
    const TColor32 inside = picture.Pixel(0, piece.FRow * puzzle.PieceHeight() + puzzle.PieceHeight() / 2) | 0xFF000000;
    int x0 = from;
    while (x0 < from + 40 && screen.Pixel(x0, row) == table)
        ++x0;
    int x1 = x0;
    while (x1 < from + 40 && screen.Pixel(x1, row) != inside)
        ++x1;
    EXPECT_LT(x1, from + 40) << "the picture's own colour never shows";
    EXPECT_LE(x1 - x0, 2) << "the edge is blurred over " << x1 - x0 << " pixels";
}

TEST_F(ScreenPainting, AWholePictureFarLargerThanTheScreenIsCutOnlyAsFarAsItShows) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1000, 750);
    StartSortedGame(picture);
    // Auto Solve: one drop joins every piece.
    board.SetAutoSolve(true);
    TPuzzle& puzzle = board.Puzzle();
    const TRect r = RoundRect(puzzle.Table().Groups(0)->FLayer->Location());
    const QPointF from = OnScreen(r.Left + r.Width() / 2.0, r.Top + r.Height() / 2.0);
    SendMouse(board, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(board, QEvent::MouseMove, from + QPointF(20, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(board, QEvent::MouseButtonRelease, from + QPointF(20, 20), Qt::LeftButton, Qt::NoButton);
    board.SetAutoSolve(false);
    ASSERT_EQ(puzzle.GroupCount(), 1);

    board.ZoomAt(100, QPointF(board.width() / 2.0, board.height() / 2.0));
    board.PaintScreen();
    const TBitmap32& screen = board.Screen();
    const TPieceCollection* whole = nullptr;
    for (const auto& container : puzzle.Containers())
        for (const auto& g : container->FGroups)
            whole = g.get();
    ASSERT_NE(whole, nullptr);
    const TBitmap32& image = Shown(board.LayerOf(*whole)).ViewImage();
    EXPECT_FALSE(image.Empty());
    EXPECT_LE(image.Width(), screen.Width());
    EXPECT_LE(image.Height(), screen.Height());
}

TEST_F(ScreenPainting, ScrollingOverTheTableAtTheLargestZoomKeepsOnlyWhatIsInSight) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1000, 750);
    StartSortedGame(picture);
    board.ZoomAt(100, QPointF(0, 0));
    ASSERT_DOUBLE_EQ(board.View().Zoom(), TBoardView::MaxZoom);
    // Row by row over the whole table, a screen at a time.
    const TTableSize table = board.TableSize();
    const QPointF far(1e6, 1e6);
    board.ScrollView(far);
    for (;;) {
        board.ScrollView({far.x(), 0});
        for (;;) {
            board.PaintScreen();
            if (board.VisibleTable().Right >= table.Width)
                break;
            board.ScrollView({-board.width() + 1.0, 0});
        }
        if (board.VisibleTable().Bottom >= table.Height)
            break;
        board.ScrollView({0, -board.height() + 1.0});
    }
    const TRect seen = board.VisibleTable();
    int kept = 0;
    for (const auto& g : board.Puzzle().Table().FGroups) {
        const auto& layer = Shown(board.LayerOf(*g));
        if (layer.ViewImage().Empty())
            continue;
        ++kept;
        EXPECT_FALSE(Intersect(layer.PaintBounds(), seen).IsEmpty());
    }
    EXPECT_GT(kept, 0);
}

TEST_F(ScreenPainting, AJoinShowsTheJoinedGroupAsFreshCutsShowIt) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1000, 750);
    StartSortedGame(picture);
    board.PaintScreen();
    TPuzzle& puzzle = board.Puzzle();
    const TPiece& a = jigsaws::testing::PieceAt(puzzle, 0, 0);
    // Each piece laid a little right of its place beside a, on top, then
    // dropped onto it. The last fills the corner of an L: the group keeps
    // its size and place, only its pixels change.
    auto join = [&](int col, int row) {
        TPiece& p = jigsaws::testing::PieceAt(puzzle, col, row);
        TPositionedLayer& layer = *p.FGroup->FLayer;
        const int x = a.FX + puzzle.ColOffset(col) - puzzle.ColOffset(0) + 8;
        const int y = a.FY + puzzle.RowOffset(row) - puzzle.RowOffset(0);
        layer.SetLocation(ToFloatRect(RoundRect(layer.Location()).Offset(x - p.FX, y - p.FY)));
        p.FGroup->UpdatePiecePositions();
        p.FGroup->BringToFront();
        QApplication::processEvents();
        const QPointF grab = OnScreen(p.FX + puzzle.PieceWidth() / 2.0, p.FY + puzzle.PieceHeight() / 2.0);
        SendMouse(board, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
        SendMouse(board, QEvent::MouseMove, grab - QPointF(3, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(board, QEvent::MouseButtonRelease, grab - QPointF(3, 0), Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(a.FGroup, p.FGroup) << "piece " << col << ", " << row;
        QApplication::processEvents();
        board.PaintScreen();
    };
    join(1, 0);
    join(0, 1);
    join(1, 1);
    const TBitmap32 joined = board.Screen();

    // Zoomed in and back: every image is cut again for the same view.
    const TBoardView view = board.View();
    board.ZoomAt(TBoardView::ZoomStep, QPointF(board.width() / 2.0, board.height() / 2.0));
    board.PaintScreen();
    board.ZoomToFit();
    ASSERT_EQ(board.View(), view);
    board.PaintScreen();
    EXPECT_TRUE(SameBitmap(joined, board.Screen()));
}

TEST_F(ScreenPainting, ABoxWindowAtTwiceTheScaleShowsItsButtonsFromTheDoubleSizeGlyphs) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1000, 750);
    StartSortedGame(picture);
    const double ratio = board.devicePixelRatioF();
    board.ZoomAt(2 / ratio / board.View().Zoom(), QPointF(300, 200));
    ASSERT_DOUBLE_EQ(board.View().Zoom() * ratio, 2.0);
    const TRect seen = board.VisibleTable();
    TCollectionContainer& box = *board.Puzzle().Container(4);
    box.FLayer->SetLocation(ToFloatRect({seen.Left + 20, seen.Top + 20, seen.Left + 320, seen.Top + 260}));
    box.SetVisible(true);
    board.PaintScreen();

    // The sort button, in the middle of the title bar, in its normal state.
    const TRect sort = Shown(board.WindowOf(box)).Layout().Sort;
    const int bw = BoxButtonWidth();
    const TFloatPoint corner = board.View().TableToDevice(
        TFloatPoint{static_cast<float>(sort.Left), static_cast<float>(sort.Top)});
    const TBitmap32& glyph = BoxButtons(2).Sort;
    ASSERT_EQ(glyph.Width() / 3, 2 * bw);
    const TBitmap32& screen = board.Screen();
    int differing = 0;
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width() / 3; ++x)
            differing += screen.Pixel(std::lround(corner.X) + x, std::lround(corner.Y) + y) !=
                         (glyph.Pixel(x, y) | 0xFF000000);
    EXPECT_EQ(differing, 0);
}

// After a change of view in a game larger than any challenge, the groups
// show what they had at the view before (or a likeness from the picture)
// while they are cut again on other threads; once those cuts are in, the
// screen is what cutting every group before the paint makes of it, whatever
// the game did meanwhile.
TEST_F(ScreenPainting, CutsMadeWhileTheGameGoesOnEndAsCutsMadeBeforeThePaint) {
    using TStep = std::function<void(TG32_CustomPuzzle&)>;
    const auto middle = [](TG32_CustomPuzzle& b) { return QPointF(b.width() / 2.0, b.height() / 2.0); };
    const TStep in = [&](TG32_CustomPuzzle& b) { b.ZoomAt(TBoardView::ZoomStep, middle(b)); };
    const TStep fit = [](TG32_CustomPuzzle& b) { b.ZoomToFit(); };
    const TStep actual = [&](TG32_CustomPuzzle& b) { b.ZoomToActualSize(middle(b)); };
    const TStep scroll = [](TG32_CustomPuzzle& b) { b.ScrollView({-200, -120}); };
    const TStep join = [](TG32_CustomPuzzle& b) {
        TPuzzle& puzzle = b.Puzzle();
        const TRect seen = b.VisibleTable();
        TPiece& left = jigsaws::testing::PieceAt(puzzle, 1, 1);
        TPiece& right = jigsaws::testing::PieceAt(puzzle, 2, 1);
        jigsaws::testing::PlaceCell(right, seen.Left + seen.Width() / 2, seen.Top + seen.Height() / 2);
        jigsaws::testing::PlaceCell(left, seen.Left + seen.Width() / 2 - puzzle.PieceWidth(),
                                    seen.Top + seen.Height() / 2);
        right.FGroup->MergeGroup(left.FGroup);
    };
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
    };
    const TCase cases[] = {
        {"a step in", {in}},
        {"in and back out to the whole table", {in, fit}},
        {"to one to one and back", {actual, fit}},
        {"one to one, then a step in", {actual, in}},
        {"two steps in, the first still being cut", {in, in}},
        {"a step in, then scrolled", {in, scroll}},
        {"a join while the cuts are made", {in, join}},
    };
    const TBitmap32 picture = jigsaws::testing::TestPicture(1600, 1200);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TG32_CustomPuzzle played;
        played.show();
        StartLargeGameOn(played, picture);
        played.PaintScreen();
        for (const TStep& step : c.Steps) {
            step(played);
            played.PaintScreen();
        }
        played.FinishViewCuts();
        played.PaintScreen();

        TG32_CustomPuzzle cutFirst;
        cutFirst.show();
        StartLargeGameOn(cutFirst, picture);
        for (const TStep& step : c.Steps)
            step(cutFirst);
        cutFirst.PaintScreen();
        ASSERT_TRUE(SameBitmap(played.Screen(), cutFirst.Screen()));
    }
}

// The board, or its game, goes while cuts are still being made of it.
TEST_F(ScreenPainting, CutsBeingMadeEndWithTheGameTheyAreFor) {
    const TBitmap32 picture = jigsaws::testing::TestPicture(1600, 1200);
    const TBitmap32 other = jigsaws::testing::TestPicture(1200, 900);
    {
        TG32_CustomPuzzle going;
        going.show();
        StartLargeGameOn(going, picture);
        going.PaintScreen();
        going.ZoomAt(TBoardView::ZoomStep, QPointF(going.width() / 2.0, going.height() / 2.0));
        going.PaintScreen();
    }
    StartLargeGame(picture);
    board.PaintScreen();
    board.ZoomAt(TBoardView::ZoomStep, QPointF(board.width() / 2.0, board.height() / 2.0));
    board.PaintScreen();
    board.NewPuzzle(dfHarder, &other);
    board.PaintScreen();
    board.FinishViewCuts();
    QApplication::processEvents();
    TG32_CustomPuzzle fresh;
    fresh.show();
    fresh.resize(board.size());
    QApplication::processEvents();
    fresh.Puzzle().Generator().Seed(5);
    // The same deal on a board that never had another game.
    board.Puzzle().Generator().Seed(5);
    board.NewPuzzle(dfHarder, &other);
    fresh.NewPuzzle(dfHarder, &other);
    board.PaintScreen();
    fresh.PaintScreen();
    EXPECT_TRUE(SameBitmap(board.Screen(), fresh.Screen()));
}

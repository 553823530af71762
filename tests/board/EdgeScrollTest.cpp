#include "board/EdgeScroll.h"

#include "BoardFixture.h"
#include "board/BoardView.h"
#include "board/ContainerLayer.h"
#include "board/SelectionLayer.h"

#include <QApplication>
#include <QTest>

using namespace jigsaws;
using jigsaws::testing::BoardTest;

TEST(EdgeScroll, StepsFasterTheNearerTheEdgeAndTheFartherBeyondIt) {
    using edge_scroll::Margin;
    using edge_scroll::Step;
    const int w = 1200;
    const int h = 900;
    EXPECT_EQ(Step({600, 450}, w, h), (TFloatPoint{}));
    EXPECT_EQ(Step({Margin + 1.0F, h - Margin - 1.0F}, w, h), (TFloatPoint{}));
    // Towards each side, and both ways at a corner.
    EXPECT_LT(Step({2, 450}, w, h).X, 0);
    EXPECT_GT(Step({w - 2.0F, 450}, w, h).X, 0);
    EXPECT_LT(Step({600, 2}, w, h).Y, 0);
    EXPECT_GT(Step({600, h - 2.0F}, w, h).Y, 0);
    const TFloatPoint corner = Step({-5, h + 5.0F}, w, h);
    EXPECT_LT(corner.X, 0);
    EXPECT_GT(corner.Y, 0);
    // Faster the farther out, up to the fastest step.
    const float near = Step({w - Margin + 2.0F, 450}, w, h).X;
    const float edge = Step({w - 1.0F, 450}, w, h).X;
    const float beyond = Step({w + 60.0F, 450}, w, h).X;
    EXPECT_LT(near, edge);
    EXPECT_LT(edge, beyond);
    EXPECT_EQ(Step({w + 5000.0F, 450}, w, h).X, edge_scroll::MaxStep);
    EXPECT_GE(near, edge_scroll::MinStep);
}

namespace {

// The 1200 x 900 board over a 2000 x 1500 table, zoomed in to 2 about its
// middle, every group but the one a test drags parked in the top left
// corner, out of the way.
class EdgeScrolling : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        picture = jigsaws::testing::TestPicture(1500, 1000);
        board.NewPuzzle(dfEasy, &picture);
        int n = 0;
        for (const auto& g : puzzle().Table().FGroups)
            PlaceCell(*g->Pieces(0), 10 + (n % 6) * 130, 10 + (n / 6) * 110), ++n;
        board.ZoomAt(2.0 / board.View().Zoom(), QPointF(600, 450));
        ASSERT_DOUBLE_EQ(board.View().Zoom(), 2.0);
        events.clear();
    }

    QPoint UnderPointer(QPointF p) const {
        const TPoint t = board.ControlToTable(p);
        return {t.X, t.Y};
    }
    // Presses the left button at `from` and moves the hand to `to` in a
    // few steps, keeping the button held.
    void PressAndMove(QPointF from, QPointF to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            Send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    }
    // Lets the event loop run until the view has moved by at least `distance`
    // control pixels from `before`.
    bool ScrolledBy(const TBoardView& before, float distance) {
        return QTest::qWaitFor(
            [&] {
                const TFloatPoint now = board.View().Offset();
                return std::abs(now.X - before.Offset().X) + std::abs(now.Y - before.Offset().Y) >=
                       distance;
            },
            10000);
    }
    // The view stays where it is for a while.
    bool ViewStaysPut() {
        const TBoardView before = board.View();
        QTest::qWait(5 * edge_scroll::Interval);
        return board.View() == before;
    }

    // The piece a test drags, in the middle of what is in sight.
    TPiece& DraggedPiece() {
        TPiece& piece = PieceAt(2, 2);
        const TRect seen = board.VisibleTable();
        PlaceCell(piece, (seen.Left + seen.Right) / 2, (seen.Top + seen.Bottom) / 2);
        return piece;
    }
};

} // namespace

TEST_F(EdgeScrolling, AGroupHeldPastTheEdgeScrollsTheViewAndLandsUnderThePointer) {
    TPiece& piece = DraggedPiece();
    const TBoardView before = board.View();
    const QPoint grab = CentreOf(piece);
    const QPointF beyond(board.width() + 60, OnScreen(grab).y());
    PressAndMove(OnScreen(grab), beyond);
    ASSERT_TRUE(ScrolledBy(before, 300));
    EXPECT_LT(board.View().Offset().X, before.Offset().X);
    EXPECT_EQ(board.View().Offset().Y, before.Offset().Y);
    // The grabbed point of the piece stays under the pointer, in table space.
    piece.FGroup->UpdatePiecePositions();
    const QPoint under = UnderPointer(beyond);
    EXPECT_EQ(CentreOf(piece), under);
    Send(QEvent::MouseButtonRelease, beyond, Qt::LeftButton, Qt::NoButton);
    piece.FGroup->UpdatePiecePositions();
    EXPECT_EQ(CentreOf(piece), UnderPointer(beyond));
    EXPECT_GT(CentreOf(piece).x(), grab.x() + 150);
    // The drop ends the scrolling.
    EXPECT_TRUE(ViewStaysPut());
}

TEST_F(EdgeScrolling, TheViewStopsAtTheTablesEdgeWithTheGroupOnIt) {
    TPiece& piece = DraggedPiece();
    const QPointF beyond(OnScreen(CentreOf(piece)).x(), board.height() + 80);
    PressAndMove(OnScreen(CentreOf(piece)), beyond);
    const double zoom = board.View().Zoom();
    const auto foot = static_cast<float>(board.height() - board.TableSize().Height * zoom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.View().Offset().Y == foot; }, 10000));
    EXPECT_TRUE(ViewStaysPut());
    // The pointer is past the table's foot: the group keeps to the table.
    piece.FGroup->UpdatePiecePositions();
    EXPECT_EQ(CentreOf(piece).y(), board.TableSize().Height);
    Send(QEvent::MouseButtonRelease, beyond, Qt::LeftButton, Qt::NoButton);
}

TEST_F(EdgeScrolling, ABoxWindowDraggedToTheEdgeGoesOnWithTheView) {
    TCollectionContainer& box = *puzzle().Container(2);
    const TRect seen = board.VisibleTable();
    box.FLayer->SetLocation(
        ToFloatRect({seen.Left + 100, seen.Top + 50, seen.Left + 350, seen.Top + 250}));
    box.SetVisible(true);
    const TBoardView before = board.View();
    const QPointF bar = OnScreen(QPoint(seen.Left + 150, seen.Top + 55));
    const QPointF below(bar.x(), board.height() + 40);
    PressAndMove(bar, below);
    ASSERT_TRUE(ScrolledBy(before, 200));
    // Kept in sight as always, and further down than the first view reached.
    const TRect r = RoundRect(box.FLayer->Location());
    const TRect now = board.VisibleTable();
    EXPECT_GT(r.Bottom, seen.Bottom + 50);
    EXPECT_LE(r.Bottom, now.Bottom + 1);
    EXPECT_EQ(r.Height(), 200);
    Send(QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton);
}

TEST_F(EdgeScrolling, ARubberBandReachesBeyondWhatWasInSight) {
    const TRect seen = board.VisibleTable();
    const QPointF start = OnScreen(QPoint((seen.Left + seen.Right) / 2, (seen.Top + seen.Bottom) / 2));
    const QPointF left(-30, start.y());
    const TBoardView before = board.View();
    PressAndMove(start, left);
    ASSERT_TRUE(ScrolledBy(before, 200));
    const TRect band = RoundRect(board.SelectionLayer()->Location());
    EXPECT_LT(band.Left, seen.Left - 50);
    EXPECT_NEAR(band.Left, std::max(0, UnderPointer(left).x()), 1);
    Send(QEvent::MouseButtonRelease, left, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(ViewStaysPut());
}

TEST_F(EdgeScrolling, CarriedGroupsArePutDownWhereThePointerIsAfterScrolling) {
    TPiece& piece = DraggedPiece();
    const QPointF click = OnScreen(CentreOf(piece));
    Send(QEvent::MouseButtonPress, click, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, click, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(piece.FGroup->FContainer, &puzzle().Carried());
    const TBoardView before = board.View();
    const QPointF nearFoot(click.x(), board.height() - 4);
    Send(QEvent::MouseMove, nearFoot, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(ScrolledBy(before, 100));
    Send(QEvent::MouseButtonPress, nearFoot, Qt::RightButton, Qt::RightButton);
    Send(QEvent::MouseButtonRelease, nearFoot, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Table());
    piece.FGroup->UpdatePiecePositions();
    EXPECT_EQ(CentreOf(piece), UnderPointer(nearFoot));
    EXPECT_TRUE(ViewStaysPut());
}

TEST_F(EdgeScrolling, NothingScrollsWhileTheWholeTableIsInSight) {
    board.ZoomToFit();
    TPiece& piece = DraggedPiece();
    const TBoardView before = board.View();
    PressAndMove(OnScreen(CentreOf(piece)), QPointF(board.width() + 60, 450));
    EXPECT_TRUE(ViewStaysPut());
    EXPECT_TRUE(board.View() == before);
    Send(QEvent::MouseButtonRelease, QPointF(board.width() + 60, 450), Qt::LeftButton,
           Qt::NoButton);
}

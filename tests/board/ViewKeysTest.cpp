// The view over a table larger than the board: its keys, its scroll bars
// and the steady zoom of the wheel.
#include "BoardFixture.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "board/ViewKeys.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;

TEST(ViewKeys, EachKeyScrollsByAStepOrAPageOrFits) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<TViewKeyAction> action;
    };
    // A step of 40 on a board of 1000 x 500; a page keeps a tenth in sight.
    const auto scroll = [](float dx, float dy) { return TViewKeyAction{{dx, dy}, false}; };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, scroll(40, 0)},
        {Qt::Key_Right, Qt::NoModifier, scroll(-40, 0)},
        {Qt::Key_Up, Qt::NoModifier, scroll(0, 40)},
        {Qt::Key_Down, Qt::KeypadModifier, scroll(0, -40)},
        {Qt::Key_PageUp, Qt::NoModifier, scroll(0, 450)},
        {Qt::Key_PageDown, Qt::NoModifier, scroll(0, -450)},
        {Qt::Key_PageUp, Qt::ShiftModifier, scroll(900, 0)},
        {Qt::Key_PageDown, Qt::ShiftModifier, scroll(-900, 0)},
        {Qt::Key_Home, Qt::NoModifier, TViewKeyAction{{}, true}},
        // Keys of play and of the menus are not the view's.
        {Qt::Key_Left, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Home, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
        {Qt::Key_Tab, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        const std::optional<TViewKeyAction> got = ViewKeyAction(c.key, c.modifiers, 40, 1000, 500);
        ASSERT_EQ(got.has_value(), c.action.has_value());
        if (got) {
            EXPECT_EQ(got->Scroll, c.action->Scroll);
            EXPECT_EQ(got->Fit, c.action->Fit);
        }
    }
}

namespace {

// A 2000 x 1500 table on the 1200 x 900 board, shown whole at zoom 0.6.
class ZoomedView : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        picture = jigsaws::testing::TestPicture(1500, 1000);
        board.NewPuzzle(dfEasy, &picture);
        board.show();
    }
    const QScrollBar& horizontal() const { return board.ScrollBars().Horizontal(); }
    const QScrollBar& vertical() const { return board.ScrollBars().Vertical(); }
};

} // namespace

TEST_F(ZoomedView, ArrowsAndPagesScrollAndHomeFits) {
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

TEST_F(ZoomedView, ScrollBarsShowWhileZoomedInAndMoveTheView) {
    EXPECT_FALSE(horizontal().isVisibleTo(&board));
    EXPECT_FALSE(vertical().isVisibleTo(&board));
    board.ZoomAt(2, QPointF(600, 450));
    ASSERT_DOUBLE_EQ(board.View().Zoom(), 1.2);
    ASSERT_TRUE(horizontal().isVisibleTo(&board));
    ASSERT_TRUE(vertical().isVisibleTo(&board));
    // They follow the view: the part of the table in sight, in control pixels.
    EXPECT_EQ(horizontal().maximum(), 2000 * 1.2 - 1200);
    EXPECT_EQ(vertical().maximum(), 1500 * 1.2 - 900);
    EXPECT_EQ(horizontal().value(), -board.View().Offset().X);
    EXPECT_EQ(vertical().value(), -board.View().Offset().Y);
    EXPECT_EQ(horizontal().pageStep(), board.width());
    // Thin, along the edges, over the board.
    EXPECT_LT(vertical().width(), 16);
    EXPECT_EQ(vertical().geometry().right(), board.width() - 1);
    EXPECT_EQ(horizontal().geometry().bottom(), board.height() - 1);

    const_cast<QScrollBar&>(horizontal()).setValue(100);
    const_cast<QScrollBar&>(vertical()).setValue(vertical().maximum());
    EXPECT_EQ(board.View().Offset(), (TFloatPoint{-100, static_cast<float>(-vertical().maximum())}));
    QTest::keyClick(&board, Qt::Key_Left);
    EXPECT_EQ(horizontal().value(), 100 - board.ScrollStep());

    board.ZoomToFit();
    EXPECT_FALSE(horizontal().isVisibleTo(&board));
    EXPECT_FALSE(vertical().isVisibleTo(&board));
}

TEST_F(ZoomedView, EachWheelNotchWithControlZoomsByTheSameFactorAboutThePointer) {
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

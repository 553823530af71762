// The board on a real X server (a virtual display): what the server shows
// after a drag must be what the board painted, with the player waiting for
// each upload while idle between the steps.
#include "BoardFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace jigsaws;

namespace {

class ServerScreen : public jigsaws::testing::BoardTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        BoardTest::SetUp();
        board.move(0, 0);
        board.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    }

    QImage Shown() {
        return board.screen()->grabWindow(board.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    QImage Painted() {
        return board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ServerScreen, EveryStepOfADragReachesTheServerWhole) {
    const QPoint from = OnScreen(CentreOf(PieceAt(1, 1))).toPoint();
    Press(from);
    // Steps smaller than a piece, so that each one paints over the last.
    for (int i = 1; i <= 30; ++i) {
        Move(from + QPoint(6 * i, 3 * i));
        QTest::qWait(2);
    }
    QTest::qWait(50);
    EXPECT_EQ(Shown(), Painted()) << "while held";
    Release(from + QPoint(180, 90));
    QTest::qWait(50);
    EXPECT_EQ(Shown(), Painted()) << "after the drop";
}

} // namespace

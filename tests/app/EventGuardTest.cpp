#include "MainWindowFixture.h"

#include "WidgetTestSupport.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "model/SavedGame.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

using namespace jigsaws;
using jigsaws::testing::MainWindowTest;
using jigsaws::testing::WhenModal;

namespace {

class EventGuard : public MainWindowTest {
protected:
    // Closes the next message box, keeping its text.
    void ExpectMessage() {
        WhenModal<QMessageBox>(FContext, [this](QMessageBox& box) {
            Message = box.text();
            box.accept();
        });
    }

    QString Message;

private:
    const QObject FContext;
};

} // namespace

// Throws what it is given from its mouse handler.
class TFailingWidget : public QWidget {
public:
    explicit TFailingWidget(std::function<void()> raise) : FRaise(std::move(raise)) {}

protected:
    void mousePressEvent(QMouseEvent*) override { FRaise(); }

private:
    std::function<void()> FRaise;
};

TEST_F(EventGuard, AnyErrorLeavingAHandlerIsShownAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* message;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); },
         "There is not enough memory to finish this command."},
        {"a failed operation", [] { throw std::runtime_error("The pieces could not be cut."); },
         "The pieces could not be cut."},
        {"something that is no std::exception", [] { throw 42; },
         "The command failed with an unexpected error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFailingWidget widget(c.raise);
        widget.resize(100, 100);
        widget.show();
        Message.clear();
        ExpectMessage();
        QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(50, 50));
        Flush();
        EXPECT_EQ(Message.toStdString(), c.message);
        EXPECT_TRUE(widget.isVisible());
    }
}

TEST_F(EventGuard, AnErrorInABoardHandlerEndsOnlyItsCommand) {
    Open();
    TG32_CustomPuzzle& board = *Window().puzMain;
    const TSavedGame before = CaptureSavedGame(Puzzle());
    const auto keep = board.OnCursorChange;
    // Picking a group up changes the cursor from inside the press's handler;
    // the box window's move failed the same way for want of memory.
    board.OnCursorChange = [](TCursor) { throw std::bad_alloc(); };
    ExpectMessage();
    const QPoint at = PickUpAGroup();
    Flush();
    board.OnCursorChange = keep;

    EXPECT_EQ(Message.toStdString(), "There is not enough memory to finish this command.");
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(CaptureSavedGame(Puzzle()), before);

    // The game plays on: what the failed press took up goes down again, and
    // a group moves.
    QTest::mouseClick(&board, Qt::RightButton, {}, at);
    Flush();
    EXPECT_EQ(Puzzle().Carried().Count(), 0);
    const TSavedGame played = CaptureSavedGame(Puzzle());
    NudgeAGroup();
    EXPECT_NE(CaptureSavedGame(Puzzle()), played);
}

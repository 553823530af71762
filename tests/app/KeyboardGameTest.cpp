// A whole game played with the keyboard alone in the real window: the keys
// go where a person's would, to the widget with the keyboard focus.

#include "MainWindowFixture.h"
#include "PieceLookup.h"
#include "app/EndingMessage.h"
#include "app/GameKeeper.h"
#include "app/PlayerActions.h"
#include "board/PuzzleBoard.h"
#include "model/GameRules.h"
#include "model/GroupNavigation.h"
#include "model/Puzzle.h"

#include <QApplication>
#include <QTest>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

class KeyboardGame : public MainWindowTest {
protected:
    TG32_CustomPuzzle& Board() { return *Window().puzMain; }

    // A key as the keyboard sends it: to whatever has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    }
    // Tab until the ring is on the piece's group.
    void TabTo(int col, int row) {
        for (int i = 0; i <= 2 * Puzzle().GroupCount() + 1; ++i) {
            if (Board().Keyboard().FocusedGroup() == PieceAt(Puzzle(), col, row).FGroup)
                return;
            Press(Qt::Key_Tab);
        }
        FAIL() << "Tab never reached " << col << "," << row;
    }
    // The carried groups moved by (dx, dy): steps, then single pixels.
    void CarryBy(int dx, int dy) {
        const TPoint step = Board().Keyboard().Step();
        auto along = [&](int d, int size, Qt::Key less, Qt::Key more) {
            for (int i = 0; i < std::abs(d) / size; ++i)
                Press(d < 0 ? less : more, Qt::ShiftModifier);
            for (int i = 0; i < std::abs(d) % size; ++i)
                Press(d < 0 ? less : more, Qt::ShiftModifier | Qt::ControlModifier);
        };
        along(dx, step.X, Qt::Key_Left, Qt::Key_Right);
        along(dy, step.Y, Qt::Key_Up, Qt::Key_Down);
    }
    // Picks the piece's group up, moves it until the piece's cell starts at
    // (x, y) and puts it down there.
    void Place(int col, int row, int x, int y) {
        TabTo(col, row);
        Press(Qt::Key_Space);
        const TPiece& piece = PieceAt(Puzzle(), col, row);
        CarryBy(x - piece.FX, y - piece.FY);
        Press(Qt::Key_Return);
    }
};

TEST_F(KeyboardGame, ThirtyPiecesAreJoinedWithKeysAloneAndTheEndingSaysSo) {
    Open();
    Flush();
    ASSERT_EQ(QApplication::focusWidget(), &Board());
    TPuzzle& puzzle = Puzzle();
    ASSERT_EQ(puzzle.GroupCount(), 30);
    const int w = puzzle.PieceWidth();
    const int h = puzzle.PieceHeight();
    Window().alMain->actNeighbourHint->setChecked(true);

    // The top left corner near the table's top left, where the whole
    // picture has room.
    Place(0, 0, puzzle.MarginX() + 10, puzzle.MarginY() + 10);

    // A box on the way: the next piece goes into box 3 with its digit, the
    // box opens on F3, and T brings the piece back to the table.
    TabTo(1, 0);
    Press(Qt::Key_3);
    EXPECT_EQ(PieceAt(puzzle, 1, 0).FGroup->FContainer, puzzle.Container(2));
    Press(Qt::Key_F3);
    ASSERT_TRUE(puzzle.Container(2)->IsVisible());
    TabTo(1, 0);
    Press(Qt::Key_T);
    EXPECT_EQ(PieceAt(puzzle, 1, 0).FGroup->FContainer, &puzzle.Table());
    Press(Qt::Key_F3);

    // The hint finds a neighbour of the corner.
    TabTo(0, 0);
    Press(Qt::Key_N);
    EXPECT_EQ(Board().Keyboard().Announcement().rfind("neighbour: ", 0), 0u);

    for (int row = 0; row < puzzle.Rows(); ++row)
        for (int col = 0; col < puzzle.Cols(); ++col) {
            if (PieceAt(puzzle, col, row).FGroup == PieceAt(puzzle, 0, 0).FGroup)
                continue;
            // Beside the piece on its left, or below the one above it, a few
            // pixels off, as a hand would leave it.
            const TPiece& ref = col > 0 ? PieceAt(puzzle, col - 1, row) : PieceAt(puzzle, col, row - 1);
            const int groups = puzzle.GroupCount();
            Place(col, row, ref.FX + (col > 0 ? w : 0) + 3, ref.FY + (col > 0 ? 0 : h) - 2);
            ASSERT_LT(puzzle.GroupCount(), groups) << col << "," << row << " did not join: "
                                                    << Board().Keyboard().Announcement();
        }
    Flush();

    EXPECT_TRUE(IsCompleted(puzzle));
    EXPECT_NE(Board().Keyboard().Announcement().find("the puzzle is complete"), std::string::npos)
        << Board().Keyboard().Announcement();
    ASSERT_TRUE(Window().FEndingMessage->isVisible());
    EXPECT_TRUE(Window().FEndingMessage->text().startsWith(QStringLiteral("The puzzle is complete!")));
    EXPECT_TRUE(Window().FEndingMessage->text().endsWith(QStringLiteral("\n1 neighbour hint used")))
        << Window().FEndingMessage->text().toStdString();
    EXPECT_NE(std::find(StartedSounds().begin(), StartedSounds().end(), "APPLAUSE"),
              StartedSounds().end());
    EXPECT_NE(std::find(StartedSounds().begin(), StartedSounds().end(), "SLASH"),
              StartedSounds().end());
}

TEST_F(KeyboardGame, TheGuidingToneRisesAsACarriedPieceNearsItsPlace) {
    Open();
    Flush();
    TPuzzle& puzzle = Puzzle();
    Window().alMain->actGuidingTone->setChecked(true);
    Place(0, 0, 40, 40);
    // The other neighbours of the piece to be carried go into box 9: only
    // the corner is left for it to join on the table.
    for (const TPoint other : {TPoint{2, 0}, TPoint{1, 1}}) {
        TabTo(other.X, other.Y);
        Press(Qt::Key_9);
    }
    TabTo(1, 0);
    Press(Qt::Key_Space);
    const TPiece& left = PieceAt(puzzle, 0, 0);
    const TPiece& right = PieceAt(puzzle, 1, 0);
    // From well away, straight towards the place beside the corner.
    CarryBy(left.FX + puzzle.PieceWidth() + 300 - right.FX, left.FY - right.FY);
    const std::size_t from = Tones().size();
    const int steps = 300 / Board().Keyboard().Step().X;
    for (int i = 0; i < steps; ++i)
        Press(Qt::Key_Left, Qt::ShiftModifier);
    const std::vector<int> heard(Tones().begin() + static_cast<std::ptrdiff_t>(from), Tones().end());
    ASSERT_EQ(heard.size(), static_cast<std::size_t>(steps));
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_LT(heard.front(), heard.back());
    EXPECT_EQ(heard.back(), GuideFrequency(0.0, puzzle.SnapDistance()));
    Press(Qt::Key_Escape);

    // Off, nothing is heard.
    Window().alMain->actGuidingTone->setChecked(false);
    const std::size_t before = Tones().size();
    Press(Qt::Key_Space);
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Tones().size(), before);
}

} // namespace
} // namespace jigsaws

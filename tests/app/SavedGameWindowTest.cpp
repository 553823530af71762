// Opening and saving games through the main window's commands when the file
// is refused: the message is shown, the game on the board and the keyboard
// stay as they were.

#include "MainWindowFixture.h"
#include "WidgetTestSupport.h"
#include "app/PlayerActions.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "model/SavedGame.h"

#include <QApplication>
#include <QTest>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

class SavedGameCommands : public MainWindowTest {
protected:
    // The user's keys still reach the window: F3 opens and closes box 3.
    void ExpectKeyboardKept() {
        EXPECT_EQ(QApplication::activeWindow(), &Window());
        TCollectionContainer& box = *Puzzle().Container(2);
        KeyClick(Qt::Key_F3);
        EXPECT_TRUE(box.IsVisible()) << "F3 no longer reaches the main window";
        KeyClick(Qt::Key_F3);
        EXPECT_FALSE(box.IsVisible());
    }
};

TEST_F(SavedGameCommands, ADamagedGameIsRefusedWithAMessageAndTheGameStays) {
    Open();
    NudgeAGroup();
    const TSavedGame before = CaptureSavedGame(Puzzle());
    // A valid game cut short inside its first container.
    std::vector<std::uint8_t> bytes = WriteSavedGame(before);
    bytes.resize(bytes.size() / 3);
    const auto damaged = Dir.File("damaged.pcp");
    WriteFile(damaged, bytes);

    const QString message = RunAnsweringFile(Window().alMain->actOpen, damaged);

    EXPECT_FALSE(message.isEmpty()) << "no message about the damaged file";
    EXPECT_EQ(CaptureSavedGame(Puzzle()), before);
    ExpectKeyboardKept();
}

TEST_F(SavedGameCommands, SavingWhereNoFileCanBeWrittenShowsAMessageAndKeepsTheGame) {
    Open();
    const TSavedGame before = CaptureSavedGame(Puzzle());
    // A path under a plain file cannot be created, whoever runs the test.
    const auto notAFolder = Dir.File("plain");
    WriteFile(notAFolder, {1, 2, 3});
    const auto target = notAFolder / "game.pcp";

    const QString message = RunAnsweringFile(Window().alMain->actSave, target);

    EXPECT_FALSE(message.isEmpty()) << "no message about the failed save";
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(CaptureSavedGame(Puzzle()), before);
    ExpectKeyboardKept();
}

} // namespace
} // namespace jigsaws

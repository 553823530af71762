// The main window keeps the player's work: it asks before discarding it,
// saves it automatically and offers it again, shows progress and time, ends
// with a message and takes moves back.

#include "MainWindowFixture.h"
#include "PieceLookup.h"
#include "WidgetTestSupport.h"
#include "app/AutoSave.h"
#include "app/GameKeeper.h"
#include "app/EndingMessage.h"
#include "model/GameRules.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/dlgDifficultySelector.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/FileBytes.h"
#include "platform/Random.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// The three commands that put the running game at risk; the first test switches on it to pick
// which one it triggers.
enum class TCommand { New, Open, Exit };

// Helpers over the main window fixture. Every helper that holds an ASSERT returns void, as gtest
// needs, and a failing ASSERT there returns only from the helper.
class Keeping : public MainWindowTest {
protected:
    // The piece of cell (col, row) in the running puzzle, found through the shared lookup.
    TPiece& PieceAt(int col, int row) { return testing::PieceAt(Puzzle(), col, row); }

    // Drops the piece of the cell right of (col, row) next to it: one join.
    void JoinRightNeighbour(int col, int row) {
        // References into the puzzle, so the PlaceCell calls below move these very pieces. The
        // left piece goes to x = 40, 40 + 2w or 40 + 4w by col % 3, and y likewise by row % 3 with
        // the piece height.
        TPiece& left = PieceAt(col, row);
        TPiece& right = PieceAt(col + 1, row);
        // Well inside the board, whatever the deal, and on top.
        PlaceCell(left, 40 + 2 * Puzzle().PieceWidth() * (col % 3),
                  40 + 2 * Puzzle().PieceHeight() * (row % 3));
        left.FGroup->BringToFront();
        // A nudge moves it 8 pixels right and down, onto its place.
        PlaceCell(right, left.FX + Puzzle().PieceWidth() - 8, left.FY - 8);
        right.FGroup->BringToFront();
        Nudge(right);
        // Callers read progress and the label straight after, so pending events are handled here
        // first.
        Flush();
    }

    // The status bar's progress text, such as "2 of 30 pieces joined", which ends with the playing
    // time, such as "    0 min".
    QString ProgressLabel() { return Window().bmMain->lblProgress->text(); }

    // Where the keeper's automatic save writes the game of this puzzle; tests read, damage or
    // compare it after a Crash.
    std::filesystem::path AutoSaveFile() { return Window().Keeper().AutoSave()->GameFile(); }

    // Waits for the automatic save to hold the running game.
    void WaitForAutoSave() {
        // Taken once, before waiting: the save must come to hold this state, not whatever a later
        // move makes.
        const TSavedGame now = CaptureSavedGame(Puzzle());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const TAutoSave& save = *Window().Keeper().AutoSave();
            // No file yet counts as not saved.
            if (!save.Exists())
                return false;
            // A throw from Read also counts as not yet, so the wait goes on until qWaitFor's
            // timeout rather than failing the test at once.
            try {
                return SameGameContent(save.Read().Game, now);
            } catch (const std::exception&) {
                return false;
            }
        }));
    }

    // Solves the game and nudges a group so that the last join happens, then checks that a single
    // group is left. After closing the file menu it triggers the auto solve a second time.
    void CompleteWithAutoSolve() {
        Window().alMain->actAutoSolve->trigger();
        NudgeAGroup();
        Flush();
        ASSERT_EQ(Puzzle().GroupCount(), 1);
        Window().bmMain->mnuFile->close();
        Window().alMain->actAutoSolve->trigger();
    }

    // Answers the next message box with the given button and keeps its text in Asked for the test
    // to check.
    void AnswerDiscardQuestion(QMessageBox::StandardButton answer, const QObject& context) {
        WhenModal<QMessageBox>(context, [this, answer](QMessageBox& box) {
            Asked = box.text();
            box.button(answer)->click();
        });
    }

    // Picks the file in every open or save dialog that comes up.
    static void AnswerFileDialogs(const QObject& context, const std::filesystem::path& saveAs,
                                  const std::filesystem::path& open, int dialogsLeft = 3) {
        // Each answered dialog sets up the handler for the next, so up to dialogsLeft dialogs are
        // answered. With the default of 3, a Save answer before Open gets a save dialog pointed at
        // saveAs and then an open dialog pointed at open. With 1, only one dialog is answered. The
        // paths are copied into the handler because the dialog comes up later.
        if (dialogsLeft == 0)
            return;
        WhenModal<QFileDialog>(context, [&context, saveAs, open, dialogsLeft](QFileDialog& d) {
            // A dialog that is not in save mode is an open dialog and gets the open path.
            const bool saving = d.acceptMode() == QFileDialog::AcceptSave;
            ChooseFile(d, saving ? saveAs : open);
            AnswerFileDialogs(context, saveAs, open, dialogsLeft - 1);
        });
    }

    // The next start offers no game of an earlier round.
    void ForgetAutoSaves() { std::filesystem::remove_all(Dir.Path() / "data"); }

    // Through the keyboard shortcut on the window, so the undo key itself is tested, not only the
    // action.
    void Undo() { QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier); }
    void Redo() {
        QTest::keyClick(&Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }

    // Opens the window again: no question comes up, such as the offer of a
    // game to resume.
    void OpenExpectingNoQuestion() {
        // Any box that comes up is refused and its text kept, so an unexpected offer fails the
        // check below instead of holding the test up.
        const QObject context;
        WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
            Asked = box.text();
            box.reject();
        });
        Open();
        // The offer would come up here, and be answered, if there were one.
        Flush();
        // Callers clear Asked first, since it keeps the text of earlier boxes.
        EXPECT_TRUE(Asked.isEmpty()) << Asked.toStdString();
    }

    // The text of the last message box a handler saw; empty means nothing was asked.
    QString Asked;
};

// Nine cases, each command with each answer, every one in a freshly opened window.
TEST_F(Keeping, EachDiscardingCommandAsksAndKeepsTheGameOnCancel) {
    struct Case {
        TCommand command;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {TCommand::New, QMessageBox::Save},    {TCommand::New, QMessageBox::Discard},
        {TCommand::New, QMessageBox::Cancel},  {TCommand::Open, QMessageBox::Save},
        {TCommand::Open, QMessageBox::Discard}, {TCommand::Open, QMessageBox::Cancel},
        {TCommand::Exit, QMessageBox::Save},   {TCommand::Exit, QMessageBox::Discard},
        {TCommand::Exit, QMessageBox::Cancel},
    };
    // Numbers the files of each case, so no case reads a file an earlier one wrote.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << static_cast<int>(c.command)
                                        << ", answer " << c.answer);
        Open();
        // The fresh game is saved first, so an Open has a file to load and its content is known
        // beforehand.
        const auto other = Dir.File("other" + std::to_string(round) + ".pcp");
        Window().puzMain->SaveToFile(other);
        const TSavedGame otherGame = CaptureSavedGame(Puzzle());
        // A join makes the game worth asking about.
        JoinRightNeighbour(0, 0);
        // A third piece may happen to lie by its place and join too.
        ASSERT_GE(ProgressOf(Puzzle()).Joined, 2);
        const TSavedGame played = CaptureSavedGame(Puzzle());
        const auto saveAs = Dir.File("kept" + std::to_string(round++) + ".pcp");

        // The handlers for this case's dialogs are all given this context.
        const QObject context;
        // Cleared so that the check below sees this case's question only.
        Asked.clear();
        AnswerDiscardQuestion(c.answer, context);
        // A Save answer brings a save dialog, pointed at saveAs, and Open brings an open dialog,
        // pointed at other.
        AnswerFileDialogs(context, saveAs, other);
        switch (c.command) {
        case TCommand::New:
            // New first asks for a challenge: the easy one is picked.
            WhenModal<TdlgDifficultySelector>(context, [](TdlgDifficultySelector& chooser) {
                chooser.rgDifficulty->button(dfEasy)->click();
                chooser.btnOK->click();
            });
            Window().alMain->actPlay->trigger();
            break;
        case TCommand::Open:
            Window().alMain->actOpen->trigger();
            break;
        case TCommand::Exit:
            Window().close();
            break;
        }
        Flush();

        EXPECT_EQ(Asked, QStringLiteral("Save the current game?"));
        // A file appears only on Save; Discard and Cancel write nothing.
        EXPECT_EQ(std::filesystem::exists(saveAs), c.answer == QMessageBox::Save);
        if (c.answer == QMessageBox::Save) {
            EXPECT_TRUE(SameGameContent(ReadFile(saveAs), played));
        }
        const TSavedGame now = CaptureSavedGame(Puzzle());
        // Cancel keeps the played game and the window. Otherwise New deals a fresh game with
        // nothing joined, Open loads the other file, and Exit hides the window.
        if (c.answer == QMessageBox::Cancel) {
            EXPECT_TRUE(SameGameContent(now, played));
            EXPECT_TRUE(Window().isVisible());
        } else if (c.command == TCommand::New) {
            EXPECT_EQ(ProgressOf(Puzzle()).Joined, 0);
        } else if (c.command == TCommand::Open) {
            EXPECT_TRUE(SameGameContent(now, otherGame));
        } else {
            EXPECT_FALSE(Window().isVisible());
        }
        // Each round ends its window and removes the automatic saves, so the next Open starts anew
        // and offers nothing to resume.
        TearDown();
        ForgetAutoSaves();
    }
}

// Discarding means the game is gone: the next start offers nothing to
// resume, whether the program ended or a new game replaced it untouched.
TEST_F(Keeping, ADiscardedGameIsNotOfferedAtTheNextStart) {
    for (const TCommand command : {TCommand::Exit, TCommand::New}) {
        SCOPED_TRACE(::testing::Message() << "command " << static_cast<int>(command));
        Open();
        JoinRightNeighbour(0, 0);
        // An automatic save exists before the discard, so its absence later shows that discarding
        // removed it.
        WaitForAutoSave();
        const QObject context;
        AnswerDiscardQuestion(QMessageBox::Discard, context);
        if (command == TCommand::New) {
            WhenModal<TdlgDifficultySelector>(context, [](TdlgDifficultySelector& chooser) {
                chooser.rgDifficulty->button(dfEasy)->click();
                chooser.btnOK->click();
            });
            Window().alMain->actPlay->trigger();
            Flush();
            ASSERT_EQ(ProgressOf(Puzzle()).Joined, 0);
            // The untouched new game is ended without a close; it is the only game left that could
            // be offered.
            Crash();
        } else {
            Window().close();
            Flush();
            ASSERT_FALSE(Window().isVisible());
            TearDown();
        }

        Asked.clear();
        OpenExpectingNoQuestion();
        // The discarded game's save is gone too, not merely left unoffered.
        EXPECT_FALSE(Window().Keeper().AutoSave()->Exists());
        TearDown();
        ForgetAutoSaves();
    }
}

TEST_F(Keeping, NothingIsAskedOfAnUntouchedASavedOrACompletedGame) {
    Open();
    const QObject context;
    // Every box is answered Cancel and recorded. A Cancel would keep the game, so the 30 groups
    // checked at the end also show that no question came.
    WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
        Asked = box.text();
        box.button(QMessageBox::Cancel)->click();
    });
    Play(dfEasy);
    EXPECT_TRUE(Asked.isEmpty());

    JoinRightNeighbour(1, 1);
    WhenModal<QFileDialog>(context, [this](QFileDialog& dialog) {
        ChooseFile(dialog, Dir.File("saved.pcp"));
    });
    Window().alMain->actSave->trigger();
    ASSERT_TRUE(std::filesystem::exists(Dir.File("saved.pcp")));
    // Saving to a file counts as keeping the game: no question is due.
    EXPECT_FALSE(Window().Keeper().GameChanged());

    CompleteWithAutoSolve();
    // A completed game has nothing to lose either.
    EXPECT_FALSE(Window().Keeper().GameChanged());
    Play(dfEasy);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Puzzle().GroupCount(), 30);
}

// Runs the program's event loop as main() does; its exit status. Should
// nothing end it, the guard does, with a status no exit of the program gives.
int RunProgramLoop() {
    // The guard ends the loop after 20 seconds with this status, so a loop that never ends fails
    // the exit check instead of hanging.
    constexpr int NeverEnded = 99;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(NeverEnded); });
    guard.start(std::chrono::seconds(20));
    // Returns the status that QCoreApplication::exit was given.
    return QCoreApplication::exec();
}

// A logout, a shutdown or a kill asks nobody: Exit's question would hold it
// up, so the moves since the last automatic save are saved automatically
// instead, and the program ends.
TEST_F(Keeping, AnEndingSignalSavesTheGameAutomaticallyAndEndsWithoutAsking) {
    // Each signal gets its own round: the saves are removed, the window opened, and the window
    // dropped at the end.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(::testing::Message() << "signal " << signal);
        // The save checked after the signal can then only come from this round.
        ForgetAutoSaves();
        Open();
        Window().AnswerSystemRequests();
        // The first move is saved at once, the next one would wait an hour.
        Window().Keeper().SetAutoSaveInterval(std::chrono::hours(1));
        JoinRightNeighbour(0, 0);
        JoinRightNeighbour(0, 1);
        ASSERT_TRUE(Window().Keeper().GameChanged());
        const TSavedGame played = CaptureSavedGame(Puzzle());
        // Before the signal, the save does not yet hold the played game.
        ASSERT_FALSE(Window().Keeper().AutoSave()->Exists() &&
                     SameGameContent(Window().Keeper().AutoSave()->Read().Game, played));
        const QObject context;
        // A Cancel would keep the program running, so any question shows up both in Asked and in
        // the exit status.
        WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
            Asked = box.text();
            box.button(QMessageBox::Cancel)->click();
        });

        // std::raise returns 0 when the signal was sent; the program's handling of it runs once
        // the loop runs.
        ASSERT_EQ(std::raise(signal), 0);
        // The program ends with status 0, not with the guard's 99.
        EXPECT_EQ(RunProgramLoop(), 0);

        EXPECT_TRUE(Asked.isEmpty()) << Asked.toStdString();
        ASSERT_TRUE(Window().Keeper().AutoSave()->Exists());
        EXPECT_TRUE(SameGameContent(Window().Keeper().AutoSave()->Read().Game, played));
        // The window goes as at the program's end, without being closed; the
        // signals' handlers go with it.
        Crash();
    }
}

// The logout comes while Exit's question waits for a player who has gone.
TEST_F(Keeping, AnEndingSignalEndsTheProgramPastAQuestionOnTheScreen) {
    Open();
    Window().AnswerSystemRequests();
    Window().Keeper().SetAutoSaveInterval(std::chrono::hours(1));
    JoinRightNeighbour(0, 0);
    JoinRightNeighbour(0, 1);
    const TSavedGame played = CaptureSavedGame(Puzzle());
    const QObject context;
    WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
        Asked = box.text();
        ASSERT_EQ(std::raise(SIGTERM), 0);
    });
    // The exit is triggered from inside the loop, so its question comes up while RunProgramLoop
    // runs and the signal is raised from within it.
    QTimer::singleShot(0, &Window(), [this] { Window().alMain->actExit->trigger(); });

    EXPECT_EQ(RunProgramLoop(), 0);

    // The question did come up, and the signal still ended the program with status 0.
    EXPECT_FALSE(Asked.isEmpty());
    ASSERT_TRUE(Window().Keeper().AutoSave()->Exists());
    EXPECT_TRUE(SameGameContent(Window().Keeper().AutoSave()->Read().Game, played));
}

TEST_F(Keeping, ResumeAfterACrashBringsBackTheBoardTheProgressAndTheTime) {
    Open();
    // The first move of a game is saved at once, later ones within a minute.
    JoinRightNeighbour(0, 0);
    WaitForAutoSave();
    const TSavedGame played = CaptureSavedGame(Puzzle());
    const TGameProgress progress = ProgressOf(Puzzle());
    // The playing time stored with the save, checked later against the resumed clock.
    const std::int64_t savedTime = Window().Keeper().AutoSave()->Read().PlayingTimeMs;
    Crash();

    const QObject context;
    // Clicks the button whose text mentions resuming.
    WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
        Asked = box.text();
        for (QAbstractButton* button : box.buttons())
            if (button->text().contains(QStringLiteral("Resume")))
                button->click();
    });
    Open();
    // The offer comes after Open returns, from the event loop, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Asked.isEmpty(); }));
    Flush();

    EXPECT_TRUE(Asked.startsWith(QStringLiteral("Resume your last game?")));
    const QString joined = QString::fromStdString(ProgressText(progress));
    EXPECT_TRUE(Asked.contains(joined)) << Asked.toStdString();
    EXPECT_TRUE(SameGameContent(CaptureSavedGame(Puzzle()), played));
    EXPECT_TRUE(ProgressLabel().startsWith(joined)) << ProgressLabel().toStdString();
    // The clock goes on from the saved time rather than starting at zero.
    EXPECT_GE(Window().Keeper().Clock().ElapsedMs(), savedTime);
    // A resumed game is a game like any other: nothing lost means nothing to
    // ask, and the next move can be taken back.
    EXPECT_FALSE(Window().alMain->actUndo->isEnabled());
}

TEST_F(Keeping, TheEnvironmentShortensTheWaitForTheAutomaticSave) {
    // Only this Open runs with the setting, so the shorter wait is taken when the window opens.
    qputenv("JIGSAWS_AUTOSAVE_INTERVAL_MS", "0");
    Open();
    qunsetenv("JIGSAWS_AUTOSAVE_INTERVAL_MS");
    JoinRightNeighbour(0, 0);
    WaitForAutoSave();
    // A later change would wait a minute without the setting.
    JoinRightNeighbour(2, 2);
    WaitForAutoSave();
}

TEST_F(Keeping, ADamagedAutomaticSaveIsSetAsideWithAMessageAndTheGameStarts) {
    Open();
    JoinRightNeighbour(0, 0);
    WaitForAutoSave();
    // Kept before the Crash, so the file can be overwritten while no window runs.
    const std::filesystem::path save = AutoSaveFile();
    Crash();
    {
        // The file is truncated and given text that cannot be read as a game.
        std::ofstream damaged(save, std::ios::binary | std::ios::trunc);
        damaged << "PCP QUOLBY JIGSAWS and then nothing sensible";
    }

    const QObject context;
    WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
        Asked = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    Open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Asked.isEmpty(); }));
    Flush();

    EXPECT_TRUE(Asked.contains(QStringLiteral("damaged"))) << Asked.toStdString();
    // The damaged file is moved away, not left in place.
    EXPECT_FALSE(std::filesystem::exists(save));
    int setAside = 0;
    // Exactly one file in the save's folder carries ".damaged-" in its name, and the message names
    // it.
    for (const auto& entry : std::filesystem::directory_iterator(save.parent_path()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            ++setAside;
            EXPECT_TRUE(Asked.contains(QString::fromStdString(entry.path().filename().string())));
        }
    EXPECT_EQ(setAside, 1);
    // A fresh game of 30 groups starts instead.
    EXPECT_EQ(Puzzle().GroupCount(), 30);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(Keeping, ASecondWindowOfThePuzzleIsToldAndShowsTheSavedGameWithoutSavingIt) {
    Open();
    JoinRightNeighbour(0, 0);
    WaitForAutoSave();
    const TSavedGame played = CaptureSavedGame(Puzzle());
    const std::filesystem::path save = AutoSaveFile();
    Crash();
    // 1 << 26 bytes, 64 MiB, is the largest size read. These bytes are compared at the end.
    const std::vector<std::uint8_t> bytes = ReadFileBytes(save, std::size_t{1} << 26);
    // The first window, still playing: it holds the save's lock.
    TAutoSave firstWindow(save.parent_path(), QString::fromStdString(save.stem().string()));
    ASSERT_TRUE(firstWindow.Claim());

    const QObject context;
    // Picks the button whose text offers a look at the game.
    WhenModal<QMessageBox>(context, [this](QMessageBox& box) {
        Asked = box.text();
        for (QAbstractButton* button : box.buttons())
            if (button->text().contains(QStringLiteral("Look")))
                button->click();
    });
    Open();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Asked.isEmpty(); }));
    Flush();

    EXPECT_TRUE(Asked.contains(QStringLiteral("another window"))) << Asked.toStdString();
    EXPECT_TRUE(SameGameContent(CaptureSavedGame(Puzzle()), played));
    JoinRightNeighbour(2, 2);
    // A forced save of a changed game still leaves the file's bytes as they were.
    Window().Keeper().AutoSaveNow(true);
    Crash();
    EXPECT_EQ(ReadFileBytes(save, std::size_t{1} << 26), bytes);
}

TEST_F(Keeping, AFinishedGameIsNotOfferedAgain) {
    Open();
    JoinRightNeighbour(0, 0);
    WaitForAutoSave();
    CompleteWithAutoSolve();
    // Completion removes the save, so nothing is offered after the Crash.
    EXPECT_FALSE(Window().Keeper().AutoSave()->Exists());
    Crash();

    OpenExpectingNoQuestion();
}

TEST_F(Keeping, TwoPuzzlesNeverShareAnAutomaticSave) {
    Open();
    const std::filesystem::path first = AutoSaveFile();
    TPackageContents other = SmallPuzzle();
    // A 322 by 240 pattern picture makes this a different puzzle from the first one.
    other.PuzzlePicture->Data = EncodeJpeg(PatternBitmap(322, 240), false);
    Crash();
    Open(other);
    EXPECT_NE(AutoSaveFile(), first);
    // Both saves live in the same folder, under different names.
    EXPECT_EQ(AutoSaveFile().parent_path(), first.parent_path());
}

TEST_F(Keeping, UndoAndRedoWalkOverMoreThanFiftyStepsExactly) {
    Open();
    const TBoardSnapshot start = Window().puzMain->TakeSnapshot();
    // More than fifty moves, so the undo history must hold all of them.
    constexpr int Steps = 55;
    // The topmost group, there and back along the same way: the deal may put
    // it at the board's edge, so the first move goes towards the middle and
    // no step ever presses beyond the board.
    const TPiece& piece = *Puzzle().Table().FGroups.back()->Pieces(0);
    const QWidget& board = *Window().puzMain;
    // If the piece's centre lies left of the board's middle, it goes 12 pixels right, otherwise 12
    // left. Vertically it goes 8 pixels down or up in the same way.
    const QPoint there(piece.FX + Puzzle().PieceWidth() / 2 < board.width() / 2 ? 12 : -12,
                       piece.FY + Puzzle().PieceHeight() / 2 < board.height() / 2 ? 8 : -8);
    for (int i = 0; i < Steps; ++i) {
        // Even steps go there and odd ones come back: 28 out and 27 back leave the group one step
        // from its start, which is why end differs from start.
        DragBy(piece, i % 2 == 0 ? there : -there);
        Flush();
        // Each drag ends with nothing carried, so every step is a finished move.
        ASSERT_EQ(Puzzle().Carried().Count(), 0);
    }
    const TBoardSnapshot end = Window().puzMain->TakeSnapshot();
    ASSERT_FALSE(SamePieces(start, end));

    for (int i = 0; i < Steps; ++i) {
        // Each of the 55 steps can be undone, and after the last one nothing more can be, so no
        // step was lost or added.
        ASSERT_TRUE(Window().alMain->actUndo->isEnabled()) << "step " << i;
        Undo();
    }
    EXPECT_FALSE(Window().alMain->actUndo->isEnabled());
    TBoardSnapshot back = Window().puzMain->TakeSnapshot();
    // Containers and stacking order both come back.
    EXPECT_EQ(back.Game.Containers, start.Game.Containers);
    EXPECT_EQ(back.Stacking, start.Stacking);

    for (int i = 0; i < Steps; ++i) {
        ASSERT_TRUE(Window().alMain->actRedo->isEnabled()) << "step " << i;
        Redo();
    }
    back = Window().puzMain->TakeSnapshot();
    EXPECT_EQ(back.Game.Containers, end.Game.Containers);
    EXPECT_EQ(back.Stacking, end.Stacking);
}

TEST_F(Keeping, ProgressFollowsJoinsUndoAndLoads) {
    Open();
    // A deal of its own, so that no third piece happens to join.
    Window().puzMain->Puzzle().Generator().Seed(17);
    Play(dfEasy);
    // The first join counts 2 pieces, the next one adds 1: 0, then 2, then 3.
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("0 of 30 pieces joined")));
    JoinRightNeighbour(0, 0);
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("2 of 30 pieces joined")));
    JoinRightNeighbour(1, 0);
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("3 of 30 pieces joined")));
    // The file holds the game with 3 pieces joined.
    Window().puzMain->SaveToFile(Dir.File("three.pcp"));

    Undo();
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("2 of 30 pieces joined")));
    Undo();
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("0 of 30 pieces joined")));
    Redo();
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("2 of 30 pieces joined")));

    const QObject context;
    AnswerDiscardQuestion(QMessageBox::Discard, context);
    // Discard brings no save dialog, so only the open dialog is answered and no save path is
    // needed.
    AnswerFileDialogs(context, {}, Dir.File("three.pcp"), 1);
    Window().alMain->actOpen->trigger();
    // The loaded file's progress replaces that of the undone game.
    EXPECT_TRUE(ProgressLabel().startsWith(QStringLiteral("3 of 30 pieces joined")));
    // A load starts a fresh history.
    EXPECT_FALSE(Window().alMain->actUndo->isEnabled());
    EXPECT_FALSE(Window().alMain->actRedo->isEnabled());
}

TEST_F(Keeping, TheEndingMessageShowsThePiecesAndTheTimeUntilTheNextClick) {
    Open();
    CompleteWithAutoSolve();
    const TEndingMessage& message = *Window().FEndingMessage;
    ASSERT_TRUE(message.isVisible());
    EXPECT_TRUE(message.text().contains(QStringLiteral("complete")));
    EXPECT_TRUE(message.text().contains(QStringLiteral("30 pieces in 0:00:")));
    // Over the middle of the board.
    const QRect board = Window().puzMain->rect();
    // The centres may differ by a pixel, which allows for the rounding of odd sizes.
    EXPECT_LE(std::abs(message.geometry().center().x() - board.center().x()), 1);
    EXPECT_LE(std::abs(message.geometry().center().y() - board.center().y()), 1);
    // Completion ends the history and stops the clock.
    EXPECT_FALSE(Window().alMain->actUndo->isEnabled());
    EXPECT_FALSE(Window().Keeper().Clock().Running());

    // A click anywhere on the board, here near its top left corner, hides the message.
    QTest::mouseClick(Window().puzMain, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(message.isVisible());
}

TEST_F(Keeping, TheEndingMessageAlsoGoesWithAKey) {
    Open();
    CompleteWithAutoSolve();
    ASSERT_TRUE(Window().FEndingMessage->isVisible());
    QTest::keyClick(&Window(), Qt::Key_Space);
    EXPECT_FALSE(Window().FEndingMessage->isVisible());
}

TEST_F(Keeping, SoundOnShowsItsStateAsACheckMark) {
    Open();
    QAction& sound = *Window().alMain->actSoundsOnOff;
    EXPECT_TRUE(sound.isCheckable());
    EXPECT_TRUE(sound.isChecked());
    sound.trigger();
    EXPECT_FALSE(sound.isChecked());
    // The text stays the same while unchecked: the check mark alone shows the state.
    EXPECT_EQ(sound.text(), QStringLiteral("&On"));
    sound.trigger();
    EXPECT_TRUE(sound.isChecked());
}

TEST_F(Keeping, FileDialogsStartInTheDocumentsThenWhereTheLastOneEnded) {
    // A home of the test's own, with its documents folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(QString::fromStdString((Dir.Path() / "home").string())));
    // With HOME pointing here, the documents folder the dialog starts in is this Documents folder.
    std::filesystem::create_directories(Dir.Path() / "home" / "Documents");
    Open();
    const QObject context;
    QString firstFolder;
    WhenModal<QFileDialog>(context, [&](QFileDialog& dialog) {
        firstFolder = dialog.directory().absolutePath();
        ChooseFile(dialog, Dir.File("here.pcp"));
    });
    Window().alMain->actSave->trigger();
    EXPECT_EQ(firstFolder, QString::fromStdString((Dir.Path() / "home" / "Documents").string()));

    QString secondFolder;
    WhenModal<QFileDialog>(context, [&](QFileDialog& dialog) {
        secondFolder = dialog.directory().absolutePath();
        // Only the starting folder matters, so the dialog is refused.
        dialog.reject();
    });
    Window().alMain->actSave->trigger();
    // The second dialog starts in the folder where here.pcp was saved.
    EXPECT_EQ(secondFolder, QString::fromStdString(Dir.Path().string()));
    qputenv("HOME", home);
}

TEST_F(Keeping, AnAutomaticSaveThatFailsIsToldOnceAndStopsNothing) {
    // The data folder cannot be made: a file stands in its place.
    std::ofstream(Dir.File("data")) << "not a folder";
    int warnings = 0;
    const QObject context;
    // Each box is handled and then the handler sets itself up again, so every box is answered. The
    // save question gets Discard, and any other box is counted as a warning.
    std::function<void()> answer = [&] {
        WhenModal<QMessageBox>(context, [&](QMessageBox& box) {
            if (box.text() == QStringLiteral("Save the current game?")) {
                box.button(QMessageBox::Discard)->click();
            } else {
                ++warnings;
                Asked = box.text();
                box.button(QMessageBox::Ok)->click();
            }
            answer();
        });
    };
    answer();
    Open();
    JoinRightNeighbour(0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return warnings > 0; }));
    // The warning points the player to saving by hand.
    EXPECT_TRUE(Asked.contains(QStringLiteral("File > Save"))) << Asked.toStdString();

    // A further change and an Exit bring no second warning.
    JoinRightNeighbour(2, 2);
    Window().close();
    Flush();
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(warnings, 1);
}

TEST_F(Keeping, TheClockRunsOnlyWhileTheWindowIsActiveAndNotMinimised) {
    Open();
    EXPECT_TRUE(Window().Keeper().Clock().Running());
    EXPECT_TRUE(Window().Keeper().ClockTicking());
    // Four spaces before the minutes, and no minute has passed yet.
    EXPECT_TRUE(ProgressLabel().endsWith(QStringLiteral("    0 min"))) << ProgressLabel().toStdString();
    Window().setWindowState(Qt::WindowMinimized);
    Flush();
    EXPECT_FALSE(Window().Keeper().Clock().Running());
    // A stopped clock leaves an idle window nothing to draw.
    EXPECT_FALSE(Window().Keeper().ClockTicking());
    // The elapsed time does not move across a Flush while the window is minimised.
    const std::int64_t stopped = Window().Keeper().Clock().ElapsedMs();
    Flush();
    EXPECT_EQ(Window().Keeper().Clock().ElapsedMs(), stopped);
    // Maximised and made active again, the clock runs once more.
    Window().setWindowState(Qt::WindowMaximized);
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    EXPECT_TRUE(Window().Keeper().Clock().Running());
    EXPECT_TRUE(Window().Keeper().ClockTicking());
}

TEST_F(Keeping, TheChallengeChooserExplainsTheHiddenGame) {
    Open();
    TdlgDifficultySelector chooser(&Window());
    const QString hint = chooser.rgDifficulty->button(dfHidden)->toolTip();
    EXPECT_TRUE(hint.contains(QStringLiteral("hidden"))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("450"))) << hint.toStdString();
    // Each of the other challenges has a tooltip too.
    for (int challenge : {dfEasy, dfHarder, dfMedium})
        EXPECT_FALSE(chooser.rgDifficulty->button(challenge)->toolTip().isEmpty()) << challenge;
}

} // namespace
} // namespace jigsaws

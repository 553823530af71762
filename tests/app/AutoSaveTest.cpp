// The pieces of keeping a game that need no window: the automatic save's
// files, the playing-time clock, the undo history and the progress count.

#include "PackageFixtures.h"
#include "app/AutoSave.h"
#include "model/GameRules.h"
#include "app/PlayClock.h"
#include "app/UndoHistory.h"
#include "model/Puzzle.h"
#include "model/SavedGame.h"
#include "platform/FileError.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jigsaws {
namespace {

using testing::TTempDir;

// A game of the easy grid (6 x 5) whose pieces stand in groups of the given
// sizes, filled row by row, each group at its own offset.
TSavedGame GameOfGroups(std::initializer_list<int> sizes) {
    TSavedGame game;
    int cell = 0;
    int offset = 0;
    // `cell` runs on across groups, so sizes {1, 1, 2} take cells 0, then 1, then 2 and 3. The
    // column is cell % 6 and the row is cell / 6. Cell 7 in the second group lies at column 1, row
    // 1, with x = 50 + 3 = 53 and y = 40 + 3 = 43.
    for (int size : sizes) {
        TSavedGroup group;
        group.Kinds = pkBoth;
        for (int i = 0; i < size; ++i, ++cell)
            group.Pieces.push_back({cell % 6 * 50 + offset, cell / 6 * 40 + offset, cell % 6,
                                    cell / 6, skFlat, skFlat, skFlat, skFlat, false});
        game.Containers[0].Groups.push_back(group);
        offset += 3;
    }
    game.Containers[0].Visible = true;
    // Every container after the first gets a caption "F1", "F2" and so on, so that captions differ
    // from their defaults.
    for (std::size_t i = 1; i < SavedContainerCount; ++i)
        game.Containers[i].Caption = "F" + std::to_string(i);
    return game;
}

// Every cell of a challenge's grid a piece of its own, shifted sideways.
TSavedGame SinglePieces(int xShift, TDifficulty challenge = dfEasy) {
    // Starts from the empty game of groups, so the containers carry the same captions and
    // visibility as there.
    TSavedGame game = GameOfGroups({});
    game.Difficulty = challenge;
    // Each cell becomes a one-piece group at (col * 20 + xShift, row * 20). Games with different
    // shifts therefore differ at every piece.
    const TGridSize grid = ChallengeGrid(challenge);
    for (int row = 0; row < grid.Rows; ++row)
        for (int col = 0; col < grid.Cols; ++col)
            game.Containers[0].Groups.push_back(
                {pkBoth, {{col * 20 + xShift, row * 20, col, row, skFlat, skFlat, skFlat, skFlat,
                           false}}});
    return game;
}

// The save's folder is two levels that do not exist yet, so Write has to create them. Exists turns
// true only after the write and false again after Remove.
TEST(AutoSave, GivesBackTheGameAndItsPlayingTime) {
    const TTempDir dir;
    const TAutoSave save(dir.Path() / "nested" / "autosave", QStringLiteral("key"));
    EXPECT_FALSE(save.Exists());
    const TSavedGame game = SinglePieces(7);
    save.Write(game, 123456);
    ASSERT_TRUE(save.Exists());
    const TAutoSavedGame back = save.Read();
    EXPECT_EQ(back.Game.Containers[0].Groups, game.Containers[0].Groups);
    EXPECT_EQ(back.PlayingTimeMs, 123456);
    // The game itself is an ordinary saved-game file.
    EXPECT_EQ(ReadFile(save.GameFile()).Containers[0].Groups, game.Containers[0].Groups);

    save.Remove();
    EXPECT_FALSE(save.Exists());
}

// The records are empty, cut short, not an object, negative and not text. Each one, and a missing
// record, gives a playing time of 0 instead of an error.
TEST(AutoSave, ADamagedTimeRecordCostsOnlyTheTime) {
    const TTempDir dir;
    const TAutoSave save(dir.Path(), QStringLiteral("key"));
    save.Write(SinglePieces(0), 5000);
    for (const char* record : {"", "{", "[1,2]", "{\"playingTimeMs\": -40}", "\xff\xfe"}) {
        std::ofstream(dir.File("key.time"), std::ios::binary | std::ios::trunc) << record;
        EXPECT_EQ(save.Read().PlayingTimeMs, 0) << record;
    }
    std::filesystem::remove(dir.File("key.time"));
    EXPECT_EQ(save.Read().PlayingTimeMs, 0);
}

// Cutting the game file to 100 bytes makes Read throw EInvalidSavedGame. SetAside then moves all
// 100 bytes to a "key.damaged-" file in the same folder. After that Exists is false, and a new
// Write reads back without error.
TEST(AutoSave, ADamagedGameIsRefusedAndSetAsideWhole) {
    const TTempDir dir;
    const TAutoSave save(dir.Path(), QStringLiteral("key"));
    save.Write(SinglePieces(0), 5000);
    std::filesystem::resize_file(save.GameFile(), 100);
    EXPECT_THROW(save.Read(), EInvalidSavedGame);

    const std::filesystem::path aside = save.SetAside();
    EXPECT_FALSE(save.Exists());
    EXPECT_EQ(std::filesystem::file_size(aside), 100u);
    EXPECT_EQ(aside.parent_path(), dir.Path());
    EXPECT_NE(aside.filename().string().find("key.damaged-"), std::string::npos);
    // A new save starts afresh beside it.
    save.Write(SinglePieces(1), 0);
    EXPECT_NO_THROW(save.Read());
}

// A forked child saves in an endless loop and is killed at varying points. After each kill, Read
// must give back one of the three games whole.
TEST(AutoSave, AWriteKilledMidwayLeavesTheLastWholeSave) {
    const TTempDir dir;
    const TAutoSave save(dir.Path(), QStringLiteral("key"));
    // Large games, so that a kill is likely to land inside a write.
    std::vector<TSavedGame> games;
    for (int shift : {0, 1, 2})
        games.push_back(SinglePieces(shift, dfHarder));
    save.Write(games[0], 1);

    for (int round = 0; round < 5; ++round) {
        // The child writes one byte down this pipe after its first write in the loop. The parent
        // blocks until then, so the kill comes after the child has started writing.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes for ever, saying so after the first.
            for (int i = 1;; ++i) {
                save.Write(games[static_cast<std::size_t>(i % 3)], i);
                if (i == 1 && write(ready[1], "x", 1) != 1)
                    _exit(1);
            }
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        // Let it get into later writes by a varying amount before the kill.
        for (int i = 0; i < round * 20; ++i)
            sched_yield();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Both ends are closed after each round, so every round uses a pipe of its own.
        close(ready[0]);
        close(ready[1]);

        const TAutoSavedGame back = save.Read();
        bool known = false;
        for (const TSavedGame& game : games)
            known = known || back.Game.Containers[0].Groups == game.Containers[0].Groups;
        EXPECT_TRUE(known) << "round " << round;
    }
}

// Claim holds one lock per key and folder. A second claimant of the same key is refused while the
// first lives, and another key is free. Leaving the scope releases the lock. A lock left by a
// process that exits without releasing it stays on disk as key.lock, yet can still be claimed.
TEST(AutoSave, OnePlayerAtATimeKeepsTheSaveAndADeadOnesLockIsTakenOver) {
    const TTempDir dir;
    {
        TAutoSave first(dir.Path(), QStringLiteral("key"));
        ASSERT_TRUE(first.Claim());
        TAutoSave second(dir.Path(), QStringLiteral("key"));
        EXPECT_FALSE(second.Claim());
        // Another puzzle's save is free.
        TAutoSave other(dir.Path(), QStringLiteral("other"));
        EXPECT_TRUE(other.Claim());
    }
    // All three savers were destroyed at the closing brace, so the key can be claimed again.
    EXPECT_TRUE(TAutoSave(dir.Path(), QStringLiteral("key")).Claim());

    // A player that dies holding the lock leaves it behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TAutoSave dying(dir.Path(), QStringLiteral("key"));
        // _exit runs no destructors, so the lock is left without being released.
        _exit(dying.Claim() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have held the lock itself, or the takeover below would prove nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(dir.File("key.lock")));
    EXPECT_TRUE(TAutoSave(dir.Path(), QStringLiteral("key")).Claim());
}

// The key depends on the pixels and on the shape. One bit changed in the last pixel, or a 30 x 40
// pattern in place of 40 x 30, each give another key. The same pattern rebuilt gives the same key.
TEST(AutoSave, EachPictureHasItsOwnKey) {
    const TBitmap32 a = testing::PatternBitmap(40, 30);
    TBitmap32 b = a;
    b.SetPixel(39, 29, b.Pixel(39, 29) ^ 1u);
    const TBitmap32 c = testing::PatternBitmap(30, 40);
    EXPECT_EQ(TAutoSave::KeyOf(a), TAutoSave::KeyOf(testing::PatternBitmap(40, 30)));
    EXPECT_NE(TAutoSave::KeyOf(a), TAutoSave::KeyOf(b));
    EXPECT_NE(TAutoSave::KeyOf(a), TAutoSave::KeyOf(c));
}

// The save's folder would lie under a plain file, so it cannot be made, and Write throws
// EFileError.
TEST(AutoSave, AFolderThatCannotBeMadeIsAClearError) {
    const TTempDir dir;
    std::ofstream(dir.File("plain file")) << "x";
    const TAutoSave save(dir.File("plain file") / "autosave", QStringLiteral("key"));
    EXPECT_THROW(save.Write(SinglePieces(0), 0), EFileError);
}

// Time is moved on by hand. Only the stretches between starting and stopping count: 500 + 2000 +
// 1000 + 500 = 4000. Reset with no argument gives 0 and a stopped clock.
TEST(PlayClock, CountsOnlyWhileRunningAndAddsUpOverStretches) {
    std::int64_t now = 1000;
    TPlayClock clock([&now] { return now; });
    clock.Reset(500);
    now += 10000; // stopped: not counted
    EXPECT_EQ(clock.ElapsedMs(), 500);
    clock.SetRunning(true);
    now += 2000;
    EXPECT_EQ(clock.ElapsedMs(), 2500);
    // Starting a running clock again keeps the first start, so 1000 ms more brings it to 3500 at
    // the stop.
    clock.SetRunning(true); // no new start
    now += 1000;
    clock.SetRunning(false);
    now += 60000; // minimised or in the background
    EXPECT_EQ(clock.ElapsedMs(), 3500);
    clock.SetRunning(true);
    now += 500;
    EXPECT_EQ(clock.ElapsedMs(), 4000);
    clock.Reset();
    EXPECT_EQ(clock.ElapsedMs(), 0);
    EXPECT_FALSE(clock.Running());
}

// Hours have no padding, while minutes and seconds always have two digits. Milliseconds are
// dropped, so 999 reads as 0:00:00, and 36425000 is 10 h, 7 min and 5 s.
TEST(PlayClock, TimesReadAsHoursMinutesSeconds) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0:00:00"}, {999, "0:00:00"}, {61000, "0:01:01"}, {3599999, "0:59:59"},
        {3600000, "1:00:00"}, {36000000 + 425000, "10:07:05"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(FormatPlayingTime(ms), text) << ms;
}

// ToNext is the time left to the next whole minute. 61000 ms is 1000 ms into minute 1, so 59000
// remain, and an exact minute gives a full 60000. From one hour on, the text shows hours with
// two-digit minutes.
TEST(PlayClock, TheBarReadsWholeMinutesAndKnowsWhenTheNextOneIsDue) {
    struct TCase {
        std::int64_t Ms;
        const char* Text;
        std::int64_t ToNext;
    };
    const TCase cases[] = {
        {0, "0 min", 60000},          {59999, "0 min", 1},
        {60000, "1 min", 60000},      {61000, "1 min", 59000},
        {3599999, "59 min", 1},       {3600000, "1 h 00 min", 60000},
        {36000000 + 425000, "10 h 07 min", 55000},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FormatPlayingMinutes(c.Ms), c.Text) << c.Ms;
        EXPECT_EQ(MsToNextMinute(c.Ms), c.ToNext) << c.Ms;
    }
}

// The stacking order lists each one-piece group by the cell of its piece, in the order of the
// groups.
TBoardSnapshot Board(int shift) {
    TBoardSnapshot board{SinglePieces(shift), {}};
    for (const TSavedGroup& group : board.Game.Containers[0].Groups)
        board.Stacking.emplace_back(group.Pieces[0].Col, group.Pieces[0].Row);
    return board;
}

// Recording an unchanged board is no step. From Board(2), two undos reach Board(0), and a third
// finds nothing. A move recorded after a redo drops the rest of the redo, so undo goes back to
// Board(1).
TEST(UndoHistory, StepsGoBackAndForthAndANewMoveForgetsTheRedo) {
    TUndoHistory history;
    history.Reset(Board(0));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Record(Board(0))) << "nothing moved";
    EXPECT_TRUE(history.Record(Board(1)));
    EXPECT_TRUE(history.Record(Board(2)));

    auto back = history.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Game, Board(1).Game);
    back = history.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Game, Board(0).Game);
    EXPECT_FALSE(history.Undo());
    auto forth = history.Redo();
    ASSERT_TRUE(forth);
    EXPECT_EQ(forth->Game, Board(1).Game);

    EXPECT_TRUE(history.Record(Board(5)));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo()->Game, Board(1).Game);
}

// A changed caption is not a step, but swapping the first and last entries of the stacking order
// is.
TEST(UndoHistory, ARestackingIsAStepAndRenamingIsNot) {
    TUndoHistory history;
    history.Reset(Board(0));
    TBoardSnapshot renamed = Board(0);
    renamed.Game.Containers[2].Caption = "Sky";
    EXPECT_FALSE(history.Record(renamed));
    TBoardSnapshot restacked = Board(0);
    std::swap(restacked.Stacking.front(), restacked.Stacking.back());
    EXPECT_TRUE(history.Record(restacked));
}

// After MaxSteps + 10 moves, only MaxSteps undos are possible. The oldest board reached is
// Board(10), because the ten earliest steps were dropped.
TEST(UndoHistory, KeepsTheNewestStepsWhenFull) {
    TUndoHistory history;
    history.Reset(Board(0));
    const int moves = static_cast<int>(TUndoHistory::MaxSteps) + 10;
    for (int i = 1; i <= moves; ++i)
        ASSERT_TRUE(history.Record(Board(i)));
    int undone = 0;
    std::optional<TBoardSnapshot> last;
    while (auto step = history.Undo()) {
        last = step;
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(TUndoHistory::MaxSteps));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Game, Board(moves - static_cast<int>(TUndoHistory::MaxSteps)).Game);
}

// Progress pairs the pieces in groups of two or more with all pieces: {1, 1, 2} gives 2 of 4. A
// game counts as completed only when it has a single group, even one piece. The empty game is
// never completed.
TEST(GameRules, ProgressCountsJoinedPiecesAndOneGroupCompletes) {
    struct TCase {
        TSavedGame Game;
        TGameProgress Progress;
        bool Completed;
    };
    TSavedGame boxed = GameOfGroups({28});
    // Container 3 gains a two-piece group. The game then has 30 pieces, all joined, but in two
    // groups, so it is not completed.
    boxed.Containers[3].Groups.push_back(GameOfGroups({2}).Containers[0].Groups.front());
    const TCase cases[] = {
        {GameOfGroups({}), {0, 0}, false},
        {GameOfGroups({1}), {0, 1}, true},
        {GameOfGroups({30}), {30, 30}, true},
        {GameOfGroups({1, 1, 2}), {2, 4}, false},
        {GameOfGroups({29, 1}), {29, 30}, false},
        // A group in a box is as much part of the game as one on the table.
        {boxed, {30, 30}, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ProgressOf(c.Game), c.Progress) << ProgressText(c.Progress);
        EXPECT_EQ(IsCompleted(c.Game), c.Completed) << ProgressText(c.Progress);
    }
}

// Making a box visible and moving it leave the content the same, but naming it does not. The last
// check fixes ProgressText's wording.
TEST(GameState, TheSameGameIgnoresBoxWindowsButNotTheNamesGiven) {
    TSavedGame a = GameOfGroups({1, 1, 2});
    TSavedGame b = a;
    b.Containers[4].Visible = true;
    b.Containers[4].Location = {1, 2, 3, 4};
    EXPECT_TRUE(SameGameContent(a, b));
    b.Containers[4].Caption = "Sea";
    EXPECT_FALSE(SameGameContent(a, b));
    EXPECT_EQ(ProgressText({212, 450}), "212 of 450 pieces joined");
}

} // namespace
} // namespace jigsaws

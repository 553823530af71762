// The keeping of a game without a window: a board, its picture and the
// keeper, driven as the window drives them.

#include "BitmapMatch.h"
#include "FolderBytes.h"
#include "MainWindowFixture.h"
#include "PackageFixtures.h"
#include "app/AutoSave.h"
#include "app/GameDocument.h"
#include "app/GameKeeper.h"
#include "app/PictureGameFile.h"
#include "board/PuzzleBoard.h"
#include "model/GameRules.h"
#include "model/Puzzle.h"
#include "platform/FileBytes.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;
using namespace std::chrono_literals;

class GameKeeping : public ::testing::Test {
protected:
    GameKeeping() {
        Board.resize(800, 600);
        Board.Puzzle().Generator().Seed(3);
    }

    void BeginPublished() {
        Keeper.SetDocument(PublishedPuzzle(Picture, "pattern"));
        Keeper.Begin(Keeper.Document()->FirstGame());
    }

    // A drag of the topmost group, which the board reports when it ends.
    void Move(QPoint by = {30, 20}) {
        DragOnBoard(Board, *Board.Puzzle().Table().FGroups.back()->Pieces(0), by);
        QApplication::processEvents();
    }

    TSavedGame Game() const { return CaptureSavedGame(Board.Puzzle()); }

    // What the automatic save holds; an empty game while there is none.
    TSavedGame AutoSaved() const {
        const TAutoSave& save = *Keeper.AutoSave();
        return save.Exists() ? save.Read().Game : TSavedGame{};
    }

    bool AutoSaveHolds(const TSavedGame& game) const {
        return QTest::qWaitFor([&] { return SameGameContent(AutoSaved(), game); });
    }

    TTempDir Dir;
    TBitmap32 Picture = PatternBitmap(320, 240);
    TG32_CustomPuzzle Board;
    TGameKeeper Keeper{Board, Picture, Dir.Path() / "autosave"};
};

TEST_F(GameKeeping, ChangesWaitForTheAutomaticSaveAsLongAsTheIntervalSays) {
    BeginPublished();
    Keeper.SetAutoSaveInterval(1h);
    // The first change of a game goes at once, whatever the interval.
    Move();
    const TSavedGame first = Game();
    ASSERT_TRUE(AutoSaveHolds(first));

    Move({-20, 25});
    const TSavedGame second = Game();
    ASSERT_FALSE(SameGameContent(first, second));
    QApplication::processEvents();
    EXPECT_TRUE(SameGameContent(AutoSaved(), first));

    // A shorter interval applies to the change already waiting.
    Keeper.SetAutoSaveInterval(0ms);
    EXPECT_TRUE(AutoSaveHolds(second));
}

TEST_F(GameKeeping, MovesBecomeStepsThatUndoAndRedoWalkAndABeginForgets) {
    BeginPublished();
    const TSavedGame dealt = Game();
    Move();
    const TSavedGame first = Game();
    Move({-25, 30});
    const TSavedGame second = Game();

    Keeper.Undo();
    EXPECT_EQ(Game().Containers, first.Containers);
    Keeper.Undo();
    EXPECT_EQ(Game().Containers, dealt.Containers);
    EXPECT_FALSE(Keeper.CanUndo());
    Keeper.Redo();
    Keeper.Redo();
    EXPECT_EQ(Game().Containers, second.Containers);
    EXPECT_FALSE(Keeper.CanRedo());

    Keeper.Undo();
    Keeper.Begin({TDealGame{dfHarder}});
    EXPECT_EQ(Board.Difficulty(), dfHarder);
    EXPECT_FALSE(Keeper.CanUndo());
    EXPECT_FALSE(Keeper.CanRedo());
    EXPECT_FALSE(Keeper.GameChanged());
}

// The player stops a new deal of the picture while it is cut: the game
// before goes on as it was, its steps, its changes and its automatic save.
TEST_F(GameKeeping, AStoppedDealLeavesTheGameBeforeAndItsKeeping) {
    Keeper.SetDocument(OwnPictureGame(Picture, "pattern.png", std::nullopt, {}, TGridSize{10, 8}));
    // The first deal of a picture has no game before it to go back to.
    Board.OnDealProgress = [](int, int, bool mayStop) { return !mayStop; };
    EXPECT_TRUE(Keeper.Begin(Keeper.Document()->FirstGame()));
    ASSERT_EQ(Board.Puzzle().Grid(), (TGridSize{10, 8}));
    Keeper.SetAutoSaveInterval(1h);
    Move();
    ASSERT_TRUE(AutoSaveHolds(Game()));
    Move({-20, 25});
    const TSavedGame played = Game();
    int begun = 0;
    const auto connection = QObject::connect(&Keeper, &TGameKeeper::GameBegun, [&] { ++begun; });

    int told = 0;
    Board.OnDealProgress = [&told](int, int, bool mayStop) {
        EXPECT_TRUE(mayStop);
        return ++told < 2;
    };
    EXPECT_FALSE(Keeper.Begin({TDealGame{dfEasy, TGridSize{40, 30}}}));
    EXPECT_EQ(told, 2);
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(Game(), played);
    EXPECT_TRUE(Keeper.GameChanged());
    ASSERT_TRUE(Keeper.CanUndo());
    // The second move still waits for the automatic save, and gets there.
    EXPECT_FALSE(SameGameContent(AutoSaved(), played));
    Keeper.SetAutoSaveInterval(0ms);
    EXPECT_TRUE(AutoSaveHolds(played));
    Keeper.Undo();
    EXPECT_NE(Game(), played);

    // Not stopped, the deal replaces the game.
    Board.OnDealProgress = [](int, int, bool) { return true; };
    EXPECT_TRUE(Keeper.Begin({TDealGame{dfEasy, TGridSize{40, 30}}}));
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(Board.Puzzle().GroupCount(), 1200);
    EXPECT_FALSE(Keeper.CanUndo());
    QObject::disconnect(connection);
}

// A picture opened while a game of another stands: its first deal is dealt
// from the new picture where it lies. Stopped, at its start or while it is
// cut, it leaves the game before exactly, its picture, document, steps,
// clock and automatic save, whatever the player answered about that game;
// let through, the game before goes as they answered and the new picture
// is the keeper's.
TEST_F(GameKeeping, ANewPicturesFirstDealStoppedLeavesTheGameBeforeExactly) {
    struct TCase {
        ELeftGame Left;
        // The progress call that stops the deal; 0 lets it through.
        int StopAt;
    };
    const TCase cases[] = {{ELeftGame::Discarded, 1}, {ELeftGame::Discarded, 3},
                           {ELeftGame::Kept, 3},      {ELeftGame::Discarded, 0},
                           {ELeftGame::Kept, 0}};
    int run = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "left " << static_cast<int>(c.Left) << ", stopped at call " << c.StopAt);
        const std::filesystem::path folder = Dir.Path() / ("saves" + std::to_string(++run));
        TBitmap32 picture = PatternBitmap(320, 240);
        TG32_CustomPuzzle board;
        board.resize(800, 600);
        board.Puzzle().Generator().Seed(7);
        board.OnDealProgress = [](int, int, bool) { return true; };
        TGameKeeper keeper(board, picture, folder);
        keeper.SetDocument(OwnPictureGame(picture, "first.png", std::nullopt, {}, TGridSize{10, 8}));
        ASSERT_TRUE(keeper.Begin(keeper.Document()->FirstGame()));
        keeper.SetAutoSaveInterval(1h);
        const auto move = [&board](QPoint by) {
            DragOnBoard(board, *board.Puzzle().Table().FGroups.back()->Pieces(0), by);
            QApplication::processEvents();
        };
        move({30, 20});
        const TSavedGame first = CaptureSavedGame(board.Puzzle());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return keeper.AutoSave()->Exists() && SameGameContent(keeper.AutoSave()->Read().Game, first);
        }));
        // The second move waits for the automatic save.
        move({-20, 25});
        board.ZoomIn();
        const TSavedGame played = CaptureSavedGame(board.Puzzle());
        const TBoardSnapshot snapshot = board.TakeSnapshot();
        const TBoardView view = board.View();
        board.PaintScreen();
        const TBitmap32 shown = board.Screen();
        const TBitmap32 pixels = picture;
        const TGameDocument* document = keeper.Document();
        const auto saves = FolderBytes(folder);
        const std::int64_t clock = keeper.Clock().ElapsedMs();

        int told = 0;
        board.OnDealProgress = [&](int, int, bool mayStop) {
            EXPECT_TRUE(mayStop);
            return c.StopAt == 0 || ++told < c.StopAt;
        };
        int begun = 0;
        const auto connection = QObject::connect(&keeper, &TGameKeeper::GameBegun, [&] { ++begun; });
        const bool opened = keeper.Open(OwnPictureGame(picture, "second.png", std::nullopt, {}, TGridSize{40, 30}),
                                        PatternBitmap(480, 320), c.Left);
        QObject::disconnect(connection);
        if (c.StopAt > 0) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(told, c.StopAt);
            EXPECT_EQ(begun, 0);
            EXPECT_EQ(CaptureSavedGame(board.Puzzle()), played);
            EXPECT_EQ(board.TakeSnapshot().Stacking, snapshot.Stacking);
            EXPECT_EQ(board.View(), view);
            EXPECT_EQ(board.PictureBitmap(), &picture);
            EXPECT_TRUE(SameBitmap(picture, pixels));
            board.PaintScreen();
            EXPECT_TRUE(SameBitmap(board.Screen(), shown));
            EXPECT_EQ(keeper.Document(), document);
            EXPECT_EQ(FolderBytes(folder), saves);
            EXPECT_EQ(keeper.Clock().ElapsedMs(), clock);
            EXPECT_TRUE(keeper.GameChanged());
            EXPECT_TRUE(keeper.CanUndo());
            // The second move still gets to the automatic save.
            keeper.SetAutoSaveInterval(0ms);
            EXPECT_TRUE(QTest::qWaitFor([&] { return SameGameContent(keeper.AutoSave()->Read().Game, played); }));
            continue;
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(begun, 1);
        EXPECT_EQ(board.Puzzle().Grid(), (TGridSize{40, 30}));
        EXPECT_EQ(board.PictureBitmap(), &picture);
        EXPECT_TRUE(SameBitmap(picture, PatternBitmap(480, 320)));
        EXPECT_EQ(keeper.Document()->SuggestedName(), QStringLiteral("second"));
        EXPECT_FALSE(keeper.CanUndo());
        keeper.FinishAutoSave();
        // The game before: thrown away, or kept as it was left.
        const TAutoSave before(folder, TAutoSave::KeyOf(pixels), pixels, "first.png");
        if (c.Left == ELeftGame::Discarded)
            EXPECT_FALSE(before.Exists());
        else
            EXPECT_TRUE(SameGameContent(before.Read().Game, played));
    }
}

// Sorting the table and dropping into or emptying a box are moves like a
// drag: the board reports them, so they are undone one by one, and one that
// moved nothing is no step.
TEST_F(GameKeeping, CommandsThatMoveGroupsAreStepsTheBoardReports) {
    BeginPublished();
    const TSavedGame dealt = Game();
    const TPiece& piece = *Board.Puzzle().Table().FGroups.back()->Pieces(0);
    const QPoint at(piece.FX + Board.Puzzle().PieceWidth() / 2,
                    piece.FY + Board.Puzzle().PieceHeight() / 2);
    SendMouse(Board, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Board, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    ASSERT_GT(Board.Puzzle().Carried().Count(), 0);
    EXPECT_FALSE(Keeper.CanUndo()) << "carrying is no step";

    ASSERT_TRUE(Board.DropCarriedInBox(0));
    const TSavedGame inBox = Game();
    Board.EmptyBox(1);
    EXPECT_TRUE(Keeper.CanUndo());
    Board.EmptyBox(0);
    const TSavedGame emptied = Game();
    Board.SortTable();
    ASSERT_FALSE(SameGameContent(Game(), emptied)) << "the deal was already sorted";

    Keeper.Undo();
    EXPECT_EQ(Game().Containers, emptied.Containers);
    Keeper.Undo();
    EXPECT_EQ(Game().Containers, inBox.Containers);
    Keeper.Undo();
    EXPECT_EQ(Game().Containers, dealt.Containers);
    EXPECT_FALSE(Keeper.CanUndo()) << "emptying an empty box made a step";
}

TEST_F(GameKeeping, AGameTheAutomaticSaveHoldsIsWrittenAgainOnlyWhenItChanges) {
    BeginPublished();
    Move();
    const TSavedGame played = Game();
    Keeper.Begin({TDealGame{dfEasy}});
    // The save of that move may still be being written.
    Keeper.FinishAutoSave();
    std::filesystem::remove_all(Dir.Path() / "autosave");

    // Resumed from the automatic save: its time goes on and nothing is lost.
    Keeper.Begin({TRestoreGame{played, 125000}});
    EXPECT_EQ(Game().Containers, played.Containers);
    EXPECT_GE(Keeper.Clock().ElapsedMs(), 125000);
    EXPECT_FALSE(Keeper.GameChanged());
    Keeper.AutoSaveNow();
    EXPECT_FALSE(Keeper.AutoSave()->Exists());
    // Leaving the program writes it anyway: the time has moved on.
    Keeper.AutoSaveNow(true);
    EXPECT_TRUE(SameGameContent(AutoSaved(), played));
    EXPECT_GE(Keeper.AutoSave()->Read().PlayingTimeMs, 125000);

    // From a file, the same game is work no automatic save holds until it
    // changes.
    Keeper.FinishAutoSave();
    std::filesystem::remove_all(Dir.Path() / "autosave");
    Keeper.Begin({TRestoreGame{played, std::nullopt}});
    EXPECT_EQ(Keeper.Clock().ElapsedMs(), 0);
    Keeper.AutoSaveNow();
    EXPECT_FALSE(Keeper.AutoSave()->Exists());
    Move();
    EXPECT_TRUE(AutoSaveHolds(Game()));
}

// A second window of the same puzzle: its own board and keeper, sharing the
// folder of automatic saves with the first.
struct TOtherWindow {
    explicit TOtherWindow(TBitmap32& picture, const std::filesystem::path& folder)
        : Keeper(Board, picture, folder) {
        Board.resize(800, 600);
        Board.Puzzle().Generator().Seed(5);
        Keeper.SetDocument(PublishedPuzzle(picture, "pattern"));
        Keeper.Begin(Keeper.Document()->FirstGame());
    }
    void Move() {
        DragOnBoard(Board, *Board.Puzzle().Table().FGroups.back()->Pieces(0), {-25, 30});
        QApplication::processEvents();
    }
    TG32_CustomPuzzle Board;
    TGameKeeper Keeper;
};

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    return ReadFileBytes(file, std::size_t{1} << 26);
}

TEST_F(GameKeeping, ASecondPlayerOfThePuzzleNeverWritesTheFirstOnesAutomaticSave) {
    BeginPublished();
    Keeper.SetAutoSaveInterval(0ms);
    Move();
    const TSavedGame first = Game();
    ASSERT_TRUE(AutoSaveHolds(first));
    const std::filesystem::path save = Keeper.AutoSave()->GameFile();
    const std::vector<std::uint8_t> bytes = FileBytes(save);
    {
        TOtherWindow other(Picture, Dir.Path() / "autosave");
        other.Keeper.SetAutoSaveInterval(0ms);
        EXPECT_TRUE(other.Keeper.AutoSaveKeptElsewhere());
        const TResumeOffer offer = other.Keeper.ResumeOffer();
        const auto* elsewhere = std::get_if<TGameOpenElsewhere>(&offer);
        ASSERT_NE(elsewhere, nullptr);
        ASSERT_TRUE(elsewhere->Saved.has_value());
        EXPECT_TRUE(SameGameContent(elsewhere->Saved->Game, first));

        // Whether it plays a new game or the saved one, and however it
        // leaves, the first window's save stays as that window wrote it.
        other.Move();
        other.Keeper.AutoSaveNow(true);
        other.Keeper.Begin({TRestoreGame{elsewhere->Saved->Game, elsewhere->Saved->PlayingTimeMs}});
        other.Move();
        QApplication::processEvents();
        other.Keeper.AutoSaveNow(true);
        EXPECT_EQ(FileBytes(save), bytes);
    }
    EXPECT_EQ(FileBytes(save), bytes);

    // The first window keeps its save as before.
    Move({-20, 25});
    EXPECT_TRUE(AutoSaveHolds(Game()));
    EXPECT_FALSE(Keeper.AutoSaveKeptElsewhere());
}

TEST_F(GameKeeping, TheAutomaticSaveIsFreeAgainOnceItsPlayerHasGone) {
    TSavedGame played;
    {
        TOtherWindow first(Picture, Dir.Path() / "autosave");
        first.Keeper.SetAutoSaveInterval(0ms);
        first.Move();
        played = CaptureSavedGame(first.Board.Puzzle());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return first.Keeper.AutoSave()->Exists() &&
                   SameGameContent(first.Keeper.AutoSave()->Read().Game, played);
        }));
    }
    // A later start resumes it and goes on keeping it.
    BeginPublished();
    EXPECT_FALSE(Keeper.AutoSaveKeptElsewhere());
    const TResumeOffer offer = Keeper.ResumeOffer();
    const auto* saved = std::get_if<TAutoSavedGame>(&offer);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(SameGameContent(saved->Game, played));
    Keeper.Begin({TRestoreGame{saved->Game, saved->PlayingTimeMs}});
    Keeper.SetAutoSaveInterval(0ms);
    Move();
    EXPECT_TRUE(AutoSaveHolds(Game()));
}

TEST_F(GameKeeping, AFileThatCannotBeLoadedLeavesTheGameAndItsHistory) {
    BeginPublished();
    Move();
    const TSavedGame played = Game();
    WriteFile(Dir.File("broken.pcp"), TextBytes("PCP QUOLBY JIGSAWS and nothing sensible"));
    for (const auto& file : {Dir.File("missing.pcp"), Dir.File("broken.pcp")}) {
        EXPECT_ANY_THROW(Keeper.Begin({TLoadGame{file}})) << file;
        EXPECT_EQ(Game(), played) << file;
        EXPECT_TRUE(Keeper.CanUndo()) << file;
        EXPECT_TRUE(Keeper.GameChanged()) << file;
    }
}

TEST_F(GameKeeping, TheRulesReadTheBoardAsTheyReadItsSavedGame) {
    BeginPublished();
    for (int i = 0; i < 6; ++i)
        Move({i % 2 == 0 ? 41 : -37, i % 3 == 0 ? 23 : -19});
    // Carried groups are part of the game, wherever they are held.
    const TPiece& top = *Board.Puzzle().Table().FGroups.back()->Pieces(0);
    QTest::mouseClick(&Board, Qt::LeftButton, {},
                      QPoint(top.FX + Board.Puzzle().PieceWidth() / 2,
                             top.FY + Board.Puzzle().PieceHeight() / 2));
    ASSERT_GT(Board.Puzzle().Carried().Count(), 0);
    const TSavedGame saved = Game();
    EXPECT_EQ(ProgressOf(Board.Puzzle()), ProgressOf(saved));
    EXPECT_EQ(ProgressOf(saved).Total, 30);
    EXPECT_EQ(IsCompleted(Board.Puzzle()), IsCompleted(saved));
    EXPECT_EQ(Keeper.Progress(), ProgressOf(saved));
}

struct TDocumentCase {
    bool Own;
    QString Pattern;
    QString Suffix;
    std::string AutoSaveExtension;
};

TEST_F(GameKeeping, EachKindOfDocumentSuppliesItsFilesItsWriterAndItsFirstGame) {
    BeginPublished();
    Move();
    const TSavedGame played = Game();
    for (const TDocumentCase& c : {TDocumentCase{false, "(*.pcp)", "pcp", ".pcp"},
                                   TDocumentCase{true, "(*.jigsaw)", "jigsaw", ".jigsaw"}}) {
        SCOPED_TRACE(c.Own ? "own picture" : "published puzzle");
        const auto document =
            c.Own ? OwnPictureGame(Picture, "pattern.png") : PublishedPuzzle(Picture, "");
        EXPECT_EQ(document->OwnPicture(), c.Own);
        EXPECT_TRUE(document->FileFilter().endsWith(c.Pattern)) << document->FileFilter().toStdString();
        EXPECT_EQ(document->DefaultSuffix(), c.Suffix);
        EXPECT_EQ(document->MakeAutoSave(Dir.Path())->GameFile().extension(), c.AutoSaveExtension);
        // Both begin with a new easy deal and offer the last game beside it.
        const TGameStart first = document->FirstGame();
        ASSERT_TRUE(std::holds_alternative<TDealGame>(first.Source));
        EXPECT_EQ(std::get<TDealGame>(first.Source).Difficulty, dfEasy);
        EXPECT_TRUE(first.OfferResume);

        const auto file = Dir.File("saved." + c.Suffix.toStdString());
        document->Write(file, played);
        if (c.Own) {
            const TPictureGame back = ReadPictureGame(file);
            EXPECT_EQ(back.Game, played);
            EXPECT_EQ(back.PictureName, "pattern.png");
            ASSERT_EQ(back.Picture.Width(), Picture.Width());
            ASSERT_EQ(back.Picture.Height(), Picture.Height());
            EXPECT_TRUE(std::equal(Picture.Bits(),
                                   Picture.Bits() + Picture.Width() * Picture.Height(),
                                   back.Picture.Bits()));
        } else {
            EXPECT_EQ(ReadFile(file), played);
        }
    }

    // A game saved with its picture goes on where it was left, offering
    // nothing else.
    const TGameStart resumed = OwnPictureGame(Picture, "p", played, 9000)->FirstGame();
    ASSERT_TRUE(std::holds_alternative<TRestoreGame>(resumed.Source));
    EXPECT_EQ(std::get<TRestoreGame>(resumed.Source).Game, played);
    EXPECT_EQ(std::get<TRestoreGame>(resumed.Source).AutoSavedTimeMs, 9000);
    EXPECT_FALSE(resumed.OfferResume);
}

// The automatic save of an own picture packs the picture on a thread of its
// own; whatever lets go of the save or changes the picture waits for it, so
// that the save is always whole and holds the game it was started for.
TEST_F(GameKeeping, AnAutomaticSaveUnderWayIsWrittenWholeBeforeTheSaveOrItsPictureGo) {
    // Large enough that packing it takes a while.
    Picture = PatternBitmap(2400, 1800);
    for (const bool endsKeeper : {false, true}) {
        SCOPED_TRACE(endsKeeper ? "the keeper goes" : "another document comes");
        std::filesystem::remove_all(Dir.Path() / "autosave");
        auto keeper = std::make_unique<TGameKeeper>(Board, Picture, Dir.Path() / "autosave-own");
        keeper->SetAutoSaveInterval(1h);
        keeper->SetDocument(OwnPictureGame(Picture, "pattern.png"));
        keeper->Begin(keeper->Document()->FirstGame());
        TPieceCollection& group = *Board.Puzzle().Table().FGroups.back();
        group.SetLocation(ToFloatRect(RoundRect(group.Location()).Offset(35, 25)));
        group.UpdatePiecePositions();
        const TSavedGame moved = Game();
        const std::filesystem::path file = keeper->AutoSave()->GameFile();
        std::filesystem::remove(file);
        keeper->AutoSaveNow();
        if (endsKeeper)
            keeper.reset();
        else
            keeper->SetDocument(PublishedPuzzle(Picture, "pattern"));
        const TPictureGame saved = ReadPictureGame(file);
        EXPECT_TRUE(SameGameContent(saved.Game, moved));
        EXPECT_EQ(saved.Picture.Width(), Picture.Width());
    }
}

} // namespace
} // namespace jigsaws

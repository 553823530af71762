// A game of one's own picture cut into a grid of the player's choice: dealt
// by the challenges' own rules on cells of its own size, and kept in a saved
// game that only a reader told the grid takes.

#include <gtest/gtest.h>

#include <set>

#include "FakeBoard.h"
#include "model/PieceGrid.h"
#include "model/SavedGame.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

constexpr TRect Client{0, 0, 1200, 900};

std::vector<int> Dealt(TFakeBoard& board) {
    std::vector<int> out;
    for (const auto& group : board.Puzzle().Table().FGroups) {
        const TPiece& p = *group->Pieces(0);
        out.insert(out.end(), {p.FCol, p.FRow, p.FLeftKind, p.FTopKind, p.FRightKind, p.FBottomKind,
                               p.FShapeCode, p.FX, p.FY});
    }
    return out;
}

TEST(CustomGrid, IsDealtOnCellsOfItsOwnSizeWithEverySideMatched) {
    TFakeBoard board(Client, 4000, 3000);
    TPuzzle& puzzle = board.Puzzle();
    puzzle.Generator().Seed(11);
    board.NewPuzzle(TGridSize{37, 27});
    EXPECT_EQ(puzzle.Grid(), (TGridSize{37, 27}));
    EXPECT_TRUE(puzzle.HasCustomGrid());
    EXPECT_EQ(puzzle.Difficulty(), dfEasy);
    EXPECT_FALSE(puzzle.HiddenBox().Available());
    EXPECT_EQ(puzzle.HiddenBox().Count(), 0);
    // One pixel more than the exact share, as for the challenges.
    EXPECT_EQ(puzzle.PieceWidth(), 4000 / 37 + 1);
    EXPECT_EQ(puzzle.PieceHeight(), 3000 / 27 + 1);
    ASSERT_EQ(puzzle.Table().Count(), 999);

    std::set<std::pair<int, int>> cells;
    int edges = 0;
    for (const auto& group : puzzle.Table().FGroups) {
        const TPiece& p = *group->Pieces(0);
        cells.insert({p.FCol, p.FRow});
        EXPECT_EQ(p.FLeftKind == skFlat, p.FCol == 0);
        EXPECT_EQ(p.FRightKind == skFlat, p.FCol == 36);
        EXPECT_EQ(p.FTopKind == skFlat, p.FRow == 0);
        EXPECT_EQ(p.FBottomKind == skFlat, p.FRow == 26);
        if (p.FRight != nullptr) {
            EXPECT_EQ(p.FRightKind + p.FRight->FLeftKind, skBlank + skTab);
        }
        if (p.FBottom != nullptr) {
            EXPECT_EQ(p.FBottomKind + p.FBottom->FTopKind, skBlank + skTab);
        }
        edges += p.FInterior ? 0 : 1;
    }
    EXPECT_EQ(cells.size(), 999u);
    EXPECT_EQ(edges, 2 * (37 + 27) - 4);

    // One draw per inner side, as for a challenge: the generator stands
    // where (C - 1) x R + C x (R - 1) draws leave it.
    puzzle.Generator().Seed(11);
    puzzle.NewGame(TGridSize{37, 27});
    const int afterGame = puzzle.Generator().Random(1 << 30);
    puzzle.Generator().Seed(11);
    for (int i = 0; i < 36 * 27 + 37 * 26; ++i)
        puzzle.Generator().Random(2);
    EXPECT_EQ(puzzle.Generator().Random(1 << 30), afterGame);
}

TEST(CustomGrid, AGridOfAChallengesSizeDealsExactlyThatChallenge) {
    for (const auto& [challenge, picture] :
         {std::pair{dfEasy, TPoint{320, 240}}, std::pair{dfMedium, TPoint{800, 600}}, std::pair{dfHarder, TPoint{1000, 760}}}) {
        TFakeBoard byChallenge(Client, picture.X, picture.Y);
        byChallenge.Puzzle().Generator().Seed(5);
        byChallenge.NewPuzzle(challenge);
        TFakeBoard byGrid(Client, picture.X, picture.Y);
        byGrid.Puzzle().Generator().Seed(5);
        byGrid.NewPuzzle(ChallengeGrid(challenge));
        EXPECT_EQ(Dealt(byGrid), Dealt(byChallenge)) << static_cast<int>(challenge);
        EXPECT_EQ(byGrid.Puzzle().MarginX(), byChallenge.Puzzle().MarginX());
        EXPECT_EQ(byGrid.Puzzle().MarginY(), byChallenge.Puzzle().MarginY());
        // The easiest challenge's grid is that challenge; the others are grids of their own.
        EXPECT_EQ(byGrid.Puzzle().HasCustomGrid(), challenge != dfEasy);
    }
}

TEST(CustomGrid, ItsSavedGameComesBackOnlyThroughAReaderToldTheGrid) {
    TFakeBoard board(Client, 4000, 3000);
    board.Puzzle().Generator().Seed(3);
    board.NewPuzzle(TGridSize{40, 25});
    const TSavedGame game = CaptureSavedGame(board.Puzzle());
    EXPECT_EQ(game.Grid, (TGridSize{40, 25}));
    EXPECT_EQ(GridOf(game), (TGridSize{40, 25}));
    const std::vector<std::uint8_t> bytes = WriteSavedGame(game);
    // The header names the easiest challenge; the grid is not in the file.
    EXPECT_EQ(bytes[22], dfEasy);
    EXPECT_EQ(bytes.size(), 23u + 11 * 282 + 1000 * (5 + 29));
    EXPECT_LE(bytes.size(), MaxSavedGameSize(game.Grid));
    EXPECT_GT(bytes.size(), MaxSavedGameSize());

    const TSavedGame read = ReadSavedGame(bytes, "game.jigsaw", {40, 25});
    EXPECT_EQ(read, game);
    TFakeBoard other(Client, 4000, 3000);
    other.NewPuzzle(dfHarder);
    RestoreSavedGame(other.Puzzle(), read);
    EXPECT_EQ(CaptureSavedGame(other.Puzzle()), game);
    EXPECT_EQ(other.Puzzle().Grid(), (TGridSize{40, 25}));
    EXPECT_EQ(other.Puzzle().PieceWidth(), board.Puzzle().PieceWidth());
    EXPECT_EQ(other.PieceAt(39, 24).FLeft, &other.PieceAt(38, 24));

    const struct {
        const char* What;
        TGridSize Grid;
        const char* Reason;
    } refused[] = {
        {"the challenge's own grid", {}, "outside the 6 x 5 grid"},
        {"a grid with a column less", {39, 25}, "outside the 39 x 25 grid"},
        {"a grid of one row", {1000, 1}, "not one a game is dealt on"},
        {"a grid of more than the most pieces", {101, 100}, "not one a game is dealt on"},
    };
    for (const auto& c : refused) {
        try {
            if (c.Grid.Cols == 0)
                ReadSavedGame(bytes, "game.pcp");
            else
                ReadSavedGame(bytes, "game.jigsaw", c.Grid);
            ADD_FAILURE() << c.What << " read the game";
        } catch (const EInvalidSavedGame& error) {
            EXPECT_NE(error.Reason().find(c.Reason), std::string::npos) << c.What << ": " << error.Reason();
        }
    }
    // A grid of one's own belongs to the easiest challenge.
    std::vector<std::uint8_t> harder = bytes;
    harder[22] = dfHarder;
    EXPECT_THROW(ReadSavedGame(harder, "game.jigsaw", {40, 25}), EInvalidSavedGame);
}

} // namespace

/*
 * Tests how the puzzle cuts a picture into a grid of pieces and deals them. The tests cover grid
 * size per challenge, the pairing of tabs and blanks between neighbours, the number and order of
 * random draws, cell and margin sizes, shape templates, scattering into areas, hiding pieces in
 * the tenth box, and the deal in rows. Each test builds its own TFakeBoard, sometimes with a
 * client rectangle and picture size. It seeds the generator where results must repeat, starts a
 * game with NewGame or NewPuzzle, and reads the pieces back through the table's groups and the
 * board's cell lookups.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FakeBoard.h"
#include "model/TableSize.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

class Generation : public ::testing::Test {};

// The low four bits are masked off, and what remains must be exactly one of the flags 16 through
// 2048. Interior pieces are checked separately for codes below 16.
bool IsBorderClass(int code) {
    const int border = code & ~15;
    return border == 16 || border == 32 || border == 64 || border == 128 || border == 256 ||
           border == 512 || border == 1024 || border == 2048;
}

} // namespace

TEST_F(Generation, EveryChallengeCutsAConsistentGrid) {
    struct Case {
        TDifficulty difficulty;
        int cols, rows;
    };
    // Hidden uses the same 25 x 18 grid as harder.
    for (const Case c : {Case{dfEasy, 6, 5}, Case{dfHarder, 25, 18}, Case{dfMedium, 13, 10},
                         Case{dfHidden, 25, 18}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        TFakeBoard board;
        TPuzzle& puzzle = board.Puzzle();
        puzzle.NewGame(c.difficulty);
        ASSERT_EQ(puzzle.Cols(), c.cols);
        ASSERT_EQ(puzzle.Rows(), c.rows);
        ASSERT_EQ(puzzle.Table().Count(), c.cols * c.rows);

        int edgePieces = 0;
        std::set<std::pair<int, int>> cells;
        for (const auto& group : puzzle.Table().FGroups) {
            // A fresh game leaves every piece in a group of its own.
            ASSERT_EQ(group->Count(), 1);
            const TPiece& p = *group->Pieces(0);
            cells.insert({p.FCol, p.FRow});
            EXPECT_EQ(p.FLeftKind == skFlat, p.FCol == 0);
            EXPECT_EQ(p.FRightKind == skFlat, p.FCol == c.cols - 1);
            EXPECT_EQ(p.FTopKind == skFlat, p.FRow == 0);
            EXPECT_EQ(p.FBottomKind == skFlat, p.FRow == c.rows - 1);
            EXPECT_EQ(p.FLeft == nullptr, p.FCol == 0);
            EXPECT_EQ(p.FTop == nullptr, p.FRow == 0);
            if (p.FRight != nullptr) {
                EXPECT_EQ(p.FRight->FLeft, &p);
                EXPECT_EQ(p.FRight->FCol, p.FCol + 1);
                // Touching sides always pair one tab with one blank, so their kinds sum to skBlank
                // + skTab whichever side has the tab.
                EXPECT_EQ(p.FRightKind + p.FRight->FLeftKind, skBlank + skTab);
            }
            if (p.FBottom != nullptr) {
                EXPECT_EQ(p.FBottom->FTop, &p);
                EXPECT_EQ(p.FBottom->FRow, p.FRow + 1);
                EXPECT_EQ(p.FBottomKind + p.FBottom->FTopKind, skBlank + skTab);
            }
            // A group's kind follows whether its single piece is interior.
            EXPECT_EQ(group->FKinds, KindOf(p.FInterior));
            if (!p.FInterior) {
                ++edgePieces;
                EXPECT_TRUE(IsBorderClass(p.FShapeCode)) << p.FShapeCode;
            } else {
                EXPECT_LT(p.FShapeCode, 16);
            }
        }
        EXPECT_EQ(static_cast<int>(cells.size()), c.cols * c.rows);
        // Counts the grid's perimeter with each corner once: 6 x 5 gives 2 × 11 - 4 = 18.
        EXPECT_EQ(edgePieces, 2 * (c.cols + c.rows) - 4);
    }
}

TEST_F(Generation, DrawsOnceForEveryInnerSideInRowOrder) {
    // A grid of C x R uses (C - 1) x R + C x (R - 1) draws, so the generator
    // stands where exactly that many draws leave it.
    TFakeBoard board;
    board.Puzzle().Generator().Seed(7);
    board.Puzzle().NewGame(dfMedium);
    const int afterGame = board.Puzzle().Generator().Random(1 << 30);

    board.Puzzle().Generator().Seed(7);
    std::vector<int> draws;
    // For medium, 13 x 10, this is 12 × 10 + 13 × 9 = 237 draws of two values each.
    for (int i = 0; i < 12 * 10 + 13 * 9; ++i)
        draws.push_back(board.Puzzle().Generator().Random(2));
    // The next draw after a game matches the next draw after 237 draws only if the game used
    // exactly that many.
    EXPECT_EQ(board.Puzzle().Generator().Random(1 << 30), afterGame);

    // The first draw decides the right side of the top-left piece.
    const TPiece& first = board.PieceAt(0, 0);
    // Draw 0 sets the top-left piece's right side and draw 1 its bottom side; a draw of 0 gives a
    // tab.
    EXPECT_EQ(first.FRightKind, draws[0] == 0 ? skTab : skBlank);
    EXPECT_EQ(first.FBottomKind, draws[1] == 0 ? skTab : skBlank);
}

TEST_F(Generation, SameSeedDealsTheSameGame) {
    auto deal = [](std::uint32_t seed) {
        TFakeBoard board;
        board.Puzzle().Generator().Seed(seed);
        board.NewPuzzle(dfEasy);
        std::vector<int> out;
        for (const auto& group : board.Puzzle().Table().FGroups)
            out.insert(out.end(), {group->Pieces(0)->FShapeCode, group->Pieces(0)->FX,
                                   group->Pieces(0)->FY});
        return out;
    };
    EXPECT_EQ(deal(99), deal(99));
    // For these two seeds the deals differ in shape or place.
    EXPECT_NE(deal(99), deal(100));
}

TEST_F(Generation, GeometryFollowsThePicture) {
    struct Case {
        int pictureWidth, pictureHeight;
        TDifficulty difficulty;
        int pieceWidth, pieceHeight, marginX, marginY;
    };
    // With a picture given, a cell is the picture's integer share plus one pixel. For example,
    // 1000 / 13 = 76 gives 77, and 800 / 6 = 133 gives 134.
    const Case cases[] = {
        {0, 0, dfEasy, 104, 94, 23, 26},
        {0, 0, dfHarder, 25, 26, 6, 8},
        {1000, 760, dfMedium, 77, 77, 17, 21},
        {800, 600, dfEasy, 134, 121, 29, 33},
    };
    for (const Case& c : cases) {
        // The trace combines picture width and challenge into one number to tell the cases apart.
        SCOPED_TRACE(c.pictureWidth * 10 + c.difficulty);
        TFakeBoard board({0, 0, 1200, 900}, c.pictureWidth, c.pictureHeight);
        TPuzzle& puzzle = board.Puzzle();
        puzzle.SetDifficulty(c.difficulty);
        EXPECT_EQ(puzzle.PieceWidth(), c.pieceWidth);
        EXPECT_EQ(puzzle.PieceHeight(), c.pieceHeight);
        EXPECT_EQ(puzzle.MarginX(), c.marginX);
        EXPECT_EQ(puzzle.MarginY(), c.marginY);
    }
}

TEST_F(Generation, OffsetsFollowThePicturesExactShare) {
    TFakeBoard board({0, 0, 1200, 900}, 1000, 760);
    TPuzzle& puzzle = board.Puzzle();
    puzzle.SetDifficulty(dfMedium);
    // Offsets use the exact fractional share, not the rounded-up cell: column 1 is at 1000 / 13 ≈
    // 76.92, and row 3 is at 3 × 76 = 228.
    EXPECT_FLOAT_EQ(puzzle.ColOffset(1), 1000.0f / 13);
    EXPECT_FLOAT_EQ(puzzle.ColOffset(12), 12000.0f / 13);
    EXPECT_FLOAT_EQ(puzzle.RowOffset(3), 228.0f);

    TFakeBoard plain;
    plain.Puzzle().SetDifficulty(dfEasy);
    // Without a picture, easy offsets step by the cell: 5 × 104 = 520 and 4 × 94 = 376.
    EXPECT_FLOAT_EQ(plain.Puzzle().ColOffset(5), 520.0f);
    EXPECT_FLOAT_EQ(plain.Puzzle().RowOffset(4), 376.0f);
}

TEST_F(Generation, TemplatesAtUnitScaleHoldTheBasePoints) {
    TFakeBoard board;
    TPuzzle& puzzle = board.Puzzle();
    puzzle.SetDifficulty(dfEasy);
    // A tab template holds 16 points and a flat side 4, running from one cell corner to the next.
    // TabUp ends at (104, 0) and TabRight at (0, 94).
    ASSERT_EQ(puzzle.TabUp().size(), 16u);
    ASSERT_EQ(puzzle.TabLeft().size(), 16u);
    ASSERT_EQ(puzzle.FlatH().size(), 4u);
    EXPECT_EQ(puzzle.TabUp()[7], (TFloatPoint{45, -24}));
    // TabDown is TabUp mirrored in y.
    EXPECT_EQ(puzzle.TabDown()[7], (TFloatPoint{45, 24}));
    EXPECT_EQ(puzzle.TabLeft()[7], (TFloatPoint{-21, 41}));
    EXPECT_EQ(puzzle.TabRight()[13], (TFloatPoint{-8, 50}));
    EXPECT_EQ(puzzle.TabUp().back(), (TFloatPoint{104, 0}));
    EXPECT_EQ(puzzle.TabRight().back(), (TFloatPoint{0, 94}));
    EXPECT_EQ(puzzle.FlatH(), (TArrayOfFloatPoint{{0, 0}, {0, 0}, {104, 0}, {104, 0}}));
    EXPECT_EQ(puzzle.FlatV(), (TArrayOfFloatPoint{{0, 0}, {0, 0}, {0, 94}, {0, 94}}));
}

TEST_F(Generation, TemplatesScaleWithTheCell) {
    TFakeBoard board({0, 0, 1200, 900}, 800, 600);
    TPuzzle& puzzle = board.Puzzle();
    puzzle.SetDifficulty(dfEasy);
    // The scale is the picture's exact share over the base cell, for example (800 / 6) / 104
    // across. The expected points are the base points times these factors.
    const float sx = static_cast<float>((800.0L / 6) / 104);
    const float sy = static_cast<float>((600.0L / 5) / 94);
    EXPECT_EQ(puzzle.TabUp()[7], (TFloatPoint{sx * 45, sy * -24}));
    EXPECT_EQ(puzzle.TabLeft()[15], (TFloatPoint{0, sy * 94}));
}

TEST_F(Generation, AChallengeOutOfRangeKeepsTheGrid) {
    TFakeBoard board;
    TPuzzle& puzzle = board.Puzzle();
    puzzle.SetDifficulty(dfMedium);
    // Challenge 7 is outside the ones used here. The call keeps the medium grid and cell size and
    // leaves the tenth box unavailable.
    puzzle.SetDifficulty(static_cast<TDifficulty>(7));
    EXPECT_EQ(puzzle.Cols(), 13);
    EXPECT_EQ(puzzle.Rows(), 10);
    EXPECT_EQ(puzzle.PieceWidth(), 48);
    EXPECT_EQ(puzzle.PieceHeight(), 47);
    EXPECT_FALSE(puzzle.HiddenBox().Available());
}

TEST_F(Generation, ScatterKeepsGroupsInsideTheirAreaWhenTheyFit) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        TFakeBoard board({10, 20, 800, 700});
        board.Puzzle().Generator().Seed(seed);
        board.NewPuzzle(dfHidden);
        TPuzzle& puzzle = board.Puzzle();
        for (const auto& container : puzzle.Containers()) {
            // Groups in a box with a window scatter inside that box's area; the table's groups
            // scatter inside the client.
            const TRect area = container->FLayer ? board.BoxArea(*container) : board.FClient;
            for (const auto& group : container->FGroups) {
                const TFloatRect& r = group->FLayer->Location();
                // A group too wide for its area is put at the area's left edge; a group too tall
                // is put at its top edge.
                if (group->FWidth <= area.Width()) {
                    EXPECT_GE(r.Left, area.Left);
                    EXPECT_LE(r.Right, area.Right);
                } else {
                    EXPECT_EQ(r.Left, area.Left);
                }
                if (group->FHeight <= area.Height()) {
                    EXPECT_GE(r.Top, area.Top);
                    EXPECT_LE(r.Bottom, area.Bottom);
                } else {
                    EXPECT_EQ(r.Top, area.Top);
                }
                // The pieces follow their layer.
                EXPECT_EQ(group->Pieces(0)->FX, static_cast<int>(r.Left) + puzzle.MarginX());
            }
        }
    }
}

TEST_F(Generation, OnlyTheHiddenChallengeHidesPiecesInTheTenthBox) {
    for (const TDifficulty d : {dfEasy, dfHarder, dfMedium, dfHidden}) {
        for (const std::uint32_t seed : {11u, 12u, 13u, 14u}) {
            TFakeBoard board;
            board.Puzzle().Generator().Seed(seed);
            board.NewPuzzle(d);
            TCollectionContainer& box = board.Puzzle().HiddenBox();
            // The tenth box is disabled in every challenge, and only hidden makes it available.
            EXPECT_FALSE(box.Enabled());
            EXPECT_EQ(box.Available(), d == dfHidden);
            if (d == dfHidden) {
                EXPECT_GE(box.Count(), 3);
                EXPECT_LE(box.Count(), 7);
                // The 25 × 18 = 450 pieces are split between the box, which holds 3 to 7, and the
                // table.
                EXPECT_EQ(box.Count() + board.Puzzle().Table().Count(), 450);
            } else {
                EXPECT_EQ(box.Count(), 0);
            }
            // A disabled box stays hidden when toggled.
            box.ToggleVisible();
            EXPECT_FALSE(box.IsVisible());
        }
    }
}

TEST_F(Generation, ANewGameReplacesEveryGroupAndLayer) {
    TFakeBoard board;
    board.NewPuzzle(dfMedium);
    board.NewPuzzle(dfEasy);
    // None of the medium game's 130 groups survive the new easy game.
    EXPECT_EQ(board.Puzzle().GroupCount(), 30);
    // magnifier + ten box windows + one layer per group
    EXPECT_EQ(board.FLayers.Count(), 11 + 30);
}

namespace {

// Where a piece's image lies, with the room for its tabs.
TRect PieceImage(const TPuzzle& puzzle, const TPiece& piece) {
    // The cell widened by the margin on each side, where tabs can reach.
    return {piece.FX - puzzle.MarginX(), piece.FY - puzzle.MarginY(),
            piece.FX + puzzle.PieceWidth() + puzzle.MarginX(),
            piece.FY + puzzle.PieceHeight() + puzzle.MarginY()};
}

// A new game dealt in rows, as the board deals it for the user's pictures.
void DealInRows(TFakeBoard& board, TDifficulty difficulty) {
    board.Puzzle().NewGame(difficulty);
    board.CutAllGroups();
    board.CloseAllBoxes();
    board.Puzzle().DealInRows();
    board.Puzzle().BringBoxesToFront();
}

} // namespace

TEST_F(Generation, ADealInRowsLaysNoPieceOnAnotherNorOnThePicturesPlace) {
    struct Case {
        const char* name;
        TRect client;
        int pictureWidth, pictureHeight;
        TDifficulty difficulty;
    };
    // Room around the picture, and a table too crowded for the pieces, which
    // then reach past its right and bottom edges.
    const Case cases[] = {{"room to spare", {0, 0, 1200, 900}, 600, 450, dfMedium},
                          {"crowded", {0, 0, 800, 600}, 700, 520, dfHidden}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeBoard board(c.client, c.pictureWidth, c.pictureHeight);
        board.Puzzle().Generator().Seed(5);
        DealInRows(board, c.difficulty);
        const TPuzzle& puzzle = board.Puzzle();
        // A piece whose image touches the area where PictureArea puts the picture counts as lying
        // on the picture.
        const TRect picture = PictureArea(c.client.Width(), c.client.Height(), c.pictureWidth,
                                          c.pictureHeight);
        std::vector<TRect> images;
        for (const auto& group : puzzle.Table().FGroups)
            images.push_back(PieceImage(puzzle, *group->Pieces(0)));
        int overlaps = 0;
        int onPicture = 0;
        int beyondGrowth = 0;
        for (std::size_t i = 0; i < images.size(); ++i) {
            onPicture += !Intersect(images[i], picture).IsEmpty();
            // In the crowded case pieces may pass the client edge, but they must stay within
            // MaxTableGrowth times its width and height.
            beyondGrowth += images[i].Left < 0 || images[i].Top < 0 ||
                            images[i].Right > c.client.Width() * MaxTableGrowth ||
                            images[i].Bottom > c.client.Height() * MaxTableGrowth;
            for (std::size_t j = i + 1; j < images.size(); ++j)
                overlaps += !Intersect(images[i], images[j]).IsEmpty();
        }
        EXPECT_EQ(overlaps, 0);
        EXPECT_EQ(onPicture, 0);
        EXPECT_EQ(beyondGrowth, 0);
        // The hidden pieces still wait in the tenth box.
        EXPECT_EQ(puzzle.HiddenBox().Count() > 0, c.difficulty == dfHidden);
    }
}

TEST_F(Generation, ADealInRowsShufflesThePiecesAsTheSeedSays) {
    // The pieces along the rows, in reading order of their places.
    const auto dealt = [](std::uint32_t seed) {
        TFakeBoard board({0, 0, 1200, 900}, 600, 450);
        board.Puzzle().Generator().Seed(seed);
        DealInRows(board, dfMedium);
        std::vector<std::pair<TPoint, int>> places;
        for (const auto& group : board.Puzzle().Table().FGroups) {
            const TPiece& p = *group->Pieces(0);
            // The place is stored as (FY, FX), so sorting by the point's X and then Y orders
            // places by row and then column. Cells are coded as row × 100 + column, which is
            // unique while there are fewer than 100 columns.
            places.push_back({{p.FY, p.FX}, p.FRow * 100 + p.FCol});
        }
        std::ranges::sort(places, [](const auto& a, const auto& b) {
            return std::pair(a.first.X, a.first.Y) < std::pair(b.first.X, b.first.Y);
        });
        std::vector<int> cells;
        for (const auto& place : places)
            cells.push_back(place.second);
        return cells;
    };
    const std::vector<int> first = dealt(11);
    EXPECT_EQ(dealt(11), first);
    EXPECT_NE(dealt(12), first);
    // Not the picture's own order, which would solve itself.
    EXPECT_FALSE(std::ranges::is_sorted(first));
}

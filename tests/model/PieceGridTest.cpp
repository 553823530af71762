// How a count of pieces becomes a grid on a picture, and which counts and
// grids a picture allows.

#include <gtest/gtest.h>

#include <cmath>

#include "model/PieceGrid.h"

using namespace jigsaws;

namespace {

double CellRatio(TGridSize grid, int width, int height) {
    return (static_cast<double>(width) / grid.Cols) / (static_cast<double>(height) / grid.Rows);
}

TEST(PieceGrid, CountsThatTilePictureIntoSquaresGiveThoseSquares) {
    const struct {
        int Count, Width, Height, Cols, Rows;
    } cases[] = {
        {48, 4000, 3000, 8, 6},    {300, 4000, 3000, 20, 15}, {100, 1000, 1000, 10, 10},
        {24, 6000, 4000, 6, 4},    {48, 3000, 4000, 6, 8},    {10000, 5000, 5000, 100, 100},
        {5400, 6000, 4000, 90, 60}, {24, 4000, 6000, 4, 6},
        // As far from square as 6 x 4 and 7 x 4, and exactly the count.
        {30, 900, 600, 6, 5},
    };
    for (const auto& c : cases) {
        const TGridSize grid = GridForPieces(c.Count, c.Width, c.Height);
        EXPECT_EQ(grid, (TGridSize{c.Cols, c.Rows}))
            << c.Count << " on " << c.Width << " x " << c.Height << " gave " << grid.Cols << " x "
            << grid.Rows;
    }
}

TEST(PieceGrid, AnyCountOnAnyPhotoGivesAboutThatManyNearlySquarePieces) {
    const struct {
        int Width, Height;
    } pictures[] = {{4000, 3000}, {6000, 4000}, {3000, 4000}, {1000, 750}, {1920, 1080}, {1080, 1920},
                    {7000, 5000}, {2000, 2000}};
    const int counts[] = {24, 48, 100, 137, 300, 500, 999, 1000, 2000, 3333, 5000, 10000};
    for (const auto& p : pictures)
        for (const int count : counts) {
            const TGridSize grid = GridForPieces(count, p.Width, p.Height);
            SCOPED_TRACE(::testing::Message() << count << " on " << p.Width << " x " << p.Height
                                              << ": " << grid.Cols << " x " << grid.Rows);
            EXPECT_LE(grid.Count(), MostPieces);
            EXPECT_NEAR(grid.Count(), count, count * 0.1);
            const double ratio = CellRatio(grid, p.Width, p.Height);
            EXPECT_GT(ratio, 0.8);
            EXPECT_LT(ratio, 1.25);
        }
}

TEST(PieceGrid, PicturesFarFromSquareAndCountsOutOfRangeStayWithinTheBounds) {
    const struct {
        int Count, Width, Height;
    } cases[] = {{24, 10000, 1000}, {100, 16000, 200}, {10000, 16000, 300}, {3, 800, 600},
                 {0, 800, 600},     {-5, 800, 600},    {20000, 8000, 6000}, {100, 0, 600},
                 {100, 800, 0},     {50, 200, 16000}};
    for (const auto& c : cases) {
        const TGridSize grid = GridForPieces(c.Count, c.Width, c.Height);
        EXPECT_TRUE(IsPlayableGrid(grid)) << c.Count << " on " << c.Width << " x " << c.Height;
    }
    EXPECT_EQ(GridForPieces(3, 800, 600), (TGridSize{2, 2}));
    EXPECT_EQ(GridForPieces(100, 0, 0), (TGridSize{2, 2}));
    // Asking for more than the most gives the most there are.
    EXPECT_EQ(GridForPieces(20000, 5000, 5000), (TGridSize{100, 100}));
    // On a panorama 12 x 2 cells of 5 by 3 and 20 x 2 square cells for 40
    // pieces stray as far from 24 square pieces; the count decides.
    EXPECT_EQ(GridForPieces(24, 10000, 1000), (TGridSize{12, 2}));
}

TEST(PieceGrid, APictureOffersNoCountWhosePiecesAreTooSmall) {
    const struct {
        int Width, Height, Most;
    } cases[] = {
        {4000, 3000, MostPieces}, // pieces of 34 pixels at the most
        {600, 600, 10000},        // exactly 100 x 100 pieces of 6 pixels
        {599, 600, 9900},         // one column less
        {150, 108, 450},          // the finest challenge's grid, as a new game needs
        {100, 100, 256},
        {30, 30, 25},
        {20, 20, 0},              // not even the fewest pieces
    };
    for (const auto& c : cases) {
        const int most = MostPiecesFor(c.Width, c.Height);
        SCOPED_TRACE(::testing::Message() << c.Width << " x " << c.Height << ": " << most);
        if (c.Most == 0) {
            EXPECT_EQ(most, 0);
            continue;
        }
        const TGridSize grid = GridForPieces(most, c.Width, c.Height);
        EXPECT_TRUE(PiecesLargeEnough(grid, c.Width, c.Height)) << grid.Cols << " x " << grid.Rows;
        EXPECT_LE(grid.Count(), c.Most);
        EXPECT_GE(grid.Count(), c.Most * 0.9);
    }
    EXPECT_TRUE(PiecesLargeEnough({10, 10}, 60, 60));
    EXPECT_FALSE(PiecesLargeEnough({10, 10}, 59, 60));
    EXPECT_FALSE(PiecesLargeEnough({10, 10}, 60, 59));
}

TEST(PieceGrid, OnlyGridsAGameIsDealtOnArePlayable) {
    const struct {
        TGridSize Grid;
        bool Playable;
    } cases[] = {
        {{2, 2}, true},        {{100, 100}, true},    {{5000, 2}, true},   {{2, 5000}, true},
        {{1, 30}, false},      {{30, 1}, false},      {{0, 0}, false},     {{-2, -3}, false},
        {{101, 100}, false},   {{5001, 2}, false},    {{65536, 65536}, false},
        {{1 << 30, 4}, false}, {{46341, 46341}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlayableGrid(c.Grid), c.Playable) << c.Grid.Cols << " x " << c.Grid.Rows;
}

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BitmapMatch.h"
#include "CutReference.h"
#include "FakeBoard.h"
#include "drawing/GroupImageBuilder.h"
#include "drawing/OutlineTracer.h"
#include "model/PieceCollection.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::SameBitmap;
using jigsaws::testing::TFakeBoard;
using namespace jigsaws::testing_cut;

namespace {

// A board dealt at a challenge, the picture its geometry was made for, the
// bitmaps CutGroup fills and what each cut gave.
class Cutting : public ::testing::Test {
protected:
    void Deal(int pictureWidth, int pictureHeight, TDifficulty difficulty = dfEasy) {
        board = std::make_unique<TFakeBoard>(TRect{0, 0, 1600, 1200}, pictureWidth, pictureHeight);
        board->Puzzle().Generator().Seed(11);
        board->NewPuzzle(difficulty);
        picture = PositionPicture(pictureWidth, pictureHeight);
        PrepareStrip(puzzle(), strip);
    }

    TGroupCut Cut(const TPieceCollection& group) {
        const TGroupCut cut = CutGroup(puzzle(), picture, group, image, strip, scratch);
        cuts[&group] = cut;
        return cut;
    }

    // The group's pixels wherever its last cut left them: its strip slot for
    // a single piece, the image bitmap for a larger group.
    TImageView View(const TPieceCollection& group) const {
        const TBitmap32& source = group.Count() == 1 ? strip : image;
        const TGroupCut& cut = cuts.at(&group);
        return {&source, cut.ImagePlace.X, cut.ImagePlace.Y, cut.Geometry.Width, cut.Geometry.Height};
    }

    // Joins the groups of the given cells into the group of the first one.
    TPieceCollection& Join(const std::vector<std::pair<int, int>>& cells) {
        TPieceCollection& group = board->GroupAt(cells.front().first, cells.front().second);
        for (const auto& [col, row] : cells)
            if (&board->GroupAt(col, row) != &group)
                group.MergeGroup(&board->GroupAt(col, row));
        return group;
    }

    TPuzzle& puzzle() const { return board->Puzzle(); }

    std::unique_ptr<TFakeBoard> board;
    TBitmap32 picture;
    TBitmap32 image;
    TBitmap32 strip;
    TCutScratch scratch;
    std::map<const TPieceCollection*, TGroupCut> cuts;
};

// --- sizes --------------------------------------------------------------------

struct SizeCase {
    int PictureWidth;
    int PictureHeight;
    int PieceWidth;
    int PieceHeight;
    int MarginX;
    int MarginY;
    int ImageWidth;
    int ImageHeight;
    int StripHeight;
};

class CuttingSizes : public Cutting, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CuttingSizes, SinglePieceFillsItsSlotOfTheStrip) {
    const SizeCase& c = GetParam();
    Deal(c.PictureWidth, c.PictureHeight);
    EXPECT_EQ(puzzle().PieceWidth(), c.PieceWidth);
    EXPECT_EQ(puzzle().PieceHeight(), c.PieceHeight);
    EXPECT_EQ(puzzle().MarginX(), c.MarginX);
    EXPECT_EQ(puzzle().MarginY(), c.MarginY);
    EXPECT_EQ(strip.Width(), c.ImageWidth);
    EXPECT_EQ(strip.Height(), c.StripHeight);

    TPieceCollection& group = board->GroupAt(3, 2);
    image.SetSize(5, 5);
    const TGroupCut cut = Cut(group);
    EXPECT_EQ(cut.Geometry.Width, c.ImageWidth);
    EXPECT_EQ(cut.Geometry.Height, c.ImageHeight);
    // The slot of column 3, row 2 of six columns.
    EXPECT_EQ(cut.ImagePlace.X, 0);
    EXPECT_EQ(cut.ImagePlace.Y, (3 + 2 * 6) * c.ImageHeight);
    // The image went into the strip; the layer's own bitmap is emptied.
    EXPECT_TRUE(image.Empty());
    // The slot holds the piece: opaque in the middle of its cell.
    const TImageView view = View(group);
    EXPECT_EQ(AlphaComponent(view.At(c.ImageWidth / 2, c.ImageHeight / 2)), 255);
    EXPECT_EQ(AlphaComponent(view.At(0, 0)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CuttingSizes,
    ::testing::Values(
        // Without a picture the cells keep the challenge's 104 x 94.
        SizeCase{0, 0, 104, 94, 23, 26, 150, 146, 30 * 146},
        // 800 / 6 and 600 / 5, one pixel more than the share.
        SizeCase{800, 600, 134, 121, 29, 33, 192, 187, 30 * 187}));

// --- rectangles of the picture copy ----------------------------------------------

struct CopyCase {
    const char* Name;
    int PictureWidth;
    int PictureHeight;
    std::vector<std::pair<int, int>> Cells;
    TRect Src;
    TRect Dst;
};

class PictureCopy : public Cutting, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(PictureCopy, CopiesOneToOneAndLeavesOutMarginsBeyondThePicture) {
    const CopyCase& c = GetParam();
    Deal(c.PictureWidth, c.PictureHeight);
    TPieceCollection& group = Join(c.Cells);
    const TPictureCopy copy =
        PictureCopyRects(puzzle(), MeasureGroup(puzzle(), group), c.PictureWidth, c.PictureHeight);
    EXPECT_EQ(copy.Src, c.Src);
    EXPECT_EQ(copy.Dst, c.Dst);
    EXPECT_EQ(copy.Src.Width(), copy.Dst.Width());
    EXPECT_EQ(copy.Src.Height(), copy.Dst.Height());
}

std::vector<std::pair<int, int>> AllCells() {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            cells.emplace_back(col, row);
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureCopy,
    ::testing::Values(
        // The margins above and left of the picture are not filled: Dst starts
        // at the margins, Src at the picture's corner. 192 - 29 by 187 - 33.
        CopyCase{"TopLeft", 800, 600, {{0, 0}}, {0, 0, 163, 154}, {29, 33, 192, 187}},
        // Src starts a margin before the cell: Trunc(266.67 - 29), 120 - 33.
        CopyCase{"Inner", 800, 600, {{2, 1}}, {237, 87, 429, 274}, {0, 0, 192, 187}},
        // 600 / 5 is whole, so the cell of 121 rows runs one row past the
        // picture: 447 + 154 = 601, and both rectangles lose the row. The
        // columns end exactly at 637 + 163 = 800.
        CopyCase{"BottomRight", 800, 600, {{5, 4}}, {637, 447, 800, 600}, {0, 0, 163, 153}},
        // 600 / 6 and 500 / 5 are whole: the last column and row both run one
        // pixel past the picture (478 + 123, 372 + 129).
        CopyCase{"LastColumnOfWholeShares", 600, 500, {{5, 4}}, {478, 372, 600, 500}, {0, 0, 122, 128}},
        CopyCase{"LastColumnTopRow", 600, 500, {{5, 0}}, {478, 0, 600, 129}, {0, 28, 122, 157}},
        // All 30 cells: 6 x 134 + 58 = 862 wide, 5 x 121 + 66 = 671 high; the
        // overlapping cells add up to 4 and 5 pixels more than the picture.
        CopyCase{"WholePicture", 800, 600, AllCells(), {0, 0, 800, 600}, {29, 33, 829, 633}}),
    [](const ::testing::TestParamInfo<CopyCase>& param) { return std::string(param.param.Name); });

TEST_F(Cutting, WithoutAPictureNothingIsCopied) {
    Deal(0, 0);
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{5, 4}}) {
        const TPictureCopy copy =
            PictureCopyRects(puzzle(), MeasureGroup(puzzle(), board->GroupAt(col, row)), 0, 0);
        EXPECT_TRUE(copy.Src.IsEmpty()) << col << "," << row;
        EXPECT_TRUE(copy.Dst.IsEmpty()) << col << "," << row;
    }
    // The piece is still cut: black inside its outline, clear outside.
    TPieceCollection& group = board->GroupAt(2, 2);
    Cut(group);
    const TImageView view = View(group);
    EXPECT_EQ(view.At(75, 73), clBlack32);
    EXPECT_EQ(AlphaComponent(view.At(0, 0)), 0);
}

// --- pixels ---------------------------------------------------------------------

TEST_F(Cutting, EveryPieceShowsThePictureInsideItsOutlineAndNothingOutside) {
    Deal(800, 600);
    for (const auto& group : puzzle().Table().FGroups) {
        Cut(*group);
        SCOPED_TRACE(::testing::Message() << "piece " << group->Pieces(0)->FCol << ","
                                          << group->Pieces(0)->FRow);
        ExpectCutOf(puzzle(), *group, picture, View(*group));
    }
}

TEST_F(Cutting, PixelsBeyondThePictureOfTheTopLeftPieceAreTransparent) {
    Deal(800, 600);
    TPieceCollection& group = board->GroupAt(0, 0);
    Cut(group);
    const TImageView view = View(group);
    for (int y = 0; y < view.H; ++y)
        for (int x = 0; x < view.W; ++x)
            if (x < puzzle().MarginX() || y < puzzle().MarginY()) {
                ASSERT_EQ(AlphaComponent(view.At(x, y)), 0) << x << "," << y;
            }
    // The picture's corner pixel sits at the cell's corner, darkened by the
    // outline running through it.
    EXPECT_EQ(AlphaComponent(view.At(puzzle().MarginX(), puzzle().MarginY())), 255);
}

TEST_F(Cutting, LastColumnOfWholeSharesEndsAtThePicturesLastPixel) {
    Deal(600, 500);
    TPieceCollection& group = board->GroupAt(5, 2);
    Cut(group);
    const TImageView view = View(group);
    const int y = view.H / 2 - 20;
    // The flat right side runs through image column 22 + 100: the line over
    // the picture's border. The column left of it shows picture column 599,
    // copied one to one, not stretched.
    const int line = puzzle().MarginX() + 100;
    EXPECT_EQ(view.At(line - 1, y), picture.Pixel(599, 200 - puzzle().MarginY() + y));
    EXPECT_EQ(view.At(line, y) & 0x00FFFFFF, 0u);
    EXPECT_EQ(AlphaComponent(view.At(line, y)), 255);
    EXPECT_EQ(AlphaComponent(view.At(line + 1, y)), 0);
}

TEST_F(Cutting, TheLineDarkensEveryPixelItCrossesAndNothingElse) {
    Deal(800, 600);
    for (const auto& group : puzzle().Table().FGroups) {
        Cut(*group);
        ExpectOutlineDarkened(puzzle(), *group, picture, View(*group));
    }
}

// Every piece of deals at each challenge, on pictures with and without
// whole shares per cell, then joined groups with and without a hole: the
// same pixels as the cut made step by step.
struct DealCase {
    int PictureWidth;
    int PictureHeight;
    TDifficulty Difficulty;
};

class CutLikeTheSteps : public Cutting, public ::testing::WithParamInterface<DealCase> {};

TEST_P(CutLikeTheSteps, GivesTheSamePixels) {
    const DealCase& c = GetParam();
    Deal(c.PictureWidth, c.PictureHeight, c.Difficulty);
    const auto expectSame = [&](TPieceCollection& group) {
        const TBitmap32 expected = ReferenceLayerImage(puzzle(), picture, group);
        Cut(group);
        const TImageView view = View(group);
        ASSERT_EQ(view.W, expected.Width());
        ASSERT_EQ(view.H, expected.Height());
        for (int y = 0; y < view.H; ++y)
            for (int x = 0; x < view.W; ++x)
                ASSERT_EQ(view.At(x, y), expected.Pixel(x, y))
                    << "at " << x << "," << y << " of the group of " << group.Pieces(0)->FCol << ","
                    << group.Pieces(0)->FRow;
    };
    for (const auto& container : puzzle().Containers())
        for (const auto& group : container->FGroups)
            expectSame(*group);
    expectSame(Join({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    expectSame(Join({{0, 0}, {1, 0}, {0, 1}}));
    expectSame(Join({{puzzle().Cols() - 1, puzzle().Rows() - 1}, {puzzle().Cols() - 2, puzzle().Rows() - 1}}));
}

INSTANTIATE_TEST_SUITE_P(Table, CutLikeTheSteps,
                         ::testing::Values(DealCase{800, 600, dfEasy}, DealCase{600, 500, dfEasy},
                                           DealCase{0, 0, dfEasy}, DealCase{1000, 700, dfMedium},
                                           DealCase{1000, 720, dfHarder}, DealCase{333, 257, dfHarder}));

// --- colour keys ------------------------------------------------------------------

struct KeyCase {
    TColor32 Color;
    int Key;
};

class ColourKeyOfOneColour : public Cutting, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ColourKeyOfOneColour, DependsOnHueThirdAndLightness) {
    Deal(800, 600);
    picture.Clear(GetParam().Color);
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{2, 2}})
        EXPECT_EQ(PieceColourKey(puzzle(), picture, board->GroupAt(col, row), scratch), GetParam().Key)
            << col << "," << row;
}

INSTANTIATE_TEST_SUITE_P(Table, ColourKeyOfOneColour,
                         ::testing::Values(KeyCase{0xFFFF0000, 32768}, KeyCase{0xFF00FF00, 98304},
                                           KeyCase{0xFF0000FF, 163840}, KeyCase{0xFFFFFFFF, 0},
                                           KeyCase{0xFF000000, 65535},
                                           // Lightness 128 / 255: 65535 - 32896.
                                           KeyCase{0xFF808080, 32639}));

TEST(ColourKey, CountsOnlyFullyOpaquePixels) {
    TBitmap32 image(40, 40);
    // A little opaque red among much almost opaque green.
    image.Clear(Color32(0, 255, 0, 254));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.SetPixel(x + 10, y + 10, 0xFFFF0000);
    EXPECT_EQ(ComputeColourKey(image), 32768);
}

TEST(ColourKey, OfNoOpaquePixelIsTheDarkestRed) {
    TBitmap32 image(8, 8);
    image.Clear(0x00FFFFFF);
    EXPECT_EQ(ComputeColourKey(image), 65535);
}

TEST(ColourKey, TieBetweenHueThirdsGoesToTheFirst) {
    TBitmap32 image(2, 1);
    image.SetPixel(0, 0, 0xFF0000FF);
    image.SetPixel(1, 0, 0xFF00FF00);
    EXPECT_EQ(ComputeColourKey(image), 65536 + 32768);
    image.SetPixel(1, 0, 0xFFFF0000);
    EXPECT_EQ(ComputeColourKey(image), 32768);
}

class ColourKeyOfPixel : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ColourKeyOfPixel, RoundsThreeTimesTheHueToTwoDecimals) {
    TBitmap32 image(1, 1);
    image.Clear(GetParam().Color);
    EXPECT_EQ(ComputeColourKey(image), GetParam().Key) << std::hex << GetParam().Color;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColourKeyOfPixel,
    ::testing::Values(
        // Just below green: 3h = 1 - 2 / 510 = 0.996 rounds to 1.00, the green
        // third. Lightness (1 + 0) / 2 gives 65535 - 32767 throughout.
        KeyCase{Color32(2, 255, 0), 65536 + 32768},
        // 3h = 1 - 4 / 510 = 0.992 rounds to 0.99 and stays red.
        KeyCase{Color32(4, 255, 0), 32768},
        // Just below red from the other side: 3h = 2.998 rounds to 3.00, which
        // wraps round to the red third.
        KeyCase{Color32(255, 0, 1), 32768},
        // Cyan and magenta lie in the middle of their thirds.
        KeyCase{Color32(0, 255, 255), 65536 + 32768},
        KeyCase{Color32(255, 0, 255), 131072 + 32768}));

// A large piece of one grey: summed in single precision the lightness would
// drift below 128 / 255 and the key come out one higher.
TEST(ColourKey, MeanOfALargeGreyAreaIsItsLightness) {
    TBitmap32 image(400, 300);
    image.Clear(0xFF808080);
    EXPECT_EQ(ComputeColourKey(image), 32639);
}

// --- groups -------------------------------------------------------------------------

TEST_F(Cutting, MergedPairKeepsItsImageInItsOwnBitmap) {
    Deal(800, 600);
    Cut(board->GroupAt(1, 1));
    Cut(board->GroupAt(2, 1));
    const TBitmap32 stripBefore = strip;

    TPieceCollection& pair = Join({{1, 1}, {2, 1}});
    const TGroupCut cut = Cut(pair);
    const TGroupGeometry& g = cut.Geometry;
    EXPECT_EQ(cut.ImagePlace.X, 0);
    EXPECT_EQ(cut.ImagePlace.Y, 0);
    EXPECT_EQ(g.Width, 2 * 134 + 2 * 29);
    EXPECT_EQ(g.Height, 187);
    EXPECT_EQ(image.Width(), g.Width);
    EXPECT_EQ(image.Height(), g.Height);
    // The slots of both pieces stay as they were, though nothing reads them.
    EXPECT_TRUE(SameBitmap(strip, stripBefore));
    // No line along the side the two pieces share.
    ExpectCutOf(puzzle(), pair, picture, View(pair));
}

TEST_F(Cutting, RingAroundAMissingCellHasATransparentHole) {
    Deal(800, 600);
    TPieceCollection& ring =
        Join({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    Cut(ring);
    ASSERT_EQ(TraceGroupOutlines(puzzle(), ring).size(), 2u);
    const TImageView view = View(ring);
    // Middle of the missing cell (2, 2) and of its four neighbours.
    const auto centre = [&](int col, int row) {
        return view.At(puzzle().MarginX() + 134 * (col - 1) + 67, puzzle().MarginY() + 121 * (row - 1) + 60);
    };
    EXPECT_EQ(AlphaComponent(centre(2, 2)), 0);
    for (const auto& [col, row] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}, std::pair{2, 3}})
        EXPECT_EQ(AlphaComponent(centre(col, row)), 255) << col << "," << row;
    ExpectCutOf(puzzle(), ring, picture, view);
}

// What is cut while the game goes on is cut from a copy: the same pixels as
// the group, hole and all, at table resolution and at a scale, and still the
// group as it was once the game has joined more pieces to it.
TEST_F(Cutting, ADetachedCopyCutsAsTheGroupDidWhenCopied) {
    Deal(800, 600);
    TPieceCollection& ring =
        Join({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
    const std::unique_ptr<TPieceCollection> copy = DetachedCopy(ring);
    ASSERT_EQ(copy->Count(), ring.Count());
    EXPECT_EQ(copy->FContainer, nullptr);
    EXPECT_EQ(TraceGroupOutlines(puzzle(), *copy), TraceGroupOutlines(puzzle(), ring));
    TBitmap32 fromGroup;
    TBitmap32 fromCopy;
    TBitmap32 noStrip;
    CutGroup(puzzle(), picture, ring, fromGroup, noStrip, scratch);
    CutGroup(puzzle(), picture, *copy, fromCopy, noStrip, scratch);
    EXPECT_TRUE(SameBitmap(fromCopy, fromGroup));
    const std::vector<TArrayOfFloatPoint> before = TraceGroupOutlines(puzzle(), ring);
    ring.MergeGroup(&board->GroupAt(2, 2));
    ASSERT_NE(TraceGroupOutlines(puzzle(), ring), before);
    EXPECT_EQ(TraceGroupOutlines(puzzle(), *copy), before);
    CutGroup(puzzle(), picture, *copy, fromCopy, noStrip, scratch);
    EXPECT_TRUE(SameBitmap(fromCopy, fromGroup));
}

TEST_F(Cutting, GroupWithoutPiecesGetsNoImage) {
    Deal(800, 600);
    TPieceCollection empty(&puzzle().Table());
    image.SetSize(3, 3);
    const TGroupGeometry g = Cut(empty).Geometry;
    EXPECT_EQ(g.Width, 0);
    EXPECT_EQ(empty.FWidth, 0);
    EXPECT_EQ(image.Width(), 3);
}

// Positions as a saved game gives them back: the group's image is placed so
// that every piece's cell lands on its stored FX, FY again.
TEST_F(Cutting, LoadedGroupIsCutAtItsPiecesStoredPositions) {
    Deal(800, 600);
    TPieceCollection& pair = Join({{3, 2}, {2, 2}});
    board->PieceAt(2, 2).FX = 611;
    board->PieceAt(2, 2).FY = 402;
    board->PieceAt(3, 2).FX = 611 + 133;
    board->PieceAt(3, 2).FY = 402;
    TPieceCollection& single = board->GroupAt(4, 4);
    single.Pieces(0)->FX = -17;
    single.Pieces(0)->FY = 35;

    for (TPieceCollection* group : {&pair, &single}) {
        std::vector<TPoint> stored;
        for (const auto& piece : group->FPieces)
            stored.push_back({piece->FX, piece->FY});
        const TGroupGeometry g = Cut(*group).Geometry;
        int minX = stored.front().X;
        int minY = stored.front().Y;
        for (const TPoint& p : stored) {
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
        }
        EXPECT_EQ(g.Location(), (TRect{minX, minY, minX + g.Width, minY + g.Height}));
        // Placed as the board places a freshly cut layer, the pieces are laid
        // out where they were stored.
        group->FLayer->SetLocation(
            ToFloatRect(g.Location().Offset(-puzzle().MarginX(), -puzzle().MarginY())));
        group->UpdatePiecePositions();
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(group->Pieces(static_cast<int>(i))->FX, stored[i].X);
            EXPECT_EQ(group->Pieces(static_cast<int>(i))->FY, stored[i].Y);
        }
    }
}


// --- coverage without the image ---------------------------------------------------

// Which cells, joined, make the group: a corner piece, a middle one, a pair
// and a ring with a hole.
struct CoverageCase {
    const char* Name;
    std::vector<std::pair<int, int>> Cells;
};

class CoverageOnly : public Cutting, public ::testing::WithParamInterface<CoverageCase> {};

// Hit tests read the coverage in place of the image's alpha: it must be what
// the full cut gives, pixel for pixel.
TEST_P(CoverageOnly, IsTheAlphaAndPlaceOfTheFullCut) {
    Deal(800, 600);
    TPieceCollection& group = Join(GetParam().Cells);
    TCoverage full;
    const TGroupCut fullCut = CutGroup(puzzle(), picture, group, image, strip, scratch, &full);
    cuts[&group] = fullCut;
    const TGroupGeometry& g = fullCut.Geometry;
    const TImageView view = View(group);

    // Spoil the coverage, so that only a cut that sets it again passes.
    TCoverage coverage;
    const std::vector<std::uint8_t> spoilt(9, 255);
    coverage.Assign(spoilt.data(), 3, 3);
    const TGroupCut c = CutGroupCoverage(puzzle(), group, coverage, scratch);

    EXPECT_EQ(c.Geometry.Location(), g.Location());
    EXPECT_EQ(c.ImagePlace, fullCut.ImagePlace);
    ASSERT_EQ(coverage.Width(), g.Width);
    ASSERT_EQ(coverage.Height(), g.Height);
    int inside = 0;
    int mismatches = 0;
    for (int y = 0; y < g.Height; ++y)
        for (int x = 0; x < g.Width; ++x) {
            const std::uint32_t alpha = AlphaComponent(view.At(x, y));
            const bool covered = coverage.Covers(x, y);
            inside += covered ? 1 : 0;
            mismatches += alpha != (covered ? 255u : 0u) || full.Covers(x, y) != covered ? 1 : 0;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, g.Width * g.Height);
    EXPECT_FALSE(coverage.Covers(-1, 0));
    EXPECT_FALSE(coverage.Covers(0, g.Height));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CoverageOnly,
    ::testing::Values(CoverageCase{"Corner", {{0, 0}}}, CoverageCase{"Middle", {{2, 2}}},
                      CoverageCase{"Pair", {{1, 1}, {2, 1}}},
                      CoverageCase{"Ring", {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}}),
    [](const ::testing::TestParamInfo<CoverageCase>& param) { return std::string(param.param.Name); });

// Rows of widths around a byte's eight bits, each pixel inside by a pattern
// that differs from row to row, so a wrong stride or bit order shows.
TEST(Coverage, KeepsEveryPixelOfRowsOfAnyWidth) {
    for (const int width : {1, 7, 8, 9, 17, 24, 31, 75}) {
        const int height = 5;
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mask[static_cast<std::size_t>(y * width + x)] = (x * 3 + y) % 4 == 0 ? 255 : 0;
        TCoverage coverage;
        coverage.Assign(mask.data(), width, height);
        for (int y = -1; y <= height; ++y)
            for (int x = -1; x <= width; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < width && y < height &&
                                    mask[static_cast<std::size_t>(y * width + x)] != 0;
                EXPECT_EQ(coverage.Covers(x, y), inside) << width << ": " << x << "," << y;
            }
    }
}

} // namespace

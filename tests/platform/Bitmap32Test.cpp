/*
 * Checks TBitmap32's painting, copying and sizing, and that every row drawer blends a row exactly
 * as DrawRowOverByAlphaPlain does. Most tests paint a small bitmap, turn it into rows of letters
 * with a palette and compare the whole picture, so a failure prints the grid with the wrong pixels
 * marked; blend results are compared as exact colours worked out in comments. Sizing tests resize
 * one bitmap many times, including across LargePixelBufferBytes, and check size, clip and pixels
 * after each step. The row-drawer tests use a fixed seed and compare whole buffers, so a write
 * outside the asked range also fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Bitmap32.h"
#include "platform/PixelRows.h"

using namespace jigsaws;

namespace {

// Opaque grey with every channel 128, the base the blend numbers below start from.
constexpr TColor32 Grey = 0xFF808080;

// A bitmap written as rows of letters, each letter standing for a colour.
using TPicture = std::vector<std::string>;
using TPalette = std::map<char, TColor32>;

// Width comes from the first row; palette.at throws on a letter with no colour, so a typo in a
// picture fails the test instead of painting something.
TBitmap32 BitmapFrom(const TPicture& rows, const TPalette& palette) {
    TBitmap32 bmp(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            bmp.SetPixel(x, y, palette.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return bmp;
}

// The bitmap as rows of letters; a colour missing from the palette shows as
// '?' so a failure prints where it went wrong.
TPicture PictureOf(const TBitmap32& bmp, const TPalette& palette) {
    TPicture rows;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width(); ++x) {
            // If two palette letters share a colour, the last in the map's letter order wins.
            char letter = '?';
            for (const auto& [key, color] : palette)
                if (color == bmp.Pixel(x, y))
                    letter = key;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

struct FrameCase {
    const char* Name;
    TRect Rect;
    TPicture Expected;
};

class FrameRectTest : public testing::TestWithParam<FrameCase> {};

// Right and Bottom are exclusive: {1, 1, 5, 4} frames columns 1 to 4 and rows 1 to 3. Clipping
// keeps only visible edges: in {-1, -1, 3, 3} only the right column x = 2 and bottom row y = 2
// show, and a rect with Left equal to Right draws nothing.
TEST_P(FrameRectTest, ReplacesTheInsideBorderClippedToTheBitmap) {
    // A translucent colour shows that the frame replaces instead of blending.
    const TPalette palette{{'.', Grey}, {'#', 0x80FF0000}};
    TBitmap32 bmp(6, 5);
    bmp.Clear(Grey);
    // The colour must be stored unchanged; any blend with grey would give another colour, which
    // PictureOf marks '?'.
    bmp.FrameRect(GetParam().Rect, 0x80FF0000);
    EXPECT_EQ(PictureOf(bmp, palette), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameRectTest,
    testing::Values(
        FrameCase{"Inside", {1, 1, 5, 4}, {"......", ".####.", ".#..#.", ".####.", "......"}},
        FrameCase{"OnePixel", {0, 0, 1, 1}, {"#.....", "......", "......", "......", "......"}},
        FrameCase{"OneRow", {1, 1, 4, 2}, {"......", ".###..", "......", "......", "......"}},
        FrameCase{"OverTheTopLeftCorner", {-1, -1, 3, 3},
                  {"..#...", "..#...", "###...", "......", "......"}},
        FrameCase{"BeyondTheBottomRight", {4, 3, 9, 9},
                  {"......", "......", "......", "....##", "....#."}},
        FrameCase{"Empty", {2, 2, 2, 4}, {"......", "......", "......", "......", "......"}}),
    [](const testing::TestParamInfo<FrameCase>& param) { return std::string(param.param.Name); });

struct RaiseCase {
    const char* Name;
    TRect Rect;
    int Contrast;
    TColor32 Light; // 'W' in the picture: white blended over grey
    TColor32 Dark;  // 'K': black blended over grey
    TPicture Expected;
};

class RaiseRectTest : public testing::TestWithParam<RaiseCase> {};

// For positive contrast the top row and left column take white and the bottom row and right column
// black; a negative contrast swaps them. Corners follow the rows: top-right is light and
// bottom-left dark. Left beyond Right, as in Reversed, draws nothing.
TEST_P(RaiseRectTest, BlendsTheBevelOntoGrey) {
    const RaiseCase& c = GetParam();
    // Cases that must draw nothing pass 0 as both colours; every untouched pixel is grey, so any
    // drawn pixel would show as '?'.
    const TPalette palette{{'.', Grey}, {'W', c.Light}, {'K', c.Dark}};
    TBitmap32 bmp(5, 4);
    bmp.Clear(Grey);
    // In Clipped the rect spans x -2 to 2 and y -2 to 1, so its top row and left column fall
    // outside; only the bottom row at y = 1 and the right column at x = 2 show, both dark.
    bmp.RaiseRect(c.Rect.Left, c.Rect.Top, c.Rect.Right, c.Rect.Bottom, c.Contrast);
    EXPECT_EQ(PictureOf(bmp, palette), c.Expected);
}

// Contrast 45: white at 45 * 512 div 100 = 230 gives (255 * 230 + 128 * 25)
// div 255 = 242; black at 45 * 255 div 100 = 114 gives 128 * 141 div 255 = 70.
// Contrast 5: white at 25 gives 140, black at 12 gives 121.
INSTANTIATE_TEST_SUITE_P(
    Table, RaiseRectTest,
    testing::Values(
        RaiseCase{"Raised", {0, 0, 5, 4}, 45, 0xFFF2F2F2, 0xFF464646, {"WWWWW", "W...K", "W...K", "KKKKK"}},
        RaiseCase{"Sunken", {0, 0, 5, 4}, -45, 0xFFF2F2F2, 0xFF464646, {"KKKKK", "K...W", "K...W", "WWWWW"}},
        RaiseCase{"Faint", {1, 0, 4, 3}, 5, 0xFF8C8C8C, 0xFF797979, {".WWW.", ".W.K.", ".KKK.", "....."}},
        // Beyond 100 the alphas stop at 255.
        RaiseCase{"Full", {0, 0, 3, 3}, 400, 0xFFFFFFFF, 0xFF000000, {"WWW..", "W.K..", "KKK..", "....."}},
        RaiseCase{"Clipped", {-2, -2, 3, 2}, 45, 0xFFF2F2F2, 0xFF464646, {"..K..", "KKK..", ".....", "....."}},
        RaiseCase{"NoContrast", {0, 0, 5, 4}, 0, 0, 0, {".....", ".....", ".....", "....."}},
        RaiseCase{"Reversed", {4, 0, 1, 4}, 45, 0, 0, {".....", ".....", ".....", "....."}},
        RaiseCase{"OutsideTheBitmap", {5, 0, 9, 4}, 45, 0, 0, {".....", ".....", ".....", "....."}}),
    [](const testing::TestParamInfo<RaiseCase>& param) { return std::string(param.param.Name); });

TEST(FillRectBlend, BlendsTheColourIntoTheClippedRectangle) {
    const TPalette palette{{'.', clWhite32}, {'#', 0xFF7F7F7F}};
    TBitmap32 bmp(4, 3);
    bmp.Clear(clWhite32);
    // The rect clips to columns 0 and 1, rows 1 and 2. Black at alpha 0x80 over white gives 255 *
    // 127 / 255 = 127 per channel, and the result stays opaque.
    bmp.FillRectBlend(-1, 1, 2, 5, 0x80000000);
    EXPECT_EQ(PictureOf(bmp, palette), (TPicture{"....", "##..", "##.."}));
    // Alpha 0 must leave every pixel as it was.
    bmp.FillRectBlend(0, 0, 4, 3, 0x00000000);
    EXPECT_EQ(PictureOf(bmp, palette), (TPicture{"....", "##..", "##.."}));
}

class DrawTest : public testing::Test {
protected:
    // A 3 x 2 source with a fully transparent pixel among opaque ones.
    const TPalette palette{{'.', clWhite32}, {'r', 0xFFFF0000}, {'g', 0xFF00FF00},
                           {'b', 0xFF0000FF}, {'t', 0x00123456}, {'k', clBlack32},
                           {'h', 0x80000000}};
    // 't' is fully transparent yet has colour bits, so an exact 't' in a copy shows all four
    // channels came across unchanged.
    TBitmap32 source = BitmapFrom({"rgb", "tkh"}, palette);
    TBitmap32 target = BitmapFrom({"....", "....", "...."}, palette);
};

TEST_F(DrawTest, OpaqueCopiesAllFourChannelsOneToOne) {
    target.Draw(1, 1, source);
    EXPECT_EQ(PictureOf(target, palette), (TPicture{"....", ".rgb", ".tkh"}));
}

TEST_F(DrawTest, ClipsToBothBitmaps) {
    // At (-1, 2) only source row 0, columns 1 and 2, fit: 'g' and 'b' land at the start of the
    // last row.
    target.Draw(-1, 2, source);
    EXPECT_EQ(PictureOf(target, palette), (TPicture{"....", "....", "gb.."}));
    // Both rects are 4 x 2, so pixels copy one to one: target column 2 takes source column -1,
    // which is outside, and column 3 takes source column 0, giving 'r' and 't'; target columns 4
    // and 5 are outside.
    target.Draw(TRect{2, 0, 6, 2}, TRect{-1, 0, 3, 2}, source);
    EXPECT_EQ(PictureOf(target, palette), (TPicture{"...r", "...t", "gb.."}));
}

TEST_F(DrawTest, CopiesTheSourceRectangleOntoTheDestinationRectangle) {
    // The 2 x 1 source rect at (1, 1) holds 'k' and 'h', copied to the 2 x 1 target rect on row 2.
    target.Draw(TRect{0, 2, 2, 3}, TRect{1, 1, 3, 2}, source);
    EXPECT_EQ(PictureOf(target, palette), (TPicture{"....", "....", "kh.."}));
}

TEST_F(DrawTest, BlendUsesSourceAlphaTimesMasterAlpha) {
    source.SetDrawMode(TDrawMode::dmBlend);
    target.Draw(0, 0, source);
    // Opaque pixels replace, the clear one leaves white, black at alpha 128
    // gives 255 * 127 / 255.
    const TColor32 half = 0xFF7F7F7F;
    EXPECT_EQ(target.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(target.Pixel(0, 1), clWhite32);
    EXPECT_EQ(target.Pixel(2, 1), half);

    target.Clear(clWhite32);
    source.SetMasterAlpha(128);
    target.Draw(0, 0, source);
    // Black: 255 * 128 / 255 = 128 -> 127. Half black: 128 * 128 / 255 = 64
    // -> 255 * 191 / 255 = 191.
    EXPECT_EQ(target.Pixel(1, 1), half);
    EXPECT_EQ(target.Pixel(2, 1), 0xFFBFBFBFu);
    EXPECT_EQ(target.Pixel(0, 1), clWhite32);
}

TEST_F(DrawTest, OpaqueIgnoresTheMasterAlpha) {
    source.SetMasterAlpha(10);
    // In opaque mode 't' and 'h' still arrive with their own alpha, and the master alpha of 10
    // changes nothing.
    target.Draw(0, 0, source);
    EXPECT_EQ(PictureOf(target, palette), (TPicture{"rgb.", "tkh.", "...."}));
}

TEST(DrawStretched, TakesTheSourcePixelUnderEachCentre) {
    const TPalette palette{{'.', clWhite32}, {'r', 0xFFFF0000}, {'g', 0xFF00FF00},
                           {'b', 0xFF0000FF}, {'k', clBlack32}};
    const TBitmap32 small = BitmapFrom({"rg", "bk"}, palette);
    TBitmap32 big = BitmapFrom({".....", ".....", ".....", ".....", "....."}, palette);
    // Each source pixel fills a 2 x 2 block of the 4 x 4 target rect starting at (1, 1).
    big.Draw(TRect{1, 1, 5, 5}, small.BoundsRect(), small);
    EXPECT_EQ(PictureOf(big, palette), (TPicture{".....", ".rrgg", ".rrgg", ".bbkk", ".bbkk"}));

    const TBitmap32 checks = BitmapFrom({"rgbk", "gbkr", "bkrg", "krgb"}, palette);
    TBitmap32 half = BitmapFrom({"..", ".."}, palette);
    half.Draw(half.BoundsRect(), checks.BoundsRect(), checks);
    // Centres 0.5 and 1.5 map to source columns 1 and 3.
    EXPECT_EQ(PictureOf(half, palette), (TPicture{"br", "rb"}));
}

TEST(AlphaFromIntensity, GivesEveryPixelTheIntensityOfItsMaskPixel) {
    // Weights 61, 174 and 21 out of 256: red 255 * 61 >> 8 = 60, green 173,
    // blue 20; white and a mid grey keep their level.
    const std::vector<std::pair<TColor32, std::uint8_t>> cases{
        {0xFFFFFFFF, 255}, {0xFF000000, 0}, {0xFFFF0000, 60}, {0xFF00FF00, 173},
        {0xFF0000FF, 20},  {0xFF808080, 128}, {0x00FFFFFF, 255}};
    // The last mask pixel has alpha 0 yet gives 255, so only the mask's colour counts; the image
    // keeps its own 0x123456 colour bits.
    TBitmap32 mask(static_cast<int>(cases.size()), 1);
    for (std::size_t i = 0; i < cases.size(); ++i)
        mask.SetPixel(static_cast<int>(i), 0, cases[i].first);
    TBitmap32 image(static_cast<int>(cases.size()), 1);
    image.Clear(0x40123456);
    // Grey stays 128 because the weights add up to 256: (128 * 61 + 128 * 174 + 128 * 21) >> 8 =
    // 128.
    AlphaFromIntensity(image, mask);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(image.Pixel(static_cast<int>(i), 0), (TColor32{cases[i].second} << 24) | 0x123456u)
            << "mask pixel " << std::hex << cases[i].first;
}

TEST(AlphaFromIntensity, TakesTheMasksSize) {
    TBitmap32 mask(3, 2);
    mask.Clear(clWhite32);
    TBitmap32 image(5, 5);
    // The 5 x 5 image becomes 3 x 2, the mask's size, and takes white's full alpha.
    AlphaFromIntensity(image, mask);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(AlphaComponent(image.Pixel(2, 1)), 255);
}

TEST(ResetAlpha, MakesEveryPixelOpaqueKeepingItsColour) {
    TBitmap32 bmp(2, 1);
    bmp.SetPixel(0, 0, 0x00123456);
    bmp.SetPixel(1, 0, 0x7F654321);
    bmp.ResetAlpha();
    EXPECT_EQ(bmp.Pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(bmp.Pixel(1, 0), 0xFF654321u);
}

} // namespace

namespace jigsaws {
namespace {

// Bitmaps are resized every game and keep their memory: whatever size comes
// next, through shrinking and growing, the bitmap must have exactly that
// size, its clip reset, and hold what is painted on it.
TEST(SetSize, GivesExactlyTheAskedSizeThroughShrinkingAndGrowing) {
    // A zero or negative side gives an empty 0 x 0 bitmap; the order shrinks and grows so reused
    // memory is tested both ways.
    const int sizes[][2] = {{8, 6}, {3, 2}, {0, 5}, {20, 11}, {-1, 4}, {7, 7}, {40, 1}};
    TBitmap32 bitmap;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        // A clip narrower than the bitmap is set before each resize, so the check below shows
        // SetSize resets it.
        bitmap.SetClipRect({1, 1, 2, 2});
        bitmap.SetSize(size[0], size[1]);
        const bool empty = size[0] <= 0 || size[1] <= 0;
        EXPECT_EQ(bitmap.Width(), empty ? 0 : size[0]);
        EXPECT_EQ(bitmap.Height(), empty ? 0 : size[1]);
        EXPECT_EQ(bitmap.ClipRect(), bitmap.BoundsRect());
        if (empty)
            continue;
        bitmap.Clear(0xFF102030);
        // Writing the last pixel after Clear shows the buffer really reaches the new size.
        bitmap.SetPixel(bitmap.Width() - 1, bitmap.Height() - 1, 0xFFABCDEF);
        EXPECT_EQ(bitmap.Pixel(0, 0), 0xFF102030u);
        EXPECT_EQ(bitmap.Pixel(bitmap.Width() - 1, bitmap.Height() - 1), 0xFFABCDEFu);
    }
}

TEST(NewBitmap, IsTransparentBlack) {
    // Every pixel of a new bitmap must be 0; ASSERT stops at the first wrong one instead of
    // reporting all 36.
    const TBitmap32 bitmap(9, 4);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), 0u);
}

// Bitmaps on either side of the size from which pixels get memory of their
// own keep every pixel through copies, growing and shrinking.
TEST(LargeBitmaps, KeepTheirPixelsOnEitherSideOfTheLargeSize) {
    const int width = 1024;
    // largeRows is how many 1024-pixel rows LargePixelBufferBytes holds; the loop tries one under,
    // at, one over and well over.
    const int largeRows = static_cast<int>(LargePixelBufferBytes / (width * sizeof(TColor32)));
    for (const int rows : {largeRows - 1, largeRows, largeRows + 1, 2 * largeRows + 3}) {
        TBitmap32 bitmap;
        bitmap.SetSize(width, rows);
        // Every 7th row and 13th column get a value built from both x and y, so a pixel moved or
        // lost in the copy shows.
        for (int y = 0; y < rows; y += 7)
            for (int x = 0; x < width; x += 13)
                bitmap.SetPixel(x, y, static_cast<TColor32>(x * 65599 + y));
        const TBitmap32 copy = bitmap;
        for (int y = 0; y < rows; y += 7)
            for (int x = 0; x < width; x += 13)
                ASSERT_EQ(copy.Pixel(x, y), static_cast<TColor32>(x * 65599 + y)) << rows << " rows";
        // Grows past every size tried, then shrinks to 4 x 4, checking the far corner after each
        // Clear.
        bitmap.SetSize(width, 2 * largeRows + 5);
        bitmap.Clear(0xFF102030);
        EXPECT_EQ(bitmap.Pixel(width - 1, 2 * largeRows + 4), 0xFF102030u);
        bitmap.SetSize(4, 4);
        bitmap.Clear(0xFF405060);
        EXPECT_EQ(bitmap.Pixel(3, 3), 0xFF405060u);
    }
}

TEST(TakePixels, TakesSizeAndPixelsAndKeepsTheDrawSettings) {
    TBitmap32 source(3, 2);
    source.SetPixel(2, 1, 0xFF445566);
    source.SetDrawMode(TDrawMode::dmOpaque);
    TBitmap32 target(5, 5);
    target.SetDrawMode(TDrawMode::dmBlend);
    target.SetMasterAlpha(0x80);
    target.SetClipRect({1, 1, 2, 2});
    // Size and pixels move across and the clip resets, but draw mode and master alpha stay the
    // target's; the source is left empty with its clip matching its bounds.
    target.TakePixels(std::move(source));
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.Height(), 2);
    EXPECT_EQ(target.Pixel(2, 1), 0xFF445566u);
    EXPECT_EQ(target.ClipRect(), target.BoundsRect());
    EXPECT_EQ(target.DrawMode(), TDrawMode::dmBlend);
    EXPECT_EQ(target.MasterAlpha(), 0x80);
    EXPECT_TRUE(source.Empty());
    EXPECT_EQ(source.ClipRect(), source.BoundsRect());
}

} // namespace
} // namespace jigsaws

namespace jigsaws {
namespace {

// Rows of every mix the vector ways tell apart (clear, opaque, partly
// transparent, in blocks and alone) at every length and start up to a few
// vectors, so each block size meets every alignment and every tail.
TEST(RowDrawers, EveryWayMatchesThePlainOnePixelForPixel) {
    // Fixed seed, so a failing pattern repeats on every run.
    std::mt19937 random(42);
    const auto pixel = [&random](int kind) -> TColor32 {
        const auto colour = static_cast<TColor32>(random() & 0x00FFFFFFu);
        // Kind 0 is fully clear, 1 opaque, and any other an alpha from 1 to 254.
        switch (kind) {
        case 0: return colour;
        case 1: return colour | 0xFF000000u;
        default: return colour | static_cast<TColor32>((1 + random() % 254) << 24);
        }
    };
    constexpr int Length = 80;
    for (const TNamedRowDrawer& drawer : RowDrawers()) {
        SCOPED_TRACE(drawer.Name);
        for (int pattern = 0; pattern < 6; ++pattern) {
            std::vector<TColor32> src(Length);
            std::vector<TColor32> dst(Length);
            for (int i = 0; i < Length; ++i) {
                // Runs of one kind, of growing length; the last pattern
                // mixes every pixel.
                const int kind = pattern == 5 ? static_cast<int>(random() % 3) : (i / (pattern + 3)) % 3;
                src[static_cast<std::size_t>(i)] = pixel(kind);
                // Destination pixels are fully random, alpha included.
                dst[static_cast<std::size_t>(i)] = static_cast<TColor32>(random());
            }
            // Starts 0 to 8 with every count down to 0; comparing the whole vectors catches writes
            // before start or past count.
            for (int start = 0; start < 9; ++start)
                for (int count = 0; start + count <= Length; ++count) {
                    std::vector<TColor32> expected = dst;
                    std::vector<TColor32> got = dst;
                    DrawRowOverByAlphaPlain(expected.data() + start, src.data() + start,
                                            static_cast<std::size_t>(count));
                    drawer.Run(got.data() + start, src.data() + start, static_cast<std::size_t>(count));
                    ASSERT_EQ(got, expected) << "pattern " << pattern << ", start " << start
                                             << ", count " << count;
                }
        }
    }
}

// Blocks of partly transparent pixels are blended whole by the vector ways:
// every alpha over the channel values where rounding turns, in every place
// of a block.
TEST(RowDrawers, EveryWayBlendsEveryAlphaAsThePlainOne) {
    const std::uint32_t channels[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
    std::vector<TColor32> src;
    std::vector<TColor32> dst;
    // 256 alphas times 9 times 9 channel pairs make 20736 pixels in one row, so every alpha lands
    // at many places within the vector blocks.
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
        for (const std::uint32_t f : channels)
            for (const std::uint32_t b : channels) {
                src.push_back(alpha << 24 | f << 16 | b << 8 | (f ^ b));
                dst.push_back((255 - b) << 24 | b << 16 | f << 8 | (255 - f));
            }
    std::vector<TColor32> expected = dst;
    DrawRowOverByAlphaPlain(expected.data(), src.data(), src.size());
    for (const TNamedRowDrawer& drawer : RowDrawers()) {
        std::vector<TColor32> got = dst;
        drawer.Run(got.data(), src.data(), src.size());
        ASSERT_EQ(got, expected) << drawer.Name;
    }
}

TEST(RowDrawers, PlainOneReplacesBlendsAndLeavesByAlpha) {
    const TColor32 src[] = {0x00123456, 0xFF123456, 0x80FF0000};
    TColor32 dst[] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    DrawRowOverByAlphaPlain(dst, src, 3);
    EXPECT_EQ(dst[0], 0xFF0000FFu);
    EXPECT_EQ(dst[1], 0xFF123456u);
    // The half-alpha pixel is checked against BlendColor rather than a hand-worked value.
    EXPECT_EQ(dst[2], BlendColor(0x80FF0000, 0xFF0000FF, 0x80));
}

} // namespace
} // namespace jigsaws

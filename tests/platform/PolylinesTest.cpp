/*
 * Checks three polyline drawers on small white bitmaps. DrawPolyline sets whole pixels.
 * DrawPolylineSubPixel spreads each sample over its neighbouring pixels by weight. DrawPolylineAA,
 * with rough points, is compared with the sub-pixel drawer given whole points. Px builds the
 * fixed-point points, and Drawn turns a bitmap into rows of '.' and '#' so a whole picture
 * compares in one check. Each fixture clears its bitmap to white first, so any pixel that is not
 * white was drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Polylines.h"
#include "BitmapMatch.h"

using namespace jigsaws;

namespace {

// std::lround rounds to the nearest unit, so a scaled value such as 4.6 * FixedOne that is not
// whole lands on the closest fixed value rather than being cut toward zero.
TFixedPoint Px(double x, double y) {
    return {static_cast<TFixed>(std::lround(x * FixedOne)), static_cast<TFixed>(std::lround(y * FixedOne))};
}

// Rows with '#' where a pixel differs from the background.
std::vector<std::string> Drawn(const TBitmap32& bmp, TColor32 background) {
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width(); ++x)
            row += bmp.Pixel(x, y) == background ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

class PolylineTest : public ::testing::Test {
protected:
    // Clearing in the constructor gives every test a fresh white 6 by 5 bitmap, the background
    // that Drawn compares against.
    PolylineTest() { bmp.Clear(clWhite32); }
    TBitmap32 bmp{6, 5};
};

TEST_F(PolylineTest, JoinsThePointsRoundedToWholePixels) {
    // 1.5 rounds down to 1, 4.6 up to 5.
    const std::vector<TFixedPoint> points{Px(0, 0), Px(4.6, 0), Px(4.6, 3), Px(1.5, 3.5)};
    // Closed is false, so no line runs from the last point back to the origin, and the left column
    // below row 0 stays white; the last segment lies on row 3, from column 5 back to column 1.
    DrawPolyline(bmp, points, clBlack32, false);
    EXPECT_EQ(Drawn(bmp, clWhite32), (std::vector<std::string>{"######", ".....#", ".....#",
                                                               ".#####", "......"}));
}

TEST_F(PolylineTest, ClosedAddsTheLineBackToTheFirstPoint) {
    const std::vector<TFixedPoint> points{Px(1, 1), Px(4, 1), Px(4, 3)};
    // The closing line from (4, 3) back to (1, 1) rises 2 over 3 columns, so it is stepped by
    // columns; at columns 3 and 2 it falls on row 2, which with the side at column 4 gives row 2
    // its three pixels.
    DrawPolyline(bmp, points, clBlack32, true);
    EXPECT_EQ(Drawn(bmp, clWhite32), (std::vector<std::string>{"......", ".####.", "..###.",
                                                               "....#.", "......"}));
}

TEST_F(PolylineTest, ATranslucentColourIsBlendedOncePerPixel) {
    // A closed square: the corners, where two lines meet, must blend like
    // every other pixel of the border.
    const std::vector<TFixedPoint> square{Px(1, 1), Px(4, 1), Px(4, 3), Px(1, 3)};
    // Half-alpha black over white blended once gives 0xFF7F7F7F; a corner drawn by both of its
    // lines would be blended twice and come out darker.
    DrawPolyline(bmp, square, 0x80000000, true);
    const TColor32 once = 0xFF7F7F7F;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The border is rows 1 and 3 from column 1 to 4, and in row 2 only the sides at
            // columns 1 and 4; the inside of row 2 stays white.
            const bool border = (y == 1 || y == 3) ? x >= 1 && x <= 4 : y == 2 && (x == 1 || x == 4);
            EXPECT_EQ(bmp.Pixel(x, y), border ? once : clWhite32) << x << ", " << y;
        }
    }
}

TEST_F(PolylineTest, ASinglePointSetsOnePixel) {
    const std::vector<TFixedPoint> point{Px(2, 3)};
    // With Closed set, a single point still draws only its own pixel, at column 2 of row 3.
    DrawPolyline(bmp, point, clBlack32, true);
    EXPECT_EQ(Drawn(bmp, clWhite32), (std::vector<std::string>{"......", "......", "......",
                                                               "..#...", "......"}));
}

// The line rises 4 rows over 2 columns, so it is stepped by rows: each of the five rows gets
// exactly one pixel, with no gaps and no doubled rows.
TEST_F(PolylineTest, ASteepLineHasOnePixelInEveryRow) {
    const std::vector<TFixedPoint> points{Px(0, 0), Px(2, 4)};
    DrawPolyline(bmp, points, clBlack32, false);
    EXPECT_EQ(Drawn(bmp, clWhite32), (std::vector<std::string>{"#.....", ".#....", ".#....",
                                                               "..#...", "..#..."}));
}

TEST_F(PolylineTest, IsClippedToTheBitmap) {
    // Both ends lie 20 pixels outside the bitmap; only the part inside, all of row 2, is set, and
    // the other rows stay white.
    const std::vector<TFixedPoint> points{Px(-20, 2), Px(20, 2)};
    DrawPolyline(bmp, points, clBlack32, false);
    EXPECT_EQ(Drawn(bmp, clWhite32), (std::vector<std::string>{"......", "......", "######",
                                                               "......", "......"}));
}

class SubPixelPolylineTest : public ::testing::Test {
protected:
    SubPixelPolylineTest() { bmp.Clear(clWhite32); }
    TBitmap32 bmp{9, 9};
};

TEST_F(SubPixelPolylineTest, SamplesOnWholePixelsFillThemFully) {
    const std::vector<TFixedPoint> points{Px(2, 5), Px(6, 5)};
    // Every sample falls on a whole pixel, so all of its weight goes to that one pixel: opaque
    // black on row 5 from column 2 to 6, and rows 4 and 6 untouched.
    DrawPolylineSubPixel(bmp, points, clBlack32, false);
    for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(bmp.Pixel(x, 5), x >= 2 && x <= 6 ? clBlack32 : clWhite32) << x;
        EXPECT_EQ(bmp.Pixel(x, 4), clWhite32) << x;
        EXPECT_EQ(bmp.Pixel(x, 6), clWhite32) << x;
    }
}

TEST_F(SubPixelPolylineTest, ASampleBetweenTwoRowsSplitsIntoHalves) {
    // Weight 1/2 on each row: alpha 127, black over white gives 128.
    const std::vector<TFixedPoint> points{Px(2, 5.5), Px(6, 5.5)};
    DrawPolylineSubPixel(bmp, points, clBlack32, false);
    for (int x = 0; x < 9; ++x) {
        // 0xFF808080 is the 128 from the comment above in each colour channel, and the result
        // stays opaque.
        const TColor32 expected = x >= 2 && x <= 6 ? 0xFF808080 : clWhite32;
        EXPECT_EQ(bmp.Pixel(x, 5), expected) << x;
        EXPECT_EQ(bmp.Pixel(x, 6), expected) << x;
        EXPECT_EQ(bmp.Pixel(x, 4), clWhite32) << x;
        EXPECT_EQ(bmp.Pixel(x, 7), clWhite32) << x;
    }
}

TEST_F(SubPixelPolylineTest, TheLastShorterStepWeighsByItsLength) {
    // Samples at 2 and 3 weigh 1, the one at 4 weighs 1/2 (alpha 127, giving
    // 128); then the end point at 4.5 splits in halves over pixels 4 and 5:
    // 128 * 128 / 255 = 64 on pixel 4, 128 on pixel 5.
    const std::vector<TFixedPoint> points{Px(2, 5), Px(4.5, 5)};
    DrawPolylineSubPixel(bmp, points, clBlack32, false);
    EXPECT_EQ(bmp.Pixel(1, 5), clWhite32);
    EXPECT_EQ(bmp.Pixel(2, 5), clBlack32);
    EXPECT_EQ(bmp.Pixel(3, 5), clBlack32);
    EXPECT_EQ(bmp.Pixel(4, 5), 0xFF404040u);
    EXPECT_EQ(bmp.Pixel(5, 5), 0xFF808080u);
    EXPECT_EQ(bmp.Pixel(6, 5), clWhite32);
}

TEST_F(SubPixelPolylineTest, AClosedRunCoversItsFirstPointOnce) {
    // Whether it is closed by Closed or by returning to its first point, a
    // triangle of translucent black blends its corners once.
    const std::vector<TFixedPoint> open{Px(1, 1), Px(6, 1), Px(1, 6), Px(1, 1)};
    DrawPolylineSubPixel(bmp, open, 0x80000000, false);
    TBitmap32 closed(9, 9);
    closed.Clear(clWhite32);
    // first(3) drops the repeated first point, so Closed has to supply the last side itself;
    // SameBitmap then requires both ways to give identical pixels everywhere.
    DrawPolylineSubPixel(closed, std::span(open).first(3), 0x80000000, true);
    // The single-blend value at the corner where the run starts and ends shows that it was blended
    // once, as in the whole-pixel square.
    EXPECT_EQ(bmp.Pixel(1, 1), 0xFF7F7F7Fu);
    EXPECT_TRUE(jigsaws::testing::SameBitmap(bmp, closed));
}

TEST_F(SubPixelPolylineTest, ADiagonalLineBlendsPartlyAlongItsLength) {
    const std::vector<TFixedPoint> points{Px(1, 1), Px(7, 4)};
    DrawPolylineSubPixel(bmp, points, clBlack32, false);
    int partial = 0;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            const TColor32 p = bmp.Pixel(x, y);
            if (p != clWhite32 && p != clBlack32)
                ++partial;
            // Nothing strays beyond the pixels next to the line.
            if (y == 0 || y >= 6 || x == 0) {
                EXPECT_EQ(p, clWhite32) << x << ", " << y;
            }
        }
    }
    // More than six pixels between white and black show that the weights are split across rows
    // along the line, not snapped to whole pixels.
    EXPECT_GT(partial, 6);
}

// For these rough end points, DrawPolylineAA must give exactly the pixels the sub-pixel drawer
// gives for (2, 5) and (6, 5).
TEST(PolylineAA, SnapsTheEndPointsToWholePixels) {
    TBitmap32 snapped(9, 9);
    snapped.Clear(clWhite32);
    const std::vector<TFixedPoint> rough{Px(2.3, 5.2), Px(6.4, 4.9)};
    DrawPolylineAA(snapped, rough, clBlack32, false);
    TBitmap32 exact(9, 9);
    exact.Clear(clWhite32);
    const std::vector<TFixedPoint> whole{Px(2, 5), Px(6, 5)};
    DrawPolylineSubPixel(exact, whole, clBlack32, false);
    EXPECT_TRUE(jigsaws::testing::SameBitmap(snapped, exact));
}

} // namespace

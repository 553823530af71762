/*
 * Exercises TBitmap32Ex::DrawBezierPath on a 64 x 64 bitmap, checking how the style number picks a
 * rasteriser, what the closed flag and the origin change, and when nothing is drawn. The fixture
 * clears the bitmap to white first, so any pixel that is not white was drawn. ExpectRing checks a
 * circle only well inside and well outside its edge, leaving a band where rasterisers may round
 * differently. The StyleBits table draws one style on one fresh bitmap and one or more other
 * styles in turn on another, then compares the two pixel for pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BitmapMatch.h"
#include "PathBuilders.h"
#include "drawing/Bitmap32Ex.h"

using namespace jigsaws;
using jigsaws::testing_paths::CirclePath;
using jigsaws::testing_paths::Px;
using jigsaws::testing_paths::StraightPath;

namespace {

constexpr TColor32 Red = 0xFFFF0000;
constexpr auto Alternate = TPolyFillMode::pfAlternate;

using jigsaws::testing::SameBitmap;

class Bitmap32ExTest : public ::testing::Test {
protected:
    // Every test compares pixels against clWhite32, so the bitmap must start fully white.
    Bitmap32ExTest() { bmp.Clear(clWhite32); }

    // Every pixel whose centre lies within `inner` of the circle's centre
    // satisfies `in`, every one beyond `outer` is still white.
    void ExpectRing(double cx, double cy, double inner, double outer,
                    const std::function<bool(TColor32)>& in) const {
        for (int y = 0; y < bmp.Height(); ++y) {
            for (int x = 0; x < bmp.Width(); ++x) {
                // Pixel (x, y) is measured from its centre; pixel (51, 32) lies 19.5 from (32,
                // 32), inside the unchecked band between 19 and 21.
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d < inner) {
                    EXPECT_TRUE(in(bmp.Pixel(x, y))) << x << ", " << y;
                }
                if (d > outer) {
                    EXPECT_EQ(bmp.Pixel(x, y), clWhite32) << x << ", " << y;
                }
            }
        }
    }

    // The size leaves a 12 pixel margin around CirclePath(32, 32, 20), and a circle centred at x =
    // 100 lies wholly to the right of it.
    TBitmap32Ex bmp{64, 64};
};

TEST_F(Bitmap32ExTest, Style4FillsExactlyTheInsideOfAStraightOutline) {
    const TArrayOfFixedPoint square = StraightPath({Px(2, 2), Px(10, 2), Px(10, 8), Px(2, 8)}, true);
    // The filled area is half-open: pixels 2..9 across and 2..7 down, so columns 10 and rows 8
    // stay white.
    bmp.DrawBezierPath(square, Red, 4, false, Alternate);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(bmp.Pixel(x, y), x >= 2 && x < 10 && y >= 2 && y < 8 ? Red : clWhite32)
                << x << ", " << y;
}

TEST_F(Bitmap32ExTest, Style4FillsACurvedOutlineWithTheExactColour) {
    bmp.DrawBezierPath(CirclePath(32, 32, 20), Red, 4, false, Alternate);
    ExpectRing(32, 32, 19, 21, [](TColor32 p) { return p == Red; });
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_TRUE(bmp.Pixel(x, y) == Red || bmp.Pixel(x, y) == clWhite32) << x << ", " << y;
}

TEST_F(Bitmap32ExTest, Style0DrawsTheOutlineOnly) {
    const TArrayOfFixedPoint square = StraightPath({Px(2, 2), Px(10, 2), Px(10, 8), Px(2, 8)}, true);
    bmp.DrawBezierPath(square, Red, 0, false, Alternate);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Unlike the fill, the outline includes its end pixels, so column 10 and row 8 are
            // drawn.
            const bool border = ((y == 2 || y == 8) && x >= 2 && x <= 10) ||
                                ((x == 2 || x == 10) && y >= 2 && y <= 8);
            ASSERT_EQ(bmp.Pixel(x, y), border ? Red : clWhite32) << x << ", " << y;
        }
}

TEST_F(Bitmap32ExTest, ClosedGoesToThePolyline) {
    const TArrayOfFixedPoint open = StraightPath({Px(2, 2), Px(10, 2), Px(10, 8)}, false);
    bmp.DrawBezierPath(open, Red, 0, false, Alternate);
    EXPECT_EQ(bmp.Pixel(6, 5), clWhite32);
    bmp.DrawBezierPath(open, Red, 0, true, Alternate);
    // On the closing line from (10, 8) to (2, 2), x = 6 is 4 pixels from the start, and 4 * 6 / 8
    // = 3 rows down gives y = 5.
    EXPECT_EQ(bmp.Pixel(6, 5), Red); // on the line from (10, 8) back to (2, 2)
}

TEST_F(Bitmap32ExTest, Style3BlendsPartlyAlongTheLine) {
    bmp.DrawBezierPath(CirclePath(32, 32, 20), clBlack32, 3, false, Alternate);
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (bmp.Pixel(x, y) != clWhite32 && bmp.Pixel(x, y) != clBlack32)
                ++partial;
    // Most of the about 250 pixels along the circle are blended partly.
    EXPECT_GT(partial, 100);
    // Pixels well inside the circle stay white, so style 3 draws the line without filling the
    // shape.
    ExpectRing(32, 32, 18, 22, [](TColor32 p) { return p == clWhite32; });
}

TEST_F(Bitmap32ExTest, DrawsNothingForAWrongCountOrAPathBesideTheBitmap) {
    TArrayOfFixedPoint five = CirclePath(32, 32, 20);
    // Five points is not three per segment plus one, so this path is rejected; the second circle
    // spans x 80..120, beyond the 64-pixel width.
    five.resize(5);
    bmp.DrawBezierPath(five, Red, 4, false, Alternate);
    bmp.DrawBezierPath(CirclePath(100, 32, 20), Red, 4, false, Alternate);
    TBitmap32 white(64, 64);
    white.Clear(clWhite32);
    EXPECT_TRUE(SameBitmap(bmp, white));
}

TEST_F(Bitmap32ExTest, TheOriginIsSubtractedFromEveryPoint) {
    // With origin (5, 5), the square's corner (7, 7) lands on pixel (2, 2), the same square as in
    // the plain bitmap.
    bmp.SetOrigin(Px(5, 5));
    bmp.DrawBezierPath(StraightPath({Px(7, 7), Px(15, 7), Px(15, 13), Px(7, 13)}, true), Red, 4, false,
                       Alternate);
    TBitmap32Ex plain(64, 64);
    plain.Clear(clWhite32);
    plain.DrawBezierPath(StraightPath({Px(2, 2), Px(10, 2), Px(10, 8), Px(2, 8)}, true), Red, 4, false,
                         Alternate);
    EXPECT_TRUE(SameBitmap(bmp, plain));
}

// Styles that must draw alike, the second as one or more plain styles drawn
// in turn: the quality bits 0 and 2 are the same, the outline bit counts only
// at quality 3, bits above 3 are ignored.
struct StyleCase {
    int Style;
    std::vector<int> SameAs;
};

class StyleBits : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleBits, ChooseTheRasteriser) {
    const TArrayOfFixedPoint circle = CirclePath(32, 32, 20);
    TBitmap32Ex actual(64, 64);
    actual.Clear(clWhite32);
    // The colour is not fully opaque, so differences in how the rasterisers blend show up in the
    // comparison.
    actual.DrawBezierPath(circle, 0xC0203040, GetParam().Style, false, Alternate);
    TBitmap32Ex expected(64, 64);
    expected.Clear(clWhite32);
    // Later styles draw over earlier ones: for {4, 3}, the fill is drawn first and the line over
    // it.
    for (const int style : GetParam().SameAs)
        expected.DrawBezierPath(circle, 0xC0203040, style, false, Alternate);
    EXPECT_TRUE(SameBitmap(actual, expected)) << "style " << GetParam().Style;
}

INSTANTIATE_TEST_SUITE_P(Table, StyleBits,
                         ::testing::Values(StyleCase{2, {0}}, StyleCase{6, {4}}, StyleCase{8, {0}},
                                         StyleCase{12, {4}}, StyleCase{14, {4}}, StyleCase{11, {3}},
                                         StyleCase{13, {5}}, StyleCase{7, {5}}, StyleCase{20, {4}},
                                         // A closed outline: the polyline
                                         // ends where it starts either way.
                                         StyleCase{15, {4, 3}}));

TEST_F(Bitmap32ExTest, AntialiasedFillStylesBlendTheEdgeOnly) {
    // Unlike style 4, the inside is still exactly red, but the edge pixels blend partly.
    bmp.DrawBezierPath(CirclePath(32, 32, 20), Red, 5, false, Alternate);
    ExpectRing(32, 32, 19, 21, [](TColor32 p) { return p == Red; });
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (bmp.Pixel(x, y) != clWhite32 && bmp.Pixel(x, y) != Red)
                ++partial;
    EXPECT_GT(partial, 100);
}

TEST_F(Bitmap32ExTest, Style1DrawsAntialiasedLinesBetweenWholePixels) {
    // Snapping moves the points by up to half a pixel: a wider ring.
    bmp.DrawBezierPath(CirclePath(32, 32, 20), clBlack32, 1, false, Alternate);
    // The band left unchecked is 6 pixels wide here, against 2 pixels for the exact fill.
    ExpectRing(32, 32, 17, 23, [](TColor32 p) { return p == clWhite32; });
    int partial = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (bmp.Pixel(x, y) != clWhite32 && bmp.Pixel(x, y) != clBlack32)
                ++partial;
    EXPECT_GT(partial, 50);
}

} // namespace

#include <gtest/gtest.h>

#include <random>

#include "platform/Transformation.h"

using namespace jigsaws;

namespace {

constexpr TColor32 Untouched = 0x12345678;

TColor32 Red(std::uint8_t r) { return Color32(r, 0, 0); }

TEST(Transform, TheIdentityCopiesEveryPixel) {
    std::mt19937 random(5);
    TBitmap32 src(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            src.SetPixel(x, y, static_cast<TColor32>(random()));
    TBitmap32 dst(5, 4);
    dst.Clear(Untouched);
    TAffineTransformation t;
    t.SetSrcRect({0, 0, 5, 4});
    Transform(dst, src, t);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dst.Pixel(x, y), src.Pixel(x, y)) << x << ", " << y;
}

class ScaleByTwo : public testing::Test {
protected:
    ScaleByTwo() {
        // Red levels A = 0, B = 160 on the top row, C = 80, D = 240 below.
        src.SetPixel(0, 0, Red(0));
        src.SetPixel(1, 0, Red(160));
        src.SetPixel(0, 1, Red(80));
        src.SetPixel(1, 1, Red(240));
        dst.Clear(Untouched);
        t.SetSrcRect({0, 0, 2, 2});
        t.Scale(2, 2);
        Transform(dst, src, t);
    }
    TBitmap32 src{2, 2};
    TBitmap32 dst{6, 6};
    TAffineTransformation t;
};

TEST_F(ScaleByTwo, SamplesBilinearlyBetweenPixelCentres) {
    // Destination centre (1.5, 1.5) maps to (0.75, 0.75), a quarter of a
    // pixel right of and below A's centre: 9/16 A + 3/16 B + 3/16 C + 1/16 D.
    EXPECT_EQ(dst.Pixel(1, 1), Red(60));
    // (2.5, 1.5) -> (1.25, 0.75): 3/16 A + 9/16 B + 1/16 C + 3/16 D.
    EXPECT_EQ(dst.Pixel(2, 1), Red(140));
    // (2.5, 2.5) -> (1.25, 1.25): 1/16 A + 3/16 B + 3/16 C + 9/16 D = 180.
    EXPECT_EQ(dst.Pixel(2, 2), Red(180));
}

TEST_F(ScaleByTwo, RepeatsTheEdgePixelsBeyondTheOuterCentres) {
    EXPECT_EQ(dst.Pixel(0, 0), Red(0));
    EXPECT_EQ(dst.Pixel(3, 3), Red(240));
    // (0.5, 1.5) -> (0.25, 0.75): only the left column, 3/4 A + 1/4 C.
    EXPECT_EQ(dst.Pixel(0, 1), Red(20));
}

TEST_F(ScaleByTwo, LeavesPixelsThatMapOutsideTheSourceRectangle) {
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dst.Pixel(4, i), Untouched) << i;
        EXPECT_EQ(dst.Pixel(i, 5), Untouched) << i;
    }
}

TEST(Transform, TranslationThenScalingMagnifiesThePartInTheSourceRectangle) {
    // Column x of the source has red level 40 * x; the part from 2 to 4 is
    // moved to the origin and doubled, so destination centre 1.5 samples
    // source 2.75: 3/4 of column 2 and 1/4 of column 3.
    TBitmap32 src(6, 2);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            src.SetPixel(x, y, Red(static_cast<std::uint8_t>(40 * x)));
    TBitmap32 dst(4, 4);
    dst.Clear(Untouched);
    TAffineTransformation t;
    t.SetSrcRect({2, 0, 4, 2});
    t.Translate(-2, 0);
    t.Scale(2, 2);
    Transform(dst, src, t);
    EXPECT_EQ(dst.Pixel(1, 0), Red(90));
    EXPECT_EQ(dst.Pixel(2, 0), Red(110));
    // Centre 0.5 samples 2.25, between columns 1 and 2: the neighbour
    // outside the rectangle still counts.
    EXPECT_EQ(dst.Pixel(0, 0), Red(70));
}

} // namespace

/*
 * Tests FillPolygon and FillPolygonAA against a slow reference that decides, for each sample
 * point, whether it lies inside a polygon under the alternate or winding rule. Random polygons
 * with 16.16 fixed-point vertices, some on whole pixels and some on exact halves, are filled over
 * a solid background. The plain fill must blend the colour by its own alpha into exactly the
 * pixels whose centres are inside. The antialiased fill must scale alpha by how many of 64 samples
 * per pixel are inside. Fixed cases pin down how halves round, the star's middle under each rule,
 * what draws nothing, and partial coverage at edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Polygons.h"
#include "BitmapMatch.h"

using namespace jigsaws;

namespace {

// A pixel still equal to this colour counts as untouched in DifferenceMap.
constexpr TColor32 Background = 0xFF336699;

// Scales pixel coordinates by FixedOne and rounds to the nearest step, so 1.5 becomes exactly one
// and a half units.
TFixedPoint Px(double x, double y) {
    return {static_cast<TFixed>(std::lround(x * FixedOne)), static_cast<TFixed>(std::lround(y * FixedOne))};
}

// The slow, obvious reference: a sample is inside when the polygon edges
// crossing its row at or left of it number an odd count (alternate) or do not
// cancel out by direction (winding). Vertices are rounded to a grid of
// `unit` 16.16 steps, a half going down; samples sit at grid centres.
class ReferencePolygon {
public:
    ReferencePolygon(const std::vector<TFixedPoint>& points, double unit) {
        // ceil(v - 0.5) rounds to the nearest grid line with halves going down: 1.5 becomes 1 and
        // 1.6 becomes 2.
        for (const TFixedPoint& p : points)
            FVertices.push_back({static_cast<std::int64_t>(std::ceil(p.X / unit - 0.5)),
                                 static_cast<std::int64_t>(std::ceil(p.Y / unit - 0.5))});
    }

    bool Inside(std::int64_t col, std::int64_t row, TPolyFillMode mode) const {
        int crossings = 0;
        int winding = 0;
        for (std::size_t i = 0; i < FVertices.size(); ++i) {
            const auto [ax, ay] = FVertices[i];
            const auto [bx, by] = FVertices[(i + 1) % FVertices.size()];
            // The sample sits at row + 0.5 and vertices lie on whole grid lines, so an edge
            // crosses the sample's row exactly when min <= row < max; horizontal edges never do.
            if (ay == by || row < std::min(ay, by) || row >= std::max(ay, by))
                continue;
            // Twice (crossing x - sample x) times (by - ay), whose sign with
            // that of (by - ay) says which side of the sample the edge is.
            const std::int64_t t = (2 * ax - 2 * col - 1) * (by - ay) + (2 * row + 1 - 2 * ay) * (bx - ax);
            // When by > ay, t <= 0 puts the crossing at or left of the sample; when by < ay the
            // factor (by - ay) is negative, so the test flips.
            const bool leftOrAt = by > ay ? t <= 0 : t >= 0;
            if (leftOrAt) {
                ++crossings;
                // Edges going one way add one and edges going the other way subtract one, so two
                // passes over the same spot in opposite directions cancel.
                winding += by > ay ? 1 : -1;
            }
        }
        return mode == TPolyFillMode::pfAlternate ? (crossings & 1) != 0 : winding != 0;
    }

private:
    std::vector<std::pair<std::int64_t, std::int64_t>> FVertices;
};

std::string Describe(const std::vector<TFixedPoint>& points, int width, int height,
                     TPolyFillMode mode, TColor32 color) {
    std::ostringstream s;
    s << "bitmap " << width << " x " << height << ", "
      << (mode == TPolyFillMode::pfAlternate ? "alternate" : "winding") << ", colour " << std::hex
      << color << std::dec << ", points (16.16):";
    for (const TFixedPoint& p : points)
        s << " (" << p.X << ", " << p.Y << ")";
    return s.str();
}

// Rows of the bitmap with '#' where the pixel is as expected and filled,
// '.' as expected and untouched, 'X' wrong.
std::string DifferenceMap(const TBitmap32& actual, const TBitmap32& expected) {
    std::string map;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                map += 'X';
            else
                map += expected.Pixel(x, y) == Background ? '.' : '#';
        }
        map += '\n';
    }
    return map;
}

class RandomPolygons {
public:
    explicit RandomPolygons(std::uint32_t seed) : FRandom(seed) {}

    // Both ends are included, as uniform_int_distribution does.
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }

    // Vertices a little beyond the bitmap on every side; a third on whole
    // pixels and a third on exact halves, where rounding has to choose.
    std::vector<TFixedPoint> Polygon(int width, int height) {
        std::vector<TFixedPoint> points(static_cast<std::size_t>(Between(3, 14)));
        const auto coordinate = [this](int limit) {
            // Raw values run from five pixels before zero to five pixels past the limit, in
            // fixed-point steps.
            const TFixed raw = Between(-5 * FixedOne, (limit + 5) * FixedOne);
            switch (Between(0, 2)) {
            case 0:
                // Clearing the low 16 bits puts the value on a whole pixel; setting bit 15
                // afterwards adds exactly one half.
                return raw & ~0xFFFF;
            case 1:
                return (raw & ~0xFFFF) | 0x8000;
            default:
                return raw;
            }
        };
        for (TFixedPoint& p : points)
            p = {coordinate(width), coordinate(height)};
        return points;
    }

    TColor32 Color() {
        // Half the colours are opaque, and the rest have alpha 1 to 254, never zero, so every
        // trial draws something.
        const auto alpha = static_cast<TColor32>(Between(0, 1) != 0 ? 255 : Between(1, 254));
        return (alpha << 24) | (static_cast<TColor32>(Between(0, 0xFFFFFF)));
    }

private:
    std::mt19937 FRandom;
};

struct FillCase {
    const char* Name;
    TPolyFillMode Mode;
};

class FillPolygonAgainstReference : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPolygonAgainstReference, FillsExactlyThePixelsWhoseCentresAreInside) {
    const TPolyFillMode mode = GetParam().Mode;
    RandomPolygons random(20240613);
    // The fixed seed makes every trial repeatable. The first mismatch is reported with its polygon
    // and a map of the pixels, and then the test stops.
    for (int trial = 0; trial < 3000; ++trial) {
        const int width = random.Between(1, 40);
        const int height = random.Between(1, 40);
        const std::vector<TFixedPoint> points = random.Polygon(width, height);
        const TColor32 color = random.Color();

        TBitmap32 actual(width, height);
        actual.Clear(Background);
        FillPolygon(actual, points, color, mode);

        // A grid of whole pixels places each reference sample at a pixel centre.
        const ReferencePolygon reference(points, FixedOne);
        TBitmap32 expected(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                expected.SetPixel(x, y, reference.Inside(x, y, mode) ? BlendColorByAlpha(color, Background)
                                                                      : Background);
        if (jigsaws::testing::SameBitmap(actual, expected))
            continue;
        ADD_FAILURE() << "trial " << trial << ": " << Describe(points, width, height, mode, color)
                      << "\n" << DifferenceMap(actual, expected);
        return;
    }
}

TEST_P(FillPolygonAgainstReference, AntialiasedCoverageCountsTheSamplesInside) {
    const TPolyFillMode mode = GetParam().Mode;
    RandomPolygons random(77);
    for (int trial = 0; trial < 500; ++trial) {
        const int width = random.Between(1, 24);
        const int height = random.Between(1, 24);
        const std::vector<TFixedPoint> points = random.Polygon(width, height);
        const TColor32 color = random.Color();

        TBitmap32 actual(width, height);
        actual.Clear(Background);
        FillPolygonAA(actual, points, color, mode);

        // An eighth-pixel grid gives 8 by 8 samples per pixel, at sample column 8x + i and sample
        // row 8y + j.
        const ReferencePolygon reference(points, FixedOne / 8.0);
        TBitmap32 expected(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::uint32_t inside = 0;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i)
                        inside += reference.Inside(8 * x + i, 8 * y + j, mode) ? 1 : 0;
                // Truncated: with alpha 255 and 32 samples inside, 255 * 32 / 64 gives 127.
                const std::uint32_t alpha = AlphaComponent(color) * inside / 64;
                // With no coverage the pixel stays the background; otherwise the colour is mixed
                // in by the scaled alpha.
                expected.SetPixel(x, y, alpha == 0 ? Background : BlendColor(color, Background, alpha));
            }
        }
        if (jigsaws::testing::SameBitmap(actual, expected))
            continue;
        ADD_FAILURE() << "trial " << trial << ": " << Describe(points, width, height, mode, color)
                      << "\n" << DifferenceMap(actual, expected);
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FillPolygonAgainstReference,
                         ::testing::Values(FillCase{"Alternate", TPolyFillMode::pfAlternate},
                                         FillCase{"Winding", TPolyFillMode::pfWinding}),
                         [](const ::testing::TestParamInfo<FillCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST(FillPolygon, RoundsVerticesWithHalvesGoingDown) {
    // Corners at 1.5 and 4.5 round to 1 and 4: the centres 1.5 to 3.5 are in.
    TBitmap32 bmp(6, 6);
    bmp.Clear(Background);
    const std::vector<TFixedPoint> square{Px(1.5, 1.5), Px(4.5, 1.5), Px(4.5, 4.5), Px(1.5, 4.5)};
    FillPolygon(bmp, square, clBlack32, TPolyFillMode::pfAlternate);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(bmp.Pixel(x, y), x >= 1 && x < 4 && y >= 1 && y < 4 ? clBlack32 : Background)
                << x << ", " << y;
}

TEST(FillPolygon, TheFillRuleDecidesTheMiddleOfAStar) {
    // A five-pointed star drawn in one stroke covers its middle twice.
    const std::vector<TFixedPoint> star{Px(10, 0), Px(16, 19), Px(0, 7), Px(20, 7), Px(4, 19)};
    TBitmap32 alternate(20, 20);
    alternate.Clear(Background);
    FillPolygon(alternate, star, clBlack32, TPolyFillMode::pfAlternate);
    TBitmap32 winding(20, 20);
    winding.Clear(Background);
    FillPolygon(winding, star, clBlack32, TPolyFillMode::pfWinding);
    // The middle is covered twice, so the alternate rule leaves it empty and winding fills it;
    // 10,3 lies in the top point, covered once, so both rules fill it.
    EXPECT_EQ(alternate.Pixel(10, 10), Background);
    EXPECT_EQ(winding.Pixel(10, 10), clBlack32);
    EXPECT_EQ(alternate.Pixel(10, 3), clBlack32);
    EXPECT_EQ(winding.Pixel(10, 3), clBlack32);
}

TEST(FillPolygon, DrawsNothingForFewerThanThreePointsOrAClearColour) {
    TBitmap32 bmp(8, 8);
    bmp.Clear(Background);
    const std::vector<TFixedPoint> line{Px(0, 0), Px(8, 8)};
    // Two points make no polygon, so nothing is drawn.
    FillPolygon(bmp, line, clBlack32, TPolyFillMode::pfAlternate);
    const std::vector<TFixedPoint> square{Px(0, 0), Px(8, 0), Px(8, 8), Px(0, 8)};
    // A colour with alpha zero leaves every pixel unchanged, for both fills.
    FillPolygon(bmp, square, 0x00FFFFFF, TPolyFillMode::pfAlternate);
    FillPolygonAA(bmp, square, 0x00FFFFFF, TPolyFillMode::pfAlternate);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(bmp.Pixel(x, y), Background);
}

TEST(FillPolygonAA, EdgesThroughPixelsGivePartialCoverage) {
    // Black over white: an edge halfway through a pixel covers 32 of its 64
    // samples, alpha 127, giving 255 * 128 / 255; a corner 16, alpha 63,
    // giving 192.
    TBitmap32 bmp(6, 6);
    bmp.Clear(clWhite32);
    const std::vector<TFixedPoint> square{Px(1.5, 1.5), Px(4.5, 1.5), Px(4.5, 4.5), Px(1.5, 4.5)};
    FillPolygonAA(bmp, square, clBlack32, TPolyFillMode::pfAlternate);
    const TColor32 edge = 0xFF808080;
    const TColor32 corner = 0xFFC0C0C0;
    // At 1,1 the edges at 1.5 fall on sample 12 of 8 to 15 in each direction, so only the
    // lower-right 4 by 4 block of samples, 16 of them, is inside.
    EXPECT_EQ(bmp.Pixel(1, 1), corner);
    // At 2,1 all eight sample columns are inside but only the bottom four rows are, giving 32
    // samples.
    EXPECT_EQ(bmp.Pixel(2, 1), edge);
    EXPECT_EQ(bmp.Pixel(4, 2), edge);
    EXPECT_EQ(bmp.Pixel(4, 4), corner);
    EXPECT_EQ(bmp.Pixel(2, 2), clBlack32);
    EXPECT_EQ(bmp.Pixel(3, 3), clBlack32);
    // 0,0 and 5,3 lie wholly outside the square and stay white.
    EXPECT_EQ(bmp.Pixel(0, 0), clWhite32);
    EXPECT_EQ(bmp.Pixel(5, 3), clWhite32);
}

} // namespace

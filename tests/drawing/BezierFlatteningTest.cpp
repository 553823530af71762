#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "PathBuilders.h"
#include "drawing/BezierFlattening.h"

using namespace jigsaws;
using jigsaws::testing_paths::Px;

namespace {

TArrayOfFixedPoint Flatten(const TArrayOfFixedPoint& path, int width = 150, int height = 150) {
    std::vector<TFixedPoint> buffer;
    const std::span<const TFixedPoint> polyline = FlattenBezierPath(path, width, height, buffer);
    return {polyline.begin(), polyline.end()};
}

TEST(FlattenBezierPath, AStraightSegmentIsOneLineWithoutHalving) {
    const TArrayOfFixedPoint path{Px(0, 0), Px(0, 0), Px(104, 0), Px(104, 0)};
    EXPECT_EQ(Flatten(path), (TArrayOfFixedPoint{Px(0, 0), Px(104, 0)}));
}

TEST(FlattenBezierPath, ACurveWithShortHalvesBecomesTwoLines) {
    // Midpoints: M01 (10, 12), M12 (12, 14), M23 (14, 12), M012 (11, 13),
    // M123 (13, 13), M0123 (12, 13); each half's control polygon is 5 pixels.
    const TArrayOfFixedPoint path{Px(10, 10), Px(10, 14), Px(14, 14), Px(14, 10)};
    EXPECT_EQ(Flatten(path), (TArrayOfFixedPoint{Px(10, 10), Px(12, 13), Px(14, 10)}));
}

TEST(FlattenBezierPath, MidpointsTruncateTowardsZero) {
    // In raw 16.16 units: M12 = (-5 + 0) / 2 = -2, M012 = (-5 - 2) / 2 = -3,
    // M123 = -1, M0123 = (-3 - 1) / 2 = -2. Rounding down would give -3.
    const TArrayOfFixedPoint path{{-5, 0}, {-5, 3}, {0, 3}, {0, 0}};
    EXPECT_EQ(Flatten(path), (TArrayOfFixedPoint{{-5, 0}, {-2, 2}, {0, 0}}));
}

TEST(FlattenBezierPath, DrawsNothingUnlessTheCountIsThreeSegmentPointsPlusOne) {
    const TArrayOfFixedPoint points{Px(10, 10), Px(10, 14), Px(14, 14), Px(14, 10),
                                    Px(20, 10), Px(20, 20), Px(10, 20)};
    for (std::size_t n = 0; n <= points.size(); ++n) {
        const TArrayOfFixedPoint path(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(Flatten(path).empty(), n != 4 && n != 7) << n << " points";
    }
}

struct SideCase {
    const char* Name;
    TArrayOfFixedPoint Path;
    bool Drawn;
};

class FlattenBesideTheBitmap : public testing::TestWithParam<SideCase> {};

TEST_P(FlattenBesideTheBitmap, SkipsAPathWhollyBeyondOneSide) {
    EXPECT_EQ(!Flatten(GetParam().Path).empty(), GetParam().Drawn);
}

// The bitmap is 150 x 150; a point on its far edge is still inside.
INSTANTIATE_TEST_SUITE_P(
    Table, FlattenBesideTheBitmap,
    testing::Values(
        SideCase{"Right", {Px(160, 10), Px(200, -50), Px(300, 400), Px(151, 140)}, false},
        SideCase{"Below", {Px(10, 160), Px(50, 200), Px(140, 300), Px(100, 151)}, false},
        SideCase{"Left", {Px(-10, 10), Px(-50, 50), Px(-1, 140), Px(-100, -20)}, false},
        SideCase{"Above", {Px(10, -10), Px(50, -50), Px(140, -1), Px(100, -20)}, false},
        // Beyond the bottom right corner counts as right.
        SideCase{"RightAndBelow", {Px(160, 10), Px(160, 200), Px(300, 300), Px(151, 160)}, false},
        SideCase{"OnePointInside", {Px(160, 10), Px(200, -50), Px(140, 40), Px(151, 140)}, true},
        SideCase{"OnTheFarEdge", {Px(150, 150), Px(200, 200), Px(300, 400), Px(160, 160)}, true},
        // No point inside, but the path passes from right to below.
        SideCase{"AcrossTheCorner", {Px(160, 10), Px(200, 200), Px(140, 300), Px(10, 160)}, true}),
    [](const testing::TestParamInfo<SideCase>& param) { return std::string(param.param.Name); });

TEST(FlattenBezierPath, ASegmentWhollyBeyondOneSideIsNotHalved) {
    // The middle segment lies left of the bitmap: its start is followed
    // directly by its end.
    const TArrayOfFixedPoint path{Px(50, 50),  Px(40, 80),  Px(-10, 80),  Px(-20, 50),
                                  Px(-40, 0),  Px(-60, 100), Px(-30, 120),
                                  Px(0, 140),  Px(40, 140), Px(50, 50)};
    const TArrayOfFixedPoint polyline = Flatten(path);
    const auto start = std::find(polyline.begin(), polyline.end(), Px(-20, 50));
    ASSERT_NE(start, polyline.end());
    ASSERT_NE(start + 1, polyline.end());
    EXPECT_EQ(*(start + 1), Px(-30, 120));
    // The curved segments inside are halved.
    EXPECT_GT(polyline.size(), 8u);
}

TEST(FlattenBezierPath, ALongCurveGivesShortLinesFromStartToEnd) {
    // Far longer than a buffer's first 512 points hold.
    const TArrayOfFixedPoint path{Px(0, 0), Px(30000, 0), Px(30000, 30000), Px(0, 30000)};
    const TArrayOfFixedPoint polyline = Flatten(path, 32767, 32767);
    ASSERT_GT(polyline.size(), 1000u);
    EXPECT_EQ(polyline.front(), path.front());
    EXPECT_EQ(polyline.back(), path.back());
    // A piece's chord is no longer than its control polygon, which is within
    // the tolerance.
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const long length = std::labs(polyline[i].X - polyline[i - 1].X) +
                            std::labs(polyline[i].Y - polyline[i - 1].Y);
        ASSERT_LE(length, BezierTolerance) << "line " << i;
    }
}

TEST(FlattenBezierPath, EverySegmentOfAPathIsFlattenedInTurn) {
    // Two short curves and a straight line: 2 + 2 + 1 lines.
    const TArrayOfFixedPoint path{Px(10, 10), Px(10, 14), Px(14, 14), Px(14, 10),
                                  Px(14, 6),  Px(18, 6),  Px(18, 10),
                                  Px(18, 10), Px(10, 10), Px(10, 10)};
    EXPECT_EQ(Flatten(path), (TArrayOfFixedPoint{Px(10, 10), Px(12, 13), Px(14, 10), Px(16, 7),
                                                 Px(18, 10), Px(10, 10)}));
}

TEST(FlattenBezierPath, APolylineStaysWhileAnotherBufferFlattensAndItsOwnBufferIsReused) {
    const TArrayOfFixedPoint curve{Px(10, 10), Px(10, 14), Px(14, 14), Px(14, 10)};
    const TArrayOfFixedPoint line{Px(0, 0), Px(0, 0), Px(104, 0), Px(104, 0)};
    std::vector<TFixedPoint> first;
    std::vector<TFixedPoint> second;
    const std::span<const TFixedPoint> kept = FlattenBezierPath(curve, 150, 150, first);
    FlattenBezierPath(line, 150, 150, second);
    EXPECT_EQ(TArrayOfFixedPoint(kept.begin(), kept.end()),
              (TArrayOfFixedPoint{Px(10, 10), Px(12, 13), Px(14, 10)}));
    // A buffer that held a longer polyline gives only the new one.
    const std::span<const TFixedPoint> again = FlattenBezierPath(line, 150, 150, first);
    EXPECT_EQ(TArrayOfFixedPoint(again.begin(), again.end()), (TArrayOfFixedPoint{Px(0, 0), Px(104, 0)}));
}

} // namespace

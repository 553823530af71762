#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/GroupImageCache.h"

using namespace jigsaws;

namespace {

std::vector<double> Sorted(std::vector<double> scales) {
    std::sort(scales.begin(), scales.end());
    return scales;
}

} // namespace

// Which images a group keeps after a sequence of cuts: the view's and at
// most one other, whatever scales the magnifier goes through.
TEST(GroupImageCache, KeepsTheViewsImageAndOneOther) {
    struct TCut {
        double Scale;
        double ViewScale;
    };
    struct TCase {
        const char* Name;
        std::vector<TCut> Cuts;
        std::vector<double> Held;
    };
    const TCase cases[] = {
        {"the view alone", {{0.5, 0.5}}, {0.5}},
        {"the view again", {{0.5, 0.5}, {0.5, 0.5}}, {0.5}},
        {"the view and the magnifier", {{0.5, 0.5}, {1.0, 0.5}}, {0.5, 1.0}},
        {"the magnifier first", {{1.0, 0.5}, {0.5, 0.5}}, {0.5, 1.0}},
        {"the magnifier's power changed", {{0.5, 0.5}, {1.0, 0.5}, {2.0, 0.5}}, {0.5, 2.0}},
        {"the view recut beside the magnifier", {{0.5, 0.5}, {1.0, 0.5}, {0.5, 0.5}}, {0.5, 1.0}},
        {"the view gone to another scale", {{0.5, 0.5}, {1.0, 0.5}, {0.625, 0.625}}, {0.625}},
        {"the magnifier while the view's image before stands in",
         {{0.5, 0.5}, {1.25, 0.625}, {0.625, 0.625}}, {0.625, 1.25}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGroupImageCache cache;
        for (const TCut& cut : c.Cuts) {
            TGroupImageCache::TEntry& e = cache.ForCut(cut.Scale, cut.ViewScale);
            EXPECT_EQ(e.Scale, cut.Scale);
            EXPECT_LE(cache.Scales().size(), TGroupImageCache::MaxEntries);
        }
        EXPECT_EQ(Sorted(cache.Scales()), c.Held);
    }
}

// An image serves only the part it holds of a group of the shape it was cut
// for: after a merge or beyond its area it is cut again.
TEST(GroupImageCache, AnImageServesOnlyItsAreaOfTheShapeItWasCutFor) {
    TGroupImageCache cache;
    const TGroupShape shape{3, 120, 80};
    TGroupImageCache::TEntry& e = cache.ForCut(0.5, 0.5);
    e.Area = {0, 0, 60, 40};
    e.Shape = shape;
    EXPECT_EQ(cache.Holding(0.5, {10, 10, 60, 40}, shape), &e);
    EXPECT_EQ(cache.Holding(0.5, {10, 10, 61, 40}, shape), nullptr);
    EXPECT_EQ(cache.Holding(0.625, {10, 10, 20, 20}, shape), nullptr);
    EXPECT_EQ(cache.Holding(0.5, {10, 10, 20, 20}, TGroupShape{4, 120, 80}), nullptr);
    EXPECT_EQ(cache.Holding(0.5, {10, 10, 20, 20}, TGroupShape{3, 160, 80}), nullptr);
    cache.Clear();
    EXPECT_TRUE(cache.Scales().empty());
    EXPECT_EQ(cache.Holding(0.5, {10, 10, 20, 20}, shape), nullptr);
}

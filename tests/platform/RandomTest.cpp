#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

using namespace jigsaws;

TEST(Random, SameSeedGivesSameSequence) {
    RandomSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random(1000));
    RandomSeed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random(1000), first[static_cast<std::size_t>(i)]);
}

TEST(Random, StaysInRangeAndReachesBothEnds) {
    RandomSeed(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int r = Random(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, ZeroOrNegativeRangeGivesZero) {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
    EXPECT_EQ(Random(1), 0);
}

/*
 * Checks TRandom. A seed fixes the sequence, and reseeding restarts it. Separate generators keep
 * separate state. Random(n) stays in [0, n) and reaches both ends. A range of one or less gives 0.
 * Draws collects a run of values below 1000, so two runs compare as vectors.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/Random.h"

using namespace jigsaws;

namespace {

std::vector<int> Draws(TRandom& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.Random(1000));
    return out;
}

} // namespace

TEST(Random, SameSeedGivesSameSequence) {
    TRandom random(42);
    const std::vector<int> first = Draws(random, 20);
    // Reseeding the same object must restart its sequence, not just a fresh generator.
    random.Seed(42);
    EXPECT_EQ(Draws(random, 20), first);
}

TEST(Random, TwoGeneratorsDoNotDisturbEachOther) {
    TRandom alone(9);
    const std::vector<int> expected = Draws(alone, 20);
    TRandom a(9);
    TRandom b(9);
    std::vector<int> interleaved;
    for (int i = 0; i < 20; ++i) {
        interleaved.push_back(a.Random(1000));
        // b draws twice for each draw of a; if the two shared state, a's values would differ from
        // those of the lone generator.
        b.Random(1000);
        b.Random(1000);
    }
    EXPECT_EQ(interleaved, expected);
}

TEST(Random, StaysInRangeAndReachesBothEnds) {
    TRandom random(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int r = random.Random(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        seen.insert(r);
    }
    // A thousand draws reaching all five values shows that both 0 and 4 come out.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, ZeroOrNegativeRangeGivesZero) {
    TRandom random;
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-3), 0);
    // Random(1) has only 0 in its range.
    EXPECT_EQ(random.Random(1), 0);
}

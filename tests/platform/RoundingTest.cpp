/*
 * Checks that Round sends halves to the even neighbour, so 0.5 gives 0 and 1.5 gives 2, while
 * Trunc drops the fraction toward zero, so -2.7 gives -2.
 */
#include <gtest/gtest.h>

#include "platform/Geometry.h"
#include "platform/Rounding.h"

using namespace jigsaws;

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        long double value;
        int round;
        int trunc;
    };
    const Case cases[] = {{0.5L, 0, 0},  {1.5L, 2, 1},   {2.5L, 2, 2},   {-0.5L, 0, 0},
                          {-1.5L, -2, -1}, {-2.7L, -3, -2}, {76.9L, 77, 76}, {16.27L, 16, 16}};
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.value), c.round) << static_cast<double>(c.value);
        EXPECT_EQ(Trunc(c.value), c.trunc) << static_cast<double>(c.value);
    }
}

TEST(Rounding, RoundRectRoundsEveryEdge) {
    // Each edge rounds on its own: 0.5, 1.5, 2.5 and -0.5 give 0, 2, 2 and 0.
    EXPECT_EQ(RoundRect({0.5f, 1.5f, 2.5f, -0.5f}), (TRect{0, 2, 2, 0}));
}

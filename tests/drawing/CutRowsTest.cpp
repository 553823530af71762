#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "drawing/CutRows.h"

using namespace jigsaws;

// Every faster way of making layer rows against the plain one, pixel for
// pixel: rows of opaque and clear cut pixels (the blocks the vector ways
// settle at once), pixels partly covered by the line among them, masks of
// both values, and lengths that leave a remainder after whole blocks.
TEST(LayerRows, EveryWayGivesThePlainPixels) {
    std::mt19937 random(31);
    for (const TNamedLayerRowMaker& maker : LayerRowMakers()) {
        for (int round = 0; round < 300; ++round) {
            const std::size_t count = 1 + random() % 70;
            std::vector<TColor32> cut(count);
            std::vector<std::uint8_t> mask(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t kind = random() % 8;
                const std::uint32_t alpha = kind < 3 ? 255u : kind < 6 ? 0u : random() % 256;
                cut[i] = WithAlpha(static_cast<TColor32>(random()), alpha);
                mask[i] = random() % 2 == 0 ? 255 : 0;
            }
            std::vector<TColor32> expected(count);
            std::vector<TColor32> actual(count, 0x12345678);
            MakeLayerRowPlain(expected.data(), cut.data(), mask.data(), count);
            maker.Run(actual.data(), cut.data(), mask.data(), count);
            ASSERT_EQ(actual, expected) << maker.Name << ", round " << round;
        }
    }
}

TEST(LayerRows, ClearCutTurnsTransparentWhiteAndOpaqueKeepsItsColour) {
    const TColor32 cut[] = {0x00123456, 0xFF123456, 0x00ABCDEF, 0xFFABCDEF, 0x80000000};
    const std::uint8_t mask[] = {0, 255, 255, 0, 0};
    TColor32 layer[5] = {};
    MakeLayerRow(layer, cut, mask, 5);
    EXPECT_EQ(layer[0], 0x00FFFFFFu);
    EXPECT_EQ(layer[1], 0xFF123456u);
    EXPECT_EQ(layer[2], 0xFFFFFFFFu);
    EXPECT_EQ(layer[3], 0x00ABCDEFu);
    // Half-covered black on white: mid grey, still transparent outside.
    EXPECT_EQ(layer[4], WithAlpha(BlendColor(0xFF000000, clWhite32, 0x80), 0));
}

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/Color32.h"

using namespace jigsaws;

namespace {

struct BlendCase {
    TColor32 Fore;
    TColor32 Back;
    std::uint32_t Alpha;
    TColor32 Expected;
};

class BlendColorTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorTest, MixesEveryChannelBySourceOver) {
    const BlendCase& c = GetParam();
    EXPECT_EQ(BlendColor(c.Fore, c.Back, c.Alpha), c.Expected)
        << std::hex << c.Fore << " over " << c.Back << " at " << std::dec << c.Alpha;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlendColorTest,
    testing::Values(
        // Red over blue at half: 255 * 128 / 255 and 255 * 127 / 255.
        BlendCase{0xFFFF0000, 0xFF0000FF, 128, 0xFF80007F},
        // Full weight gives the foreground, opaque, whatever its own alpha.
        BlendCase{0x12345678, 0x80ABCDEF, 255, 0xFF345678},
        // Zero weight leaves the background, alpha included.
        BlendCase{0xFFFFFFFF, 0x80ABCDEF, 0, 0x80ABCDEF},
        // (200, 100, 30) over (10, 20, 30) with alpha 64 at 100, truncated:
        // 21550 / 255, 13100 / 255, 7650 / 255 and 35420 / 255.
        BlendCase{0xFFC8641E, 0x400A141E, 100, 0x8A54331E},
        // A channel that is the same in both stays exactly.
        BlendCase{0xFF7B7B7B, 0xFF7B7B7B, 77, 0xFF7B7B7B}));

// BlendColor works on two channels at once; the reference does one channel
// at a time by the formula as written.
TEST(BlendColor, MatchesTheFormulaChannelByChannel) {
    std::mt19937 random(1234);
    for (int i = 0; i < 200000; ++i) {
        const TColor32 f = random();
        const TColor32 b = random();
        const std::uint32_t a = random() % 256;
        TColor32 expected = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t fc = shift == 24 ? 255 : (f >> shift) & 0xFF;
            const std::uint32_t bc = (b >> shift) & 0xFF;
            expected |= ((fc * a + bc * (255 - a)) / 255) << shift;
        }
        ASSERT_EQ(BlendColor(f, b, a), expected) << std::hex << f << " over " << b << " at " << std::dec << a;
    }
}

// The form library writes red in the low byte, a pixel in the third.
TEST(ColourForms, RedAndBlueSwapPlacesBetweenAColourAndAPixel) {
    const struct {
        TColor Colour;
        TColor32 Pixel;
    } cases[] = {
        {0x000000FF, 0xFFFF0000}, {0x0000FF00, 0xFF00FF00}, {0x00FF0000, 0xFF0000FF},
        {0x00CA9383, 0xFF8393CA}, {0x00000000, 0xFF000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToColor32(c.Colour), c.Pixel) << std::hex << c.Colour;
        EXPECT_EQ(Color32ToColor(c.Pixel), c.Colour) << std::hex << c.Pixel;
        // Whatever the pixel's alpha, the colour is the same.
        EXPECT_EQ(Color32ToColor(WithAlpha(c.Pixel, 0x40)), c.Colour) << std::hex << c.Pixel;
    }
}

TEST(BlendColorByAlpha, UsesTheColoursOwnAlpha) {
    EXPECT_EQ(BlendColorByAlpha(0xFF102030, 0xFFFFFFFF), 0xFF102030u);
    EXPECT_EQ(BlendColorByAlpha(0x00102030, 0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(BlendColorByAlpha(0x80000000, 0xFFFFFFFF), 0xFF7F7F7Fu);
}

struct HslCase {
    TColor32 Color;
    float H;
    float S;
    float L;
};

class RGBToHSLTest : public testing::TestWithParam<HslCase> {};

TEST_P(RGBToHSLTest, GivesHueSaturationAndLightness) {
    const HslCase& c = GetParam();
    const THsl hsl = RGBToHSL(c.Color);
    EXPECT_NEAR(hsl.H, c.H, 1e-5) << std::hex << c.Color;
    EXPECT_NEAR(hsl.S, c.S, 1e-5) << std::hex << c.Color;
    EXPECT_NEAR(hsl.L, c.L, 1e-5) << std::hex << c.Color;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RGBToHSLTest,
    testing::Values(HslCase{0xFFFF0000, 0.0f, 1.0f, 0.5f}, HslCase{0xFF00FF00, 1.0f / 3, 1.0f, 0.5f},
                    HslCase{0xFF0000FF, 2.0f / 3, 1.0f, 0.5f}, HslCase{0xFFFFFF00, 1.0f / 6, 1.0f, 0.5f},
                    // Red is largest and blue above green: the hue wraps
                    // round from below 0.
                    HslCase{0xFFFF0080, 1.0f - 128.0f / 255 / 6, 1.0f, 0.5f},
                    HslCase{0xFFFFFFFF, 0.0f, 0.0f, 1.0f}, HslCase{0xFF000000, 0.0f, 0.0f, 0.0f},
                    HslCase{0xFF808080, 0.0f, 0.0f, 128.0f / 255},
                    // Dark: saturation D / (Max + Min).
                    HslCase{0xFF204080, 0.611111f, 0.6f, 80.0f / 255},
                    // Light: saturation D / (2 - Max - Min).
                    HslCase{0xFFC89664, 1.0f / 12, 100.0f / 210, 150.0f / 255}));

TEST(RGBToHSL, IgnoresAlpha) {
    const THsl opaque = RGBToHSL(0xFF204080);
    const THsl clear = RGBToHSL(0x00204080);
    EXPECT_EQ(opaque.H, clear.H);
    EXPECT_EQ(opaque.S, clear.S);
    EXPECT_EQ(opaque.L, clear.L);
}

// The colour keys of the pieces truncate lightness * 65535; pure colours and
// grey must land on the whole values the key table expects.
TEST(RGBToHSL, LightnessOfPureColoursTruncatesToTheKeyValues) {
    const auto truncated = [](TColor32 c) {
        return static_cast<int>(RGBToHSL(c).L * 65535.0f);
    };
    EXPECT_EQ(truncated(0xFFFF0000), 32767);
    EXPECT_EQ(truncated(0xFFFFFFFF), 65535);
    EXPECT_EQ(truncated(0xFF000000), 0);
    EXPECT_EQ(truncated(0xFF808080), 32896);
}

} // namespace

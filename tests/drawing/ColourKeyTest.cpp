#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "drawing/ColourKey.h"

using namespace jigsaws;

// The integer hue thirds and lightness against the floating-point formulas,
// for every one of the 2^24 colours. Among them are the colours whose
// rounded hue lies exactly on a boundary between thirds, such as (2, 200, 0)
// at 0.995, which the formula itself decides.
TEST(ColourKeyPixel, AgreesWithTheFormulasForEveryColour) {
    int wrongThirds = 0;
    int wrongLightness = 0;
    for (TColor32 rgb = 0; rgb < 0x1000000; ++rgb) {
        const TColor32 pixel = 0xFF000000 | rgb;
        if (HueThird(pixel) != TColourKeyCounter::HueThirdByFormula(pixel) && wrongThirds++ == 0)
            ADD_FAILURE() << "hue third of " << std::hex << pixel;
        const long double units = static_cast<long double>(RGBToHSL(pixel).L) * 4294967296.0L;
        if (static_cast<long double>(LightnessUnits(pixel)) != units && wrongLightness++ == 0)
            ADD_FAILURE() << "lightness of " << std::hex << pixel;
    }
    EXPECT_EQ(wrongThirds, 0);
    EXPECT_EQ(wrongLightness, 0);
}

// The counter's blocks of pixels against the one-pixel rule, for every
// colour: a row of eight copies of a colour is one block, and its dominant
// third is the colour's own.
TEST(ColourKeyPixel, BlocksAgreeWithOnePixelForEveryColour) {
    int wrong = 0;
    TColor32 row[8];
    for (TColor32 rgb = 0; rgb < 0x1000000; ++rgb) {
        const TColor32 pixel = 0xFF000000 | rgb;
        std::fill(std::begin(row), std::end(row), pixel);
        TColourKeyCounter counter;
        counter.AddOpaqueRow(row, 8);
        if (counter.DominantThird() != HueThird(pixel) && wrong++ == 0)
            ADD_FAILURE() << "hue third of a block of " << std::hex << pixel;
    }
    EXPECT_EQ(wrong, 0);
}

namespace {

// The key as the formulas have it, pixel by pixel: RGBToHSL in single
// precision, the hue rounded in extended precision, the lightness summed
// without loss.
int ReferenceKey(const TBitmap32& image) {
    long double lightness = 0;
    std::uint64_t thirds[3] = {0, 0, 0};
    std::uint64_t count = 0;
    for (int x = 0; x < image.Width(); ++x)
        for (int y = 0; y < image.Height(); ++y) {
            const TColor32 pixel = image.Pixel(x, y);
            if (AlphaComponent(pixel) != 255)
                continue;
            const THsl hsl = RGBToHSL(pixel);
            auto third = static_cast<float>(static_cast<int>(3.0L * hsl.H / 0.01L + 0.5L) * 0.01L);
            if (third == 3.0f)
                third = 0;
            ++thirds[std::min(2, static_cast<int>(third))];
            lightness += hsl.L;
            ++count;
        }
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (thirds[i] > thirds[best])
            best = i;
    const long double mean = count > 0 ? lightness / static_cast<long double>(count) : 0.0L;
    return best * 65536 + 65535 - static_cast<int>(mean * 65535);
}

} // namespace

// Images of every kind: noise, gradients, a few colours, with and without
// transparent pixels. A few colours often put the mean lightness on a whole
// value, where the key is worked out the slow way.
TEST(ColourKeyImage, AgreesWithTheFormulasPixelByPixel) {
    std::mt19937 random(2718);
    for (int round = 0; round < 400; ++round) {
        const int width = 1 + static_cast<int>(random() % 60);
        const int height = 1 + static_cast<int>(random() % 60);
        TBitmap32 image(width, height);
        const int kind = round % 4;
        const auto next = [&random] { return static_cast<TColor32>(random()); };
        const TColor32 palette[3] = {next(), next(), next()};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                TColor32 c = 0;
                switch (kind) {
                case 0: c = next(); break;
                case 1: c = Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90); break;
                case 2: c = palette[random() % 3]; break;
                default: c = palette[0]; break;
                }
                const bool opaque = kind == 0 ? (random() % 3 != 0) : (random() % 8 != 0);
                image.SetPixel(x, y, opaque ? c | 0xFF000000 : c & 0xFEFFFFFF);
            }
        ASSERT_EQ(ComputeColourKey(image), ReferenceKey(image)) << "round " << round;
    }
}

// Rows mixing colours that lie right on a boundary between hue thirds (which
// only the formula settles), ordinary colours and transparent pixels: the key
// counted a row at a time must be the formulas' for every mix.
TEST(ColourKeyImage, BoundaryColoursAmongOthersAgreeWithTheFormulas) {
    std::vector<TColor32> boundary;
    for (TColor32 rgb = 0; rgb < 0x1000000 && boundary.size() < 64; ++rgb) {
        const int r = RedComponent(rgb), g = GreenComponent(rgb), b = BlueComponent(rgb);
        if (TColourKeyCounter::WholeHueThird(r, g, b, std::max({r, g, b}), std::min({r, g, b})) < 0)
            boundary.push_back(0xFF000000 | rgb);
    }
    boundary.push_back(Color32(2, 200, 0));
    ASSERT_GE(boundary.size(), 2u);
    std::mt19937 random(31);
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + round % 23;
        TBitmap32 image(width, 3);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < width; ++x) {
                const TColor32 c = random() % 2 == 0 ? boundary[random() % boundary.size()]
                                                     : static_cast<TColor32>(random()) | 0xFF000000;
                image.SetPixel(x, y, random() % 5 == 0 ? c & 0x7FFFFFFF : c);
            }
        ASSERT_EQ(ComputeColourKey(image), ReferenceKey(image)) << "round " << round;
    }
}

#include <gtest/gtest.h>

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
        if (TColourKey::HueThird(pixel) != TColourKey::HueThirdByFormula(pixel) && wrongThirds++ == 0)
            ADD_FAILURE() << "hue third of " << std::hex << pixel;
        const long double units = static_cast<long double>(RGBToHSL(pixel).L) * 4294967296.0L;
        if (static_cast<long double>(TColourKey::LightnessUnits(pixel)) != units && wrongLightness++ == 0)
            ADD_FAILURE() << "lightness of " << std::hex << pixel;
    }
    EXPECT_EQ(wrongThirds, 0);
    EXPECT_EQ(wrongLightness, 0);
}

#pragma once

#include <cstdint>

#include "platform/Color32.h"

namespace jigsaws {

// Gathers the fully opaque pixels of a single piece's image into its colour
// key: dominant hue third x 65536 + 65535 - Trunc(mean lightness x 65535).
// The hue third of a pixel is three times its hue rounded to two decimals,
// truncated, 3 counting as 0; the lightness is that of RGBToHSL.
//
// Both are worked out with integers, without a division per pixel, and give
// exactly what the floating-point formulas give. The lightness is summed in
// units of 2^-32, in which every single-precision lightness is whole, so the
// sum is exact and the order of the pixels does not matter.
class TColourKey {
public:
    void Add(TColor32 pixel) {
        ++FThirds[HueThird(pixel)];
        FLightness += LightnessUnits(pixel);
        ++FCount;
    }

    int Key() const;

    // 0 from red to just below green, 1 from green to just below blue, 2 from
    // blue to just below red; grey is 0.
    static int HueThird(TColor32 pixel) {
        const int r = RedComponent(pixel);
        const int g = GreenComponent(pixel);
        const int b = BlueComponent(pixel);
        const int max = r > g ? (r > b ? r : b) : (g > b ? g : b);
        const int min = r < g ? (r < b ? r : b) : (g < b ? g : b);
        const int d = max - min;
        if (d == 0)
            return 0;
        // Six times the hue, times d.
        int w;
        if (r == max)
            w = g - b < 0 ? g - b + 6 * d : g - b;
        else if (g == max)
            w = 2 * d + b - r;
        else
            w = 4 * d + r - g;
        // Three times the hue is w / 2d; rounded to two decimals it reaches
        // the next third at 0.995, 1.995 and 2.995 (round to red again).
        // Away from those points the floating-point rounding errors, a few
        // parts in 10^7, cannot cross them: a whole w and d lie at least
        // 1 / 200d from them. Exactly on them the formula itself decides.
        const int w100 = 100 * w;
        if (w100 == 199 * d || w100 == 399 * d || w100 == 599 * d)
            return HueThirdByFormula(pixel);
        return w100 < 199 * d ? 0 : w100 < 399 * d ? 1 : w100 < 599 * d ? 2 : 0;
    }

    // The lightness RGBToHSL gives, (max + min) / 2 of the channels / 255 in
    // single precision, in units of 2^-32: always whole, at most 2^32.
    static std::uint64_t LightnessUnits(TColor32 pixel);

    // Three times the hue rounded to two decimals as the formula has it, in
    // single and extended precision: slow, for the pixels on a boundary.
    static int HueThirdByFormula(TColor32 pixel);

private:
    std::uint64_t FThirds[3] = {0, 0, 0};
    std::uint64_t FLightness = 0;
    std::uint64_t FCount = 0;
};

} // namespace jigsaws

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/Bitmap32.h"

namespace jigsaws {

// The colour key of a single piece's masked image, over its fully opaque
// pixels: dominant hue third x 65536 + 65535 - Trunc(mean lightness x 65535).
// A pixel's hue third is three times its hue (RGBToHSL) rounded to two
// decimals and truncated, 3 counting as 0; a tie between thirds goes to the
// lower one. The result is exactly that of the single- and extended-precision
// formulas, worked out with whole numbers wherever that gives the same.
int ComputeColourKey(const TBitmap32& image);

// Counts the opaque pixels of an image as they come, so that the key needs
// no pass of its own.
class TColourKeyCounter {
public:
    // Adds every opaque pixel of a row and skips the others, several pixels
    // at a time where the processor can.
    void AddOpaqueRow(const TColor32* row, std::size_t count);

    // The hue third most pixels fall in, the lower one on a tie.
    int DominantThird() const;

    // Trunc(mean lightness x 65535), or -1 when the whole numbers cannot
    // settle it: the single-precision lightness of a pixel lies within 2^-24
    // of (max + min) / 510, so the mean x 65535 lies within 0.004 of the one
    // from the whole sum; when that falls within 1/128 of a whole number,
    // about one piece in sixty, the lightnesses themselves must be summed.
    int TruncatedMeanLightness() const;

    // The hue third from whole channels, or -1 where the formula decides.
    // Six times the hue, times d = max - min, is a whole w; three times the
    // hue is w / 2d, and rounded to two decimals it reaches the next third at
    // 0.995, 1.995 and 2.995 (round to red again): where 100 w = 199 d,
    // 399 d or 599 d. A whole w and d lie at least 1 / 200d from those
    // points, far beyond the formula's rounding errors of a few parts in
    // 10^7, so only a pixel right on one (d a multiple of 100) needs it.
    static int WholeHueThird(int r, int g, int b, int max, int min) {
        const int d = max - min;
        int w;
        if (r == max)
            w = g >= b ? g - b : g - b + 6 * d;
        else if (g == max)
            w = 2 * d + b - r;
        else
            w = 4 * d + r - g;
        const int e1 = 100 * w - 199 * d;
        const int e2 = e1 - 200 * d;
        const int e3 = e2 - 200 * d;
        if ((d == 100 || d == 200) && (e1 == 0 || e2 == 0 || e3 == 0))
            return -1;
        // Grey (d = 0) passes none of the points.
        const int passed = (e1 > 0 ? 1 : 0) + (e2 > 0 ? 1 : 0) + (e3 > 0 ? 1 : 0);
        return passed == 3 ? 0 : passed;
    }

    // Three times the hue rounded to two decimals as the formula has it, in
    // single and extended precision: slow.
    static int HueThirdByFormula(TColor32 pixel);

private:
    void Add(TColor32 pixel) {
        const int r = RedComponent(pixel);
        const int g = GreenComponent(pixel);
        const int b = BlueComponent(pixel);
        const int max = std::max(std::max(r, g), b);
        const int min = std::min(std::min(r, g), b);
        int third = WholeHueThird(r, g, b, max, min);
        if (third < 0)
            third = HueThirdByFormula(pixel);
        FGreen += third == 1 ? 1u : 0u;
        FBlue += third == 2 ? 1u : 0u;
        FMaxPlusMin += static_cast<std::uint64_t>(max + min);
        ++FCount;
    }
    // The opaque pixels one by one.
    void AddOpaquePixels(const TColor32* row, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (AlphaComponent(row[i]) == 255)
                Add(row[i]);
    }
    // Eight at a time; returns how many pixels it took.
    std::size_t AddOpaqueBlocks(const TColor32* row, std::size_t count);

    std::uint64_t FGreen = 0;
    std::uint64_t FBlue = 0;
    std::uint64_t FMaxPlusMin = 0;
    std::uint64_t FCount = 0;
};

// The key from a counter that has seen every opaque pixel of the image,
// which is summed again only where the counter cannot settle the lightness.
int FinishColourKey(const TColourKeyCounter& counter, const TBitmap32& image);

// The parts for one pixel, exact, for the tests: 0 from red to just below
// green, 1 from green to just below blue, 2 from blue to just below red,
// grey 0; and the lightness RGBToHSL gives, (max + min) / 2 of the channels
// / 255 in single precision, in units of 2^-32: always whole, at most 2^32.
int HueThird(TColor32 pixel);
std::uint64_t LightnessUnits(TColor32 pixel);

} // namespace jigsaws

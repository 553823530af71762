#include "drawing/ColourKey.h"

#include <array>

#include "platform/Rounding.h"

namespace jigsaws {

namespace {

// A channel / 255 in single precision, as RGBToHSL divides it.
constexpr std::array<float, 256> ChannelFractions = [] {
    std::array<float, 256> f{};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<float>(i) / 255.0f;
    return f;
}();

// The lightnesses of the opaque pixels summed exactly, in units of 2^-32,
// then Trunc(mean x 65535) in extended precision as the formula has it.
int ExactTruncatedMeanLightness(const TBitmap32& image) {
    std::uint64_t units = 0;
    std::uint64_t count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        const TColor32* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x)
            if (AlphaComponent(row[x]) == 255) {
                units += LightnessUnits(row[x]);
                ++count;
            }
    }
    if (count == 0)
        return 0;
    const long double mean = static_cast<long double>(units) / 4294967296.0L / static_cast<long double>(count);
    return Trunc(mean * 65535);
}

} // namespace

int TColourKeyCounter::HueThirdByFormula(TColor32 pixel) {
    const THsl hsl = RGBToHSL(pixel);
    auto third = static_cast<float>(Trunc(3.0L * hsl.H / 0.01L + 0.5L) * 0.01L);
    if (third == 3.0f)
        third = 0;
    return std::min(2, Trunc(third));
}

int TColourKeyCounter::DominantThird() const {
    const std::uint64_t thirds[3] = {FCount - FGreen - FBlue, FGreen, FBlue};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (thirds[i] > thirds[best])
            best = i;
    return best;
}

int TColourKeyCounter::TruncatedMeanLightness() const {
    if (FCount == 0)
        return 0;
    // mean x 65535 = FMaxPlusMin x 65535 / (510 FCount): its whole part and
    // how far it lies from a whole number.
    const std::uint64_t denominator = 510 * FCount;
    const std::uint64_t scaled = FMaxPlusMin * 65535;
    const std::uint64_t remainder = scaled % denominator;
    if (128 * remainder <= denominator || 128 * remainder >= 127 * denominator)
        return -1;
    return static_cast<int>(scaled / denominator);
}

int FinishColourKey(const TColourKeyCounter& counter, const TBitmap32& image) {
    int lightness = counter.TruncatedMeanLightness();
    if (lightness < 0)
        lightness = ExactTruncatedMeanLightness(image);
    return counter.DominantThird() * 65536 + 65535 - lightness;
}

int HueThird(TColor32 pixel) {
    const int r = RedComponent(pixel);
    const int g = GreenComponent(pixel);
    const int b = BlueComponent(pixel);
    const int third =
        TColourKeyCounter::WholeHueThird(r, g, b, std::max(std::max(r, g), b), std::min(std::min(r, g), b));
    return third >= 0 ? third : TColourKeyCounter::HueThirdByFormula(pixel);
}

std::uint64_t LightnessUnits(TColor32 pixel) {
    const int r = RedComponent(pixel);
    const int g = GreenComponent(pixel);
    const int b = BlueComponent(pixel);
    // The sum of two fractions is 0 or at least 1/255 > 2^-8, so it is a
    // whole number of 2^-31; halving makes the lightness whole in 2^-32.
    const float sum = ChannelFractions[static_cast<std::size_t>(std::max(std::max(r, g), b))] +
                      ChannelFractions[static_cast<std::size_t>(std::min(std::min(r, g), b))];
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(sum * 2147483648.0f));
}

int ComputeColourKey(const TBitmap32& image) {
    TColourKeyCounter counter;
    for (int y = 0; y < image.Height(); ++y) {
        const TColor32* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x)
            if (AlphaComponent(row[x]) == 255)
                counter.Add(row[x]);
    }
    return FinishColourKey(counter, image);
}

} // namespace jigsaws

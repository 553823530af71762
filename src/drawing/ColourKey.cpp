#include "drawing/ColourKey.h"

#include <algorithm>
#include <array>

#include "platform/Rounding.h"

namespace jigsaws {

namespace {

// A channel / 255 in single precision, as RGBToHSL divides it.
const std::array<float, 256>& ChannelFractions() {
    static const std::array<float, 256> fractions = [] {
        std::array<float, 256> f{};
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = static_cast<float>(i) / 255.0f;
        return f;
    }();
    return fractions;
}

} // namespace

std::uint64_t TColourKey::LightnessUnits(TColor32 pixel) {
    const int r = RedComponent(pixel);
    const int g = GreenComponent(pixel);
    const int b = BlueComponent(pixel);
    const auto& fraction = ChannelFractions();
    // The sum of two fractions is 0 or at least 1/255 > 2^-8, so it is a
    // whole number of 2^-31; halving makes the lightness whole in 2^-32.
    const float sum = fraction[static_cast<std::size_t>(std::max({r, g, b}))] +
                      fraction[static_cast<std::size_t>(std::min({r, g, b}))];
    return static_cast<std::uint64_t>(sum * 2147483648.0f);
}

int TColourKey::HueThirdByFormula(TColor32 pixel) {
    const THsl hsl = RGBToHSL(pixel);
    auto third = static_cast<float>(Trunc(3.0L * hsl.H / 0.01L + 0.5L) * 0.01L);
    if (third == 3.0f)
        third = 0;
    return std::min(2, Trunc(third));
}

int TColourKey::Key() const {
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (FThirds[i] > FThirds[best])
            best = i;
    const long double mean =
        FCount > 0 ? static_cast<long double>(FLightness) / 4294967296.0L / static_cast<long double>(FCount)
                   : 0.0L;
    return best * 65536 + 65535 - Trunc(mean * 65535);
}

} // namespace jigsaws

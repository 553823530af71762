#include "platform/Color32.h"

#include <algorithm>

namespace jigsaws {

// Single-precision throughout: the colour keys of the pieces are truncated
// from these values, so the precision is part of the result.
THsl RGBToHSL(TColor32 color) {
    const float r = static_cast<float>(RedComponent(color)) / 255.0f;
    const float g = static_cast<float>(GreenComponent(color)) / 255.0f;
    const float b = static_cast<float>(BlueComponent(color)) / 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    THsl hsl;
    hsl.L = (max + min) / 2.0f;
    if (max == min)
        return hsl;
    const float d = max - min;
    hsl.S = hsl.L < 0.5f ? d / (max + min) : d / (2.0f - max - min);
    float h;
    if (r == max)
        h = (g - b) / d;
    else if (g == max)
        h = 2.0f + (b - r) / d;
    else
        h = 4.0f + (r - g) / d;
    h /= 6.0f;
    if (h < 0.0f)
        h += 1.0f;
    hsl.H = h;
    return hsl;
}

} // namespace jigsaws

#pragma once

#include <cstdint>

namespace jigsaws {

// A pixel: 0xAARRGGBB, alpha in the top byte.
using TColor32 = std::uint32_t;

constexpr TColor32 clBlack32 = 0xFF000000;
constexpr TColor32 clWhite32 = 0xFFFFFFFF;

// A colour of the form library: 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;
constexpr TColor clWhite = 0x00FFFFFF;

constexpr std::uint8_t AlphaComponent(TColor32 c) { return static_cast<std::uint8_t>(c >> 24); }
constexpr std::uint8_t RedComponent(TColor32 c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t GreenComponent(TColor32 c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueComponent(TColor32 c) { return static_cast<std::uint8_t>(c); }
constexpr TColor32 Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                           std::uint8_t a = 0xFF) {
    return (TColor32{a} << 24) | (TColor32{r} << 16) | (TColor32{g} << 8) | TColor32{b};
}

// The colour with its alpha replaced.
constexpr TColor32 WithAlpha(TColor32 c, std::uint32_t alpha) { return (c & 0x00FFFFFF) | (alpha << 24); }

// The pixel's colour as the form library writes it; the alpha is dropped.
// Qt's QRgb is laid out as a pixel, so this also reads a QColor's rgb().
constexpr TColor Color32ToColor(TColor32 c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Brightness as the eye sees it: weights 61, 174 and 21 out of 256 for red,
// green and blue, summing to 256 so that white gives exactly 255.
constexpr std::uint32_t Intensity(TColor32 c) {
    return (RedComponent(c) * 61u + GreenComponent(c) * 174u + BlueComponent(c) * 21u) >> 8;
}

// Source-over: every colour channel becomes (F * a + B * (255 - a)) / 255,
// truncated, so a = 255 gives the foreground and a = 0 the background exactly.
// The alpha channel is mixed the same way with the foreground counted as
// opaque, so blending onto an opaque pixel leaves it opaque. The foreground's
// own alpha is not used: callers pass the weight they mean (colour alpha,
// times master alpha, times coverage).
// The same colour as an opaque pixel.
constexpr TColor32 ColorToColor32(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr TColor32 BlendColor(TColor32 f, TColor32 b, std::uint32_t a) {
    // Two channels at a time, 16 bits apart: red with blue, alpha with green.
    // Each lane's sum is at most 255 * 255, so lanes never carry into each
    // other, and for t <= 65025, t / 255 is exactly (t + 1 + (t >> 8)) >> 8.
    const std::uint32_t na = 255 - a;
    const auto div255 = [](std::uint32_t t) {
        return ((t + 0x00010001u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    const std::uint32_t rb = (f & 0x00FF00FFu) * a + (b & 0x00FF00FFu) * na;
    const std::uint32_t ag = (((f >> 8) & 0x000000FFu) | 0x00FF0000u) * a + ((b >> 8) & 0x00FF00FFu) * na;
    return div255(rb) | (div255(ag) << 8);
}

// Blends a colour over a pixel by the colour's own alpha: an opaque colour
// replaces the pixel, a clear one leaves it.
constexpr TColor32 BlendColorByAlpha(TColor32 f, TColor32 b) {
    return BlendColor(f, b, AlphaComponent(f));
}

// Hue, saturation and lightness, each in 0..1; hue 0 is red, 1/3 green,
// 2/3 blue. Grey has hue and saturation 0.
struct THsl {
    float H = 0;
    float S = 0;
    float L = 0;
};

THsl RGBToHSL(TColor32 color);

} // namespace jigsaws

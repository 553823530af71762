#pragma once

#include <cstdint>
#include <vector>

namespace jigsaws {

// A pixel: 0xAARRGGBB, alpha in the top byte.
using TColor32 = std::uint32_t;

constexpr TColor32 clBlack32 = 0xFF000000;
constexpr TColor32 clWhite32 = 0xFFFFFFFF;

constexpr std::uint8_t AlphaComponent(TColor32 c) { return static_cast<std::uint8_t>(c >> 24); }
constexpr std::uint8_t RedComponent(TColor32 c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t GreenComponent(TColor32 c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t BlueComponent(TColor32 c) { return static_cast<std::uint8_t>(c); }
constexpr TColor32 Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                           std::uint8_t a = 0xFF) {
    return (TColor32{a} << 24) | (TColor32{r} << 16) | (TColor32{g} << 8) | TColor32{b};
}

// How a bitmap is drawn onto another: copied with all four channels, or
// blended by its alpha times the master alpha.
enum class TDrawMode { dmOpaque, dmBlend };

// A 32-bit ARGB bitmap in one contiguous row-major buffer, rows top to bottom
// without padding, so a QImage (Format_ARGB32) can wrap it without a copy.
class TBitmap32 {
public:
    TBitmap32() = default;
    TBitmap32(int width, int height) { SetSize(width, height); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // Changes the size; the contents are unspecified afterwards. A size of zero
    // or less in either direction gives an empty bitmap.
    void SetSize(int width, int height);
    void Clear(TColor32 color);

    TColor32* Bits() { return FBits.data(); }
    const TColor32* Bits() const { return FBits.data(); }
    TColor32* ScanLine(int y) { return FBits.data() + static_cast<std::size_t>(y) * Stride(); }
    const TColor32* ScanLine(int y) const {
        return FBits.data() + static_cast<std::size_t>(y) * Stride();
    }
    TColor32 Pixel(int x, int y) const { return ScanLine(y)[x]; }
    void SetPixel(int x, int y, TColor32 c) { ScanLine(y)[x] = c; }
    // Outside the bitmap reads as transparent black.
    TColor32 PixelOrTransparent(int x, int y) const {
        return x >= 0 && y >= 0 && x < FWidth && y < FHeight ? Pixel(x, y) : 0;
    }

    TDrawMode DrawMode() const { return FDrawMode; }
    void SetDrawMode(TDrawMode mode) { FDrawMode = mode; }
    std::uint8_t MasterAlpha() const { return FMasterAlpha; }
    void SetMasterAlpha(std::uint8_t alpha) { FMasterAlpha = alpha; }

private:
    std::size_t Stride() const { return static_cast<std::size_t>(FWidth); }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColor32> FBits;
    TDrawMode FDrawMode = TDrawMode::dmOpaque;
    std::uint8_t FMasterAlpha = 0xFF;
};

} // namespace jigsaws

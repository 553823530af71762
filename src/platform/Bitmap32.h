#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/Color32.h"
#include "platform/Geometry.h"
#include "platform/PixelMemory.h"

namespace jigsaws {

// Sets count pixels from dst on to one colour. Eight at a time, which the
// compiler turns into vector stores even where it would not vectorise a plain
// loop: filling spans is the bulk of cutting a picture into pieces.
inline void FillPixels(TColor32* dst, std::size_t count, TColor32 color) {
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (std::size_t j = 0; j < 8; ++j)
            dst[i + j] = color;
    for (; i < count; ++i)
        dst[i] = color;
}

// Leaves new pixels uninitialised: a bitmap is sized just before it is
// painted, and zero-filling megabytes that are overwritten at once costs more
// than the painting (every first touch of a fresh page is a fault anyway).
// Large buffers get memory of their own (PixelMemory.h).
template <class T> struct TUninitialisedAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = TUninitialisedAllocator<U>;
    };
    TUninitialisedAllocator() = default;
    template <class U> TUninitialisedAllocator(const TUninitialisedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n * sizeof(T) >= LargePixelBufferBytes)
            return static_cast<T*>(AllocateLargePixelBuffer(n * sizeof(T)));
        return std::allocator<T>::allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) >= LargePixelBufferBytes)
            FreeLargePixelBuffer(p, n * sizeof(T));
        else
            std::allocator<T>::deallocate(p, n);
    }
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// How a bitmap is drawn onto another: copied with all four channels, or
// blended by its alpha times the master alpha.
enum class TDrawMode { dmOpaque, dmBlend };

// A 32-bit ARGB bitmap in one contiguous row-major buffer, rows top to bottom
// without padding, so a QImage (Format_ARGB32) can wrap it without a copy.
class TBitmap32 {
public:
    TBitmap32() = default;
    // A new bitmap is transparent black.
    TBitmap32(int width, int height) {
        SetSize(width, height);
        Clear(0);
    }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }
    // Drawing operations touch only the pixels inside the clip rectangle, so
    // that a part of a picture can be painted again exactly. It is the whole
    // bitmap after every resize.
    const TRect& ClipRect() const { return FClipRect; }
    void SetClipRect(const TRect& rect);
    void ResetClipRect();

    // Changes the size; the contents are unspecified afterwards. A size of zero
    // or less in either direction gives an empty bitmap. The memory is kept
    // for the next size that fits in it, so a bitmap resized every game
    // allocates (and faults its pages in) only when it grows.
    void SetSize(int width, int height);
    void Clear(TColor32 color);
    // Takes Other's size and pixels without copying them; the draw settings
    // stay this bitmap's own. Other is left empty.
    void TakePixels(TBitmap32&& Other);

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

    // Copies Src's SrcRect onto DstRect of this bitmap by Src's draw mode:
    // dmOpaque copies all four channels, dmBlend blends by Src's alpha times
    // its master alpha. Equal sizes copy one to one; differing sizes stretch,
    // each destination pixel taking the source pixel under its centre. Clipped
    // to both bitmaps. Src must be another bitmap.
    void Draw(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src);
    // The whole of Src with its top-left corner at (X, Y).
    void Draw(int X, int Y, const TBitmap32& Src);

    // Every pixel's alpha becomes 255.
    void ResetAlpha();
    // Blends Color by its alpha into X1 <= x < X2, Y1 <= y < Y2.
    void FillRectBlend(int X1, int Y1, int X2, int Y2, TColor32 Color);
    // A one-pixel frame on the inside of Rect; Color replaces the pixels.
    void FrameRect(const TRect& Rect, TColor32 Color);
    // A bevel on the inside of the rectangle: for Contrast > 0 white on the
    // top and left, black on the bottom and right, the other way round for
    // Contrast < 0, nothing for 0. The light side is twice as strong as the
    // dark one.
    void RaiseRect(int X1, int Y1, int X2, int Y2, int Contrast);

private:
    std::size_t Stride() const { return static_cast<std::size_t>(FWidth); }
    void DrawOneToOne(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src);
    void DrawStretched(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src);
    void BlendHorzLine(int X1, int X2, int Y, TColor32 Color, std::uint32_t Alpha);
    void BlendVertLine(int X, int Y1, int Y2, TColor32 Color, std::uint32_t Alpha);

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColor32, TUninitialisedAllocator<TColor32>> FBits;
    TDrawMode FDrawMode = TDrawMode::dmOpaque;
    std::uint8_t FMasterAlpha = 0xFF;
    TRect FClipRect;
};

// Dst takes Src's size; every Dst pixel keeps its colour and gets the
// intensity of the Src pixel at the same place as its alpha, so a white mask
// gives 255 and a black one 0.
void AlphaFromIntensity(TBitmap32& Dst, const TBitmap32& Src);

} // namespace jigsaws

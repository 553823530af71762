#include "platform/Bitmap32.h"

#include <algorithm>
#include <vector>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/PixelRows.h"

namespace jigsaws {

namespace {

// Applies Op to the pixels X1..X2 (inclusive) of row Y that lie in the clip
// rectangle.
template <class Op> void ForRowRun(TBitmap32& bmp, int X1, int X2, int Y, Op op) {
    const TRect clip = bmp.ClipRect();
    if (Y < clip.Top || Y >= clip.Bottom)
        return;
    X1 = std::max(X1, clip.Left);
    X2 = std::min(X2, clip.Right - 1);
    TColor32* row = bmp.ScanLine(Y);
    for (int x = X1; x <= X2; ++x)
        row[x] = op(row[x]);
}

// Applies Op to the pixels Y1..Y2 (inclusive) of column X that lie in the
// clip rectangle.
template <class Op> void ForColumnRun(TBitmap32& bmp, int X, int Y1, int Y2, Op op) {
    const TRect clip = bmp.ClipRect();
    if (X < clip.Left || X >= clip.Right)
        return;
    Y1 = std::max(Y1, clip.Top);
    Y2 = std::min(Y2, clip.Bottom - 1);
    for (int y = Y1; y <= Y2; ++y) {
        TColor32& p = bmp.ScanLine(y)[X];
        p = op(p);
    }
}

// The weight of a source pixel drawn in dmBlend: its alpha scaled by the
// master alpha.
inline std::uint32_t SourceWeight(TColor32 src, std::uint32_t master) {
    return AlphaComponent(src) * master / 255;
}

inline void BlendPixelInto(TColor32& dst, TColor32 src, std::uint32_t master) {
    const std::uint32_t a = SourceWeight(src, master);
    if (a == 255)
        dst = src;
    else if (a != 0)
        dst = BlendColor(src, dst, a);
}

// Contrast c in percent gives alpha c * scale / 100, at most 255.
std::uint32_t ContrastAlpha(int c, int scale) {
    const std::int64_t a = static_cast<std::int64_t>(c) * scale / 100;
    return static_cast<std::uint32_t>(std::min<std::int64_t>(a, 255));
}

} // namespace

void TBitmap32::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        width = height = 0;
    FWidth = width;
    FHeight = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Growing drops the old contents first, which are unspecified anyway, so
    // that they are not copied into the new memory.
    if (count > FBits.capacity())
        std::vector<TColor32, TUninitialisedAllocator<TColor32>>().swap(FBits);
    FBits.resize(count);
    FClipRect = BoundsRect();
}

void TBitmap32::TakePixels(TBitmap32&& Other) {
    FWidth = std::exchange(Other.FWidth, 0);
    FHeight = std::exchange(Other.FHeight, 0);
    FBits = std::move(Other.FBits);
    Other.FBits.clear();
    FClipRect = BoundsRect();
    Other.FClipRect = Other.BoundsRect();
}

void TBitmap32::SetClipRect(const TRect& rect) { FClipRect = Intersect(rect, BoundsRect()); }

void TBitmap32::ResetClipRect() { FClipRect = BoundsRect(); }

void TBitmap32::Clear(TColor32 color) { FillPixels(FBits.data(), FBits.size(), color); }

void TBitmap32::ResetAlpha() {
    for (TColor32& p : FBits)
        p |= 0xFF000000;
}

void TBitmap32::Draw(int X, int Y, const TBitmap32& Src) {
    Draw(TRect{X, Y, X + Src.Width(), Y + Src.Height()}, Src.BoundsRect(), Src);
}

void TBitmap32::Draw(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src) {
    if (DstRect.IsEmpty() || SrcRect.IsEmpty() || Src.Empty() || Empty())
        return;
    if (DstRect.Width() == SrcRect.Width() && DstRect.Height() == SrcRect.Height())
        DrawOneToOne(DstRect, SrcRect, Src);
    else
        DrawStretched(DstRect, SrcRect, Src);
}

void TBitmap32::DrawOneToOne(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src) {
    // Clip in destination coordinates: the source rectangle (cut to Src) moved
    // onto the destination, cut to DstRect and to this bitmap.
    const int dx = DstRect.Left - SrcRect.Left;
    const int dy = DstRect.Top - SrcRect.Top;
    const TRect d = Intersect(Intersect(Intersect(SrcRect, Src.BoundsRect()).Offset(dx, dy), DstRect),
                              FClipRect);
    if (d.IsEmpty())
        return;
    const auto count = static_cast<std::size_t>(d.Width());
    const std::uint32_t master = Src.MasterAlpha();
    for (int y = d.Top; y < d.Bottom; ++y) {
        const TColor32* s = Src.ScanLine(y - dy) + (d.Left - dx);
        TColor32* t = ScanLine(y) + d.Left;
        if (Src.DrawMode() == TDrawMode::dmOpaque) {
            std::memcpy(t, s, count * sizeof(TColor32));
        } else if (master == 0xFF) {
            DrawRowOverByAlpha(t, s, count);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                BlendPixelInto(t[i], s[i], master);
        }
    }
}

void TBitmap32::DrawStretched(const TRect& DstRect, const TRect& SrcRect, const TBitmap32& Src) {
    const TRect d = Intersect(DstRect, FClipRect);
    if (d.IsEmpty())
        return;
    // Destination pixel x has its centre at x + 0.5, which maps to source
    // column SrcRect.Left + (x - DstRect.Left + 0.5) * SrcWidth / DstWidth.
    const std::int64_t sw = SrcRect.Width();
    const std::int64_t sh = SrcRect.Height();
    const std::int64_t dw = DstRect.Width();
    const std::int64_t dh = DstRect.Height();
    const auto mapColumn = [&](int x) {
        return static_cast<int>(SrcRect.Left + (2 * (x - DstRect.Left) + 1) * sw / (2 * dw));
    };
    const auto mapRow = [&](int y) {
        return static_cast<int>(SrcRect.Top + (2 * (y - DstRect.Top) + 1) * sh / (2 * dh));
    };
    // The columns are the same for every row: mapped once, a stretched
    // draw of a whole screen costs a blend a pixel, not two divisions.
    static thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(d.Width()));
    for (int x = d.Left; x < d.Right; ++x)
        columns[static_cast<std::size_t>(x - d.Left)] = mapColumn(x);
    const std::uint32_t master = Src.MasterAlpha();
    const bool opaque = Src.DrawMode() == TDrawMode::dmOpaque;
    for (int y = d.Top; y < d.Bottom; ++y) {
        const int sy = mapRow(y);
        if (sy < 0 || sy >= Src.Height())
            continue;
        const TColor32* s = Src.ScanLine(sy);
        TColor32* t = ScanLine(y) + d.Left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int sx = columns[i];
            if (sx < 0 || sx >= Src.Width())
                continue;
            if (opaque)
                t[i] = s[sx];
            else
                BlendPixelInto(t[i], s[sx], master);
        }
    }
}

void TBitmap32::FillRectBlend(int X1, int Y1, int X2, int Y2, TColor32 Color) {
    const TRect r = Intersect(TRect{X1, Y1, X2, Y2}, FClipRect);
    const std::uint32_t a = AlphaComponent(Color);
    if (r.IsEmpty() || a == 0)
        return;
    if (a == 0xFF) {
        // An opaque colour replaces: the common case of clearing the table.
        for (int y = r.Top; y < r.Bottom; ++y)
            std::fill(ScanLine(y) + r.Left, ScanLine(y) + r.Right, Color);
        return;
    }
    for (int y = r.Top; y < r.Bottom; ++y) {
        TColor32* row = ScanLine(y);
        for (int x = r.Left; x < r.Right; ++x)
            row[x] = BlendColor(Color, row[x], a);
    }
}

void TBitmap32::FrameRect(const TRect& Rect, TColor32 Color) {
    if (Rect.IsEmpty())
        return;
    const auto replace = [Color](TColor32) { return Color; };
    ForRowRun(*this, Rect.Left, Rect.Right - 1, Rect.Top, replace);
    ForRowRun(*this, Rect.Left, Rect.Right - 1, Rect.Bottom - 1, replace);
    ForColumnRun(*this, Rect.Left, Rect.Top + 1, Rect.Bottom - 2, replace);
    ForColumnRun(*this, Rect.Right - 1, Rect.Top + 1, Rect.Bottom - 2, replace);
}

void TBitmap32::BlendHorzLine(int X1, int X2, int Y, TColor32 Color, std::uint32_t Alpha) {
    ForRowRun(*this, X1, X2, Y, [=](TColor32 p) { return BlendColor(Color, p, Alpha); });
}

void TBitmap32::BlendVertLine(int X, int Y1, int Y2, TColor32 Color, std::uint32_t Alpha) {
    ForColumnRun(*this, X, Y1, Y2, [=](TColor32 p) { return BlendColor(Color, p, Alpha); });
}

void TBitmap32::RaiseRect(int X1, int Y1, int X2, int Y2, int Contrast) {
    if (Contrast == 0 || X1 >= X2 || Y1 >= Y2 ||
        Intersect(TRect{X1, Y1, X2, Y2}, BoundsRect()).IsEmpty())
        return;
    // The light side is weighted twice as heavily as the dark side, so that
    // the bevel reads as lit from the top left on mid-tone pictures.
    const int c = Contrast > 0 ? Contrast : -Contrast;
    const std::uint32_t lightAlpha = ContrastAlpha(c, 512);
    const std::uint32_t darkAlpha = ContrastAlpha(c, 255);
    TColor32 topLeft = clWhite32;
    TColor32 bottomRight = clBlack32;
    std::uint32_t topLeftAlpha = lightAlpha;
    std::uint32_t bottomRightAlpha = darkAlpha;
    if (Contrast < 0) {
        std::swap(topLeft, bottomRight);
        std::swap(topLeftAlpha, bottomRightAlpha);
    }
    BlendHorzLine(X1, X2 - 1, Y1, topLeft, topLeftAlpha);
    BlendVertLine(X1, Y1 + 1, Y2 - 2, topLeft, topLeftAlpha);
    BlendHorzLine(X1, X2 - 1, Y2 - 1, bottomRight, bottomRightAlpha);
    BlendVertLine(X2 - 1, Y1 + 1, Y2 - 2, bottomRight, bottomRightAlpha);
}

void AlphaFromIntensity(TBitmap32& Dst, const TBitmap32& Src) {
    if (Dst.Width() != Src.Width() || Dst.Height() != Src.Height())
        Dst.SetSize(Src.Width(), Src.Height());
    const std::size_t n = static_cast<std::size_t>(Src.Width()) * static_cast<std::size_t>(Src.Height());
    const TColor32* s = Src.Bits();
    TColor32* d = Dst.Bits();
    for (std::size_t i = 0; i < n; ++i)
        d[i] = WithAlpha(d[i], Intensity(s[i]));
}

} // namespace jigsaws

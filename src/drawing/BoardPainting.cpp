#include "drawing/BoardPainting.h"

#include <algorithm>

#include "platform/Transformation.h"

namespace jigsaws {

void PaintBackground(TBitmap32& buffer, TColor tableColor, int pictureWidth,
                     int pictureHeight) {
    PaintBackground(buffer, tableColor,
                    PictureArea(buffer.Width(), buffer.Height(), pictureWidth, pictureHeight));
}

namespace {

// Fills the part of the rectangle within the buffer's clip rectangle.
void FillWithin(TBitmap32& buffer, const TRect& rect, TColor32 color) {
    const TRect r = Intersect(rect, buffer.ClipRect());
    if (!r.IsEmpty())
        buffer.FillRectBlend(r.Left, r.Top, r.Right, r.Bottom, color);
}

// Copies the image into the buffer at (x, y), within the buffer's clip, as
// fully opaque pixels whatever their alpha, in one pass.
void CopyOpaque(TBitmap32& buffer, int x, int y, const TBitmap32& image) {
    const TRect d = Intersect(TRect{x, y, x + image.Width(), y + image.Height()}, buffer.ClipRect());
    for (int row = d.Top; row < d.Bottom; ++row) {
        const TColor32* s = image.ScanLine(row - y) + (d.Left - x);
        TColor32* t = buffer.ScanLine(row) + d.Left;
        for (int i = 0; i < d.Width(); ++i)
            t[i] = s[i] | 0xFF000000u;
    }
}

} // namespace

void PaintBackground(TBitmap32& buffer, TColor tableColor, const TRect& pictureArea) {
    const TRect clip = buffer.ClipRect();
    const TColor32 table = ColorToColor32(tableColor);
    if (pictureArea.IsEmpty()) {
        FillWithin(buffer, clip, table);
        return;
    }
    // The three low bytes as stored, whatever colour they make.
    const int average = static_cast<int>((tableColor & 0xFF) + ((tableColor >> 8) & 0xFF) +
                                         ((tableColor >> 16) & 0xFF)) / 3;
    // The shade blended over the flat table gives one colour, worked out once
    // and filled in.
    const TColor32 shade = average >= 128 ? 0x40404040 : 0x40C0C0C0;
    // Each pixel is filled once: the table around the picture's rectangle,
    // the shaded colour in it.
    const TRect& p = pictureArea;
    FillWithin(buffer, {clip.Left, clip.Top, clip.Right, p.Top}, table);
    FillWithin(buffer, {clip.Left, p.Top, p.Left, p.Bottom}, table);
    FillWithin(buffer, p, BlendColor(shade, table, AlphaComponent(shade)));
    FillWithin(buffer, {p.Right, p.Top, clip.Right, p.Bottom}, table);
    FillWithin(buffer, {clip.Left, p.Bottom, clip.Right, clip.Bottom}, table);
}

void PaintMagnifier(TBitmap32& buffer, const TMagnifierView& view, const TBitmap32& hand) {
    TBitmap32 zoom;
    PaintMagnifier(buffer, view, hand, zoom);
}

void PaintMagnifier(TBitmap32& buffer, const TMagnifierView& view, const TBitmap32& hand,
                    TBitmap32& zoom) {
    TRect r = RoundRect(view.Window);
    if (r.IsEmpty() || view.SourceHalfWidth <= 0 || view.SourceHalfHeight <= 0)
        return;

    TAffineTransformation transformation;
    transformation.SetSrcRect(view.SourceRect);
    transformation.Translate(-view.SourceRect.Left, -view.SourceRect.Top);
    transformation.Scale(static_cast<double>(view.MagnifierWidth) / (2.0 * view.SourceHalfWidth),
                         static_cast<double>(view.MagnifierHeight) / (2.0 * view.SourceHalfHeight));

    zoom.SetSize(r.Width(), r.Height());
    zoom.Clear(clBlack32);
    Transform(zoom, buffer, transformation);
    FinishMagnifier(buffer, view, hand, zoom);
}

void FinishMagnifier(TBitmap32& buffer, const TMagnifierView& view, const TBitmap32& hand,
                     TBitmap32& zoom) {
    TRect r = RoundRect(view.Window);
    if (r.IsEmpty() || view.SourceHalfWidth <= 0 || view.SourceHalfHeight <= 0)
        return;
    // The hand's fingertip marks the pointer's enlarged position.
    const int hx = std::clamp(static_cast<int>(static_cast<float>(view.Pointer.X) - view.SourceRect.Left),
                              0, 2 * view.SourceHalfWidth);
    const int hy = std::clamp(static_cast<int>(static_cast<float>(view.Pointer.Y) - view.SourceRect.Top),
                              0, 2 * view.SourceHalfHeight);
    const int p = view.Power;
    zoom.Draw(p * hx - 5 * p * view.HandScale, p * hy - p * view.HandScale, hand);

    CopyOpaque(buffer, r.Left, r.Top, zoom);
    // The frame and each ring as many pixels wide as one is on the board.
    const int line = std::max(1, view.LineWidth);
    for (int k = 0; k < line; ++k) {
        buffer.FrameRect(r, clBlack32);
        if (k + 1 < line)
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    for (int i = 1; i <= 10; ++i)
        for (int k = 0; k < line; ++k) {
            r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
            buffer.RaiseRect(r.Left, r.Top, r.Right, r.Bottom, 50 - 5 * i);
        }
}

} // namespace jigsaws

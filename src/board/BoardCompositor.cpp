#include "board/BoardCompositor.h"

#include <QImage>
#include <QPainter>

#include "board/BoardImages.h"
#include "drawing/BoardPainting.h"

namespace jigsaws {

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

namespace {

// Many small areas cost more in passes over the layers than they save.
constexpr int MaxAreasPerPaint = 8;

} // namespace

TBoardCompositor::TBoardCompositor(TLayerCollection& layers,
                                   const TPositionedLayer& magnifierLayer,
                                   const TMagnifier& magnifier)
    : FLayers(layers), FMagnifierLayer(magnifierLayer), FMagnifier(magnifier) {
    FHandX2Image = LoadBitmapResource("HAND_X2");
    FHandX4Image = LoadBitmapResource("HAND_X4");
    FHandX2Image.SetDrawMode(TDrawMode::dmBlend);
    FHandX4Image.SetDrawMode(TDrawMode::dmBlend);
}

QRegion TBoardCompositor::StaleRegion(const TRect& area) const {
    QRegion region(ToQRect(area));
    // The magnifier shows what lies under its source rectangle.
    if (FMagnifierLayer.Visible() &&
        !Intersect(area, OuterRect(FMagnifier.FSourceRect)).IsEmpty())
        region += ToQRect(FMagnifierLayer.PaintBounds());
    return region;
}

void TBoardCompositor::PaintLayers(int from, int to, const TRect& area) {
    for (int i = from; i < to; ++i) {
        TPositionedLayer& layer = FLayers.Layer(i);
        if (layer.Visible() && !Intersect(layer.PaintBounds(), area).IsEmpty())
            layer.Paint(FBuffer);
    }
}

void TBoardCompositor::PaintTable(const TTableLook& look) {
    // The bare table is two flat rectangles: filling them within the buffer's
    // clip costs less than copying a kept board-sized picture of them, and
    // needs no memory.
    PaintBackground(FBuffer, look.Color, look.PictureWidth, look.PictureHeight);
}

void TBoardCompositor::PaintBuffer(const TRect& area, const TTableLook& look) {
    if (FBuffer.Width() != look.Width || FBuffer.Height() != look.Height)
        FBuffer.SetSize(look.Width, look.Height);
    const TRect clip = Intersect(area, FBuffer.BoundsRect());
    if (clip.IsEmpty())
        return;
    FBuffer.SetClipRect(clip);
    PaintTable(look);
    const int magnifier = FMagnifierLayer.Index();
    PaintLayers(0, magnifier, clip);
    if (FMagnifierLayer.Visible()) {
        // The window samples the buffer below it, so it is painted whole once
        // everything under it is there.
        const TRect window = RoundRect(FMagnifierLayer.Location());
        if (!Intersect(window, clip).IsEmpty()) {
            FBuffer.SetClipRect(window);
            PaintLayers(0, magnifier, Intersect(window, FBuffer.BoundsRect()));
            const TBitmap32& hand = FMagnifier.FMgnPow == mpTimes4 ? FHandX4Image : FHandX2Image;
            PaintMagnifier(FBuffer, FMagnifier.View(FMagnifierLayer.Location()), hand);
            FBuffer.SetClipRect(clip);
        }
    }
    PaintLayers(magnifier + 1, FLayers.Count(), clip);
    FBuffer.ResetClipRect();
}

void TBoardCompositor::Paint(QPainter& painter, const QRegion& requested,
                             const TTableLook& look) {
    QRegion region = requested;
    if (FMagnifierLayer.Visible()) {
        const QRect window = ToQRect(RoundRect(FMagnifierLayer.Location()));
        if (region.intersects(window))
            region += window;
    }
    if (region.rectCount() > MaxAreasPerPaint)
        region = region.boundingRect();
    for (const QRect& r : region)
        PaintBuffer(FromQRect(r), look);
    const QImage image(reinterpret_cast<const uchar*>(FBuffer.Bits()), FBuffer.Width(),
                       FBuffer.Height(), FBuffer.Width() * 4, QImage::Format_RGB32);
    for (const QRect& r : requested)
        painter.drawImage(r, image, r);
}

} // namespace jigsaws

#include "board/BoardCompositor.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "board/BoardImages.h"
#include "drawing/BoardPainting.h"
#include "platform/Transformation.h"

namespace jigsaws {

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

namespace {

// Many small areas cost more in passes over the layers than they save.
constexpr int MaxAreasPerPaint = 8;
// Smooth sampling reads this many table pixels around each one it shows.
constexpr int SamplingMargin = 2;

// Whole device pixels of the control.
int DeviceSize(int controlSize, double ratio) {
    return static_cast<int>(std::ceil(controlSize * ratio));
}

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
        !Intersect(area, OuterRect(FMagnifier.SourceOnTable())).IsEmpty())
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
    PaintBackground(FBuffer, look.Color, look.PictureArea);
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

void TBoardCompositor::PaintAreas(QRegion region, const TTableLook& look) {
    if (FMagnifierLayer.Visible()) {
        const QRect window = ToQRect(RoundRect(FMagnifierLayer.Location()));
        if (region.intersects(window))
            region += window;
    }
    if (region.rectCount() > MaxAreasPerPaint)
        region = region.boundingRect();
    for (const QRect& r : region)
        PaintBuffer(FromQRect(r), look);
}

void TBoardCompositor::Paint(QPainter& painter, const QRegion& requested,
                             const TTableLook& look, const TScreenLook& screen) {
    if (!screen.View.IsOneToOne()) {
        PaintScreen(requested, look, screen);
        const double ratio = screen.View.DevicePixelRatio();
        QImage image(reinterpret_cast<const uchar*>(FScreen.Bits()), FScreen.Width(),
                     FScreen.Height(), FScreen.Width() * 4, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        for (const QRect& r : requested)
            painter.drawImage(QRectF(r), image,
                              QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio,
                                     r.height() * ratio));
        return;
    }
    PaintAreas(requested, look);
    const QImage image(reinterpret_cast<const uchar*>(FBuffer.Bits()), FBuffer.Width(),
                       FBuffer.Height(), FBuffer.Width() * 4, QImage::Format_RGB32);
    for (const QRect& r : requested)
        painter.drawImage(r, image, r);
}

void TBoardCompositor::PaintScreen(const QRegion& requested, const TTableLook& look,
                                   const TScreenLook& screen) {
    const TBoardView& view = screen.View;
    const double ratio = view.DevicePixelRatio();
    const int width = DeviceSize(screen.ControlWidth, ratio);
    const int height = DeviceSize(screen.ControlHeight, ratio);
    if (FScreen.Width() != width || FScreen.Height() != height)
        FScreen.SetSize(width, height);
    if (FScreen.Empty())
        return;

    QRegion tableRegion;
    const TRect table{0, 0, look.Width, look.Height};
    for (const QRect& r : requested) {
        const TRect t = view.ControlAreaToTable(FromQRect(r));
        tableRegion += ToQRect(Intersect(table, {t.Left - SamplingMargin, t.Top - SamplingMargin,
                                                 t.Right + SamplingMargin,
                                                 t.Bottom + SamplingMargin}));
    }
    PaintAreas(tableRegion, look);

    // Each screen pixel is worked out from the table alone, whatever area
    // it is painted with, so a repaint of a part equals a repaint of all.
    TAffineTransformation toDevice;
    toDevice.Scale(view.Zoom(), view.Zoom());
    toDevice.Translate(view.Offset().X, view.Offset().Y);
    toDevice.Scale(ratio, ratio);
    const TColor32 surround = screen.Surround | 0xFF000000;
    for (const QRect& r : requested) {
        const TRect device = Intersect(
            FScreen.BoundsRect(),
            {static_cast<int>(std::floor(r.left() * ratio)), static_cast<int>(std::floor(r.top() * ratio)),
             static_cast<int>(std::ceil((r.right() + 1) * ratio)),
             static_cast<int>(std::ceil((r.bottom() + 1) * ratio))});
        if (device.IsEmpty())
            continue;
        FScreen.SetClipRect(device);
        FScreen.FillRectBlend(device.Left, device.Top, device.Right, device.Bottom, surround);
        // The transformation draws every pixel whose centre maps into its
        // source rectangle: the table under this area.
        const TFloatPoint from = view.DeviceToTable(
            {static_cast<float>(device.Left), static_cast<float>(device.Top)});
        const TFloatPoint to = view.DeviceToTable(
            {static_cast<float>(device.Right), static_cast<float>(device.Bottom)});
        toDevice.SetSrcRect({from.X, from.Y, to.X, to.Y});
        Transform(FScreen, FBuffer, toDevice);
    }
    FScreen.ResetClipRect();
}

} // namespace jigsaws

#include "board/BoardCompositor.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "board/BoardImages.h"
#include "drawing/BoardPainting.h"
#include "platform/ParallelFor.h"
#include "platform/ViewTarget.h"
#include "qtglue/BitmapImage.h"

namespace jigsaws {

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

namespace {

// Many small areas cost more in passes over the layers than they save.
constexpr int MaxAreasPerPaint = 8;

// The most groups cut for a new view before its first frame is painted.
constexpr std::size_t MaxCutsBeforePaint = 450;

// Whole device pixels of the control.
int DeviceSize(int controlSize, double ratio) {
    return static_cast<int>(std::ceil(controlSize * ratio));
}

} // namespace

TBoardCompositor::TBoardCompositor(TLayerCollection& layers,
                                   const TPositionedLayer& magnifierLayer,
                                   const TMagnifier& magnifier)
    : FLayers(layers), FMagnifierLayer(magnifierLayer), FMagnifier(magnifier),
      FBackgroundCuts([this] {
          if (OnBackgroundCutsMade)
              OnBackgroundCutsMade();
      }) {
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

void TBoardCompositor::CollectCovers(int from, int to, const TRect& reach, const TRect& topmost,
                                     const TViewTarget& target) {
    FCovers.clear();
    FLayers.LayersNear(target.TableArea(reach), from, to, FNear);
    for (const TPositionedLayer* near : FNear) {
        const int i = near->Index();
        const TPositionedLayer& layer = *near;
        if (!layer.Visible())
            continue;
        const TRect area = layer.OpaqueArea();
        if (!area.IsEmpty())
            FCovers.push_back({i, target.Rect(area)});
    }
    if (!topmost.IsEmpty())
        FCovers.push_back({to, topmost});
}

bool TBoardCompositor::MagnifierHidesWhatIsBelow(const TRect& window,
                                                 const TViewTarget& target) const {
    if (window.IsEmpty())
        return false;
    const TMagnifierView view = MagnifierViewOnScreen(target);
    if (view.SourceHalfWidth <= 0 || view.SourceHalfHeight <= 0)
        return false;
    // The filter reads a pixel beyond each edge of the source; one more
    // keeps clear of rounding.
    constexpr int reach = 2;
    const TRect source = OuterRect(view.SourceRect);
    const TRect read{source.Left - reach, source.Top - reach, source.Right + reach,
                     source.Bottom + reach};
    return Intersect(read, window).IsEmpty();
}

void TBoardCompositor::PaintLayers(int from, int to, const TRect& area,
                                   const TViewTarget& target) {
    FLayers.LayersNear(target.TableArea(area), from, to, FNear);
    for (TPositionedLayer* near : FNear) {
        TPositionedLayer& layer = *near;
        if (!layer.Visible())
            continue;
        const TRect shown = Intersect(target.Rect(layer.PaintBounds()), area);
        if (!shown.IsEmpty())
            PaintUncovered(layer, shown, target.Bitmap.ClipRect(), target);
    }
}

void TBoardCompositor::PaintUncovered(TPositionedLayer& layer, const TRect& shown, TRect clip,
                                      const TViewTarget& target) {
    // What the pieces under an open box window or the magnifier would paint
    // is painted over at once: most of a busy board's memory traffic.
    std::optional<QRegion> rest;
    for (auto c = FCovers.rbegin(); c != FCovers.rend() && c->Index > layer.Index(); ++c) {
        const TRect hidden = Intersect(c->Area, shown);
        if (hidden.IsEmpty())
            continue;
        if (hidden == shown)
            return;
        if (!rest)
            rest.emplace(ToQRect(shown));
        *rest -= ToQRect(hidden);
    }
    if (!rest) {
        layer.Paint(target);
        return;
    }
    for (const QRect& r : *rest) {
        target.Bitmap.SetClipRect(Intersect(FromQRect(r), clip));
        layer.Paint(target);
    }
    target.Bitmap.SetClipRect(clip);
}

void TBoardCompositor::PaintTable(const TTableLook& look, TColor32 surround,
                                  const TViewTarget& target) {
    // The bare table is two flat rectangles and the surround a third:
    // filling them within the clip costs less than copying a kept picture of
    // them, and needs no memory.
    TBitmap32& screen = target.Bitmap;
    const TRect clip = screen.ClipRect();
    const TRect table = target.Rect({0, 0, look.Width, look.Height});
    QRegion visible(ToQRect(clip));
    for (const TCover& c : FCovers)
        visible -= ToQRect(c.Area);
    if (visible.isEmpty())
        return;
    for (const QRect& r : visible) {
        const TRect part = FromQRect(r);
        const TRect onTable = Intersect(part, table);
        if (onTable != part) {
            // Around a table smaller than the control; the table paints over
            // its own part.
            screen.SetClipRect(part);
            screen.FillRectBlend(part.Left, part.Top, part.Right, part.Bottom,
                                  surround | 0xFF000000);
        }
        if (onTable.IsEmpty())
            continue;
        screen.SetClipRect(onTable);
        PaintBackground(screen, look.Color, target.Rect(look.PictureArea));
    }
    screen.SetClipRect(clip);
}

void TBoardCompositor::PaintArea(const TRect& area, const TTableLook& look, TColor32 surround,
                                 const TViewTarget& target) {
    if (area.IsEmpty())
        return;
    FScreen.SetClipRect(area);
    const int magnifier = FMagnifierLayer.Index();
    const TRect window = FMagnifierLayer.Visible()
                             ? Intersect(target.Rect(RoundRect(FMagnifierLayer.Location())),
                                         FScreen.BoundsRect())
                             : TRect{};
    // Magnified from the screen only where that shows the table's own
    // pixels; anywhere else from the layers at the magnified scale, which
    // leaves nothing below the window in sight.
    const bool fromScreen = target.Scale == 1.0;
    const bool windowHides = !fromScreen || MagnifierHidesWhatIsBelow(window, target);
    // The covers serve the magnifier's window too, which may reach past the
    // area.
    const TRect reach = Union(area, window);
    CollectCovers(0, magnifier, reach, windowHides ? window : TRect{}, target);
    PaintTable(look, surround, target);
    PaintLayers(0, magnifier, area, target);
    if (!Intersect(window, area).IsEmpty()) {
        // The window samples the screen below it, so it is painted whole once
        // everything under it is there.
        FScreen.SetClipRect(window);
        if (!fromScreen) {
            PaintMagnified(look, surround, target);
            FScreen.SetClipRect(area);
        } else if (!windowHides) {
            // Part of the window shows itself: the board under it as a
            // whole paint leaves it, with the layers over it once more, as
            // the window always showed it. Painted here whole, it does not
            // depend on how the areas split it.
            PaintTable(look, surround, target);
            PaintLayers(0, magnifier, window, target);
            PaintLayers(0, magnifier, window, target);
        }
        if (fromScreen) {
            PaintMagnifier(FScreen, MagnifierViewOnScreen(target), MagnifierHand(target.Scale),
                           FMagnifierImage);
            FScreen.SetClipRect(area);
        }
    }
    CollectCovers(magnifier + 1, FLayers.Count(), area, {}, target);
    PaintLayers(magnifier + 1, FLayers.Count(), area, target);
}

void TBoardCompositor::PaintMagnified(const TTableLook& look, TColor32 surround,
                                      const TViewTarget& target) {
    const TMagnifierView view = MagnifierViewOnScreen(target);
    const TRect window = RoundRect(view.Window);
    if (window.IsEmpty() || view.SourceHalfWidth <= 0 || view.SourceHalfHeight <= 0)
        return;
    // The source's corner at the window's, everything the power times
    // larger than on the screen: cut from the picture at that scale.
    const double scale = target.Scale * view.Power;
    const TFloatRect source = FMagnifier.SourceOnTable();
    FMagnifierImage.SetSize(window.Width(), window.Height());
    FMagnifierImage.ResetClipRect();
    const TViewTarget magnified{FMagnifierImage, scale,
                                {static_cast<float>(-source.Left * scale),
                                 static_cast<float>(-source.Top * scale)}};
    const int magnifier = FMagnifierLayer.Index();
    CollectCovers(0, magnifier, FMagnifierImage.BoundsRect(), {}, magnified);
    PaintTable(look, surround, magnified);
    PaintLayers(0, magnifier, FMagnifierImage.BoundsRect(), magnified);
    FinishMagnifier(FScreen, view, MagnifierHand(target.Scale), FMagnifierImage);
}

QRegion TBoardCompositor::AreasToPaint(const QRegion& requested, double ratio,
                                       const TViewTarget& target) const {
    QRegion region;
    for (const QRect& r : requested)
        region += ToQRect(Intersect(
            FScreen.BoundsRect(),
            {static_cast<int>(std::floor(r.left() * ratio)), static_cast<int>(std::floor(r.top() * ratio)),
             static_cast<int>(std::ceil((r.right() + 1) * ratio)),
             static_cast<int>(std::ceil((r.bottom() + 1) * ratio))}));
    if (FMagnifierLayer.Visible()) {
        // The window magnifies the screen below it, so it is painted whole.
        const QRect window = ToQRect(target.Rect(RoundRect(FMagnifierLayer.Location())));
        if (region.intersects(window))
            region += window;
    }
    if (region.rectCount() > MaxAreasPerPaint)
        region = region.boundingRect();
    return region;
}

void TBoardCompositor::Paint(QPainter& painter, const QRegion& requested,
                             const TTableLook& look, const TScreenLook& screen) {
    PaintScreen(requested, look, screen);
    const double ratio = screen.View.DevicePixelRatio();
    QImage image = OpaqueImageOf(FScreen);
    image.setDevicePixelRatio(ratio);
    for (const QRect& r : requested)
        painter.drawImage(QRectF(r), image,
                          QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio,
                                 r.height() * ratio));
}

void TBoardCompositor::PaintScreen(const QRegion& requested, const TTableLook& look,
                                   const TScreenLook& screen) {
    const TBoardView& view = screen.View;
    const double ratio = view.DevicePixelRatio();
    const int width = DeviceSize(screen.ControlWidth, ratio);
    const int height = DeviceSize(screen.ControlHeight, ratio);
    const TViewTarget target{FScreen, view.Zoom() * ratio,
                             {static_cast<float>(view.Offset().X * ratio),
                              static_cast<float>(view.Offset().Y * ratio)}};
    // What the screen holds outside the request was painted for another
    // size or view: the whole of it is painted afresh.
    const bool afresh = FScreen.Width() != width || FScreen.Height() != height ||
                        target.Scale != FViewScale || target.Offset != FViewOffset;
    if (FScreen.Width() != width || FScreen.Height() != height)
        FScreen.SetSize(width, height);
    if (FScreen.Empty())
        return;
    DropUnseenImages(target);
    const QRegion areas = AreasToPaint(
        afresh ? QRegion(0, 0, screen.ControlWidth, screen.ControlHeight) : requested, ratio,
        target);
    if (afresh || FCutsExpected)
        CutViewsAhead(areas, target);
    for (const QRect& r : areas)
        PaintArea(FromQRect(r), look, screen.Surround, target);
    FScreen.ResetClipRect();
    // Once the frame is painted, so that it is not slowed by them; a core
    // is left to the window, which goes on painting and playing.
    if (!FLaterCuts.empty())
        FBackgroundCuts.Start(std::exchange(FLaterCuts, {}), std::max(1u, ProcessorThreads() - 1));
}

void TBoardCompositor::CutViewsAhead(const QRegion& areas, const TViewTarget& target) {
    // Cuts still being made for this view are made again with any others
    // this one needs, in one batch.
    FBackgroundCuts.Stop();
    FCutsExpected = false;
    std::vector<TPositionedLayer*> now;
    std::vector<TPositionedLayer*> later;
    for (const QRect& r : areas) {
        const TRect area = FromQRect(r);
        FScreen.SetClipRect(area);
        FLayers.LayersNear(target.TableArea(area), FNear);
        for (TPositionedLayer* layer : FNear) {
            if (!layer->Visible() || Intersect(target.Rect(layer->PaintBounds()), area).IsEmpty())
                continue;
            switch (layer->PlanViewCut(target)) {
            case TPositionedLayer::vcNow:
                now.push_back(layer);
                break;
            case TPositionedLayer::vcLater:
                later.push_back(layer);
                break;
            case TPositionedLayer::vcNone:
                break;
            }
        }
    }
    FScreen.ResetClipRect();
    // A layer in two areas is planned twice and cut once.
    for (auto* planned : {&now, &later}) {
        std::sort(planned->begin(), planned->end());
        planned->erase(std::unique(planned->begin(), planned->end()), planned->end());
    }
    // As many as a published game has are cut before this paint goes on, as
    // they always were; more, after a zoom step in a large game, would hold
    // up the window for a good part of a second on a small machine: they are
    // cut while the game goes on, their images at the scale before standing
    // in for them meanwhile.
    if (later.size() <= MaxCutsBeforePaint) {
        now.insert(now.end(), later.begin(), later.end());
        later.clear();
    }
    // One cut is not worth a thread.
    const auto workers = static_cast<unsigned>(
        std::min<std::size_t>(now.size() / 4 + 1, ProcessorThreads()));
    ParallelFor(now.size(), workers,
                [&now](std::size_t i, unsigned worker) { now[i]->CutPlannedView(worker); });
    if (later.empty())
        return;
    FLaterCuts.reserve(later.size());
    for (TPositionedLayer* layer : later)
        if (std::shared_ptr<TBackgroundItem> item = layer->CutPlannedViewLater())
            FLaterCuts.push_back(std::move(item));
}

void TBoardCompositor::FinishBackgroundCuts() { FBackgroundCuts.Wait(); }

void TBoardCompositor::StopBackgroundCuts() {
    // The groups whose cuts were left out are planned again by the next
    // paint.
    if (FBackgroundCuts.Busy())
        FCutsExpected = true;
    FBackgroundCuts.Stop();
}

void TBoardCompositor::DropUnseenImages(const TViewTarget& target) {
    if (target.Scale == FViewScale && target.Offset == FViewOffset)
        return;
    // Cuts for the view before that are still being made are of no more
    // use, but those made so far serve as what the groups show until they
    // are cut for this one.
    if (target.Scale != FViewScale)
        StopBackgroundCuts();
    // The images of groups out of sight go, so that scrolling over a table
    // far larger than the screen keeps only what it shows; those in sight
    // after a change of scale stand in for the new cuts until they are made.
    for (int i = 0; i < FLayers.Count(); ++i) {
        TPositionedLayer& layer = FLayers.Layer(i);
        if (Intersect(target.Rect(layer.PaintBounds()), FScreen.BoundsRect()).IsEmpty())
            layer.DropViewImages();
    }
    FViewScale = target.Scale;
    FViewOffset = target.Offset;
}

TMagnifierView TBoardCompositor::MagnifierViewOnScreen(const TViewTarget& target) const {
    TMagnifierView view = FMagnifier.View(FMagnifierLayer.Location());
    const TRect window = target.Rect(RoundRect(view.Window));
    const TFloatRect source = view.SourceRect;
    auto x = [&target](double v) { return static_cast<float>(v * target.Scale + target.Offset.X); };
    auto y = [&target](double v) { return static_cast<float>(v * target.Scale + target.Offset.Y); };
    view.Window = ToFloatRect(window);
    view.SourceRect = {x(source.Left), y(source.Top), x(source.Right), y(source.Bottom)};
    view.SourceHalfWidth = std::max(1, static_cast<int>(std::lround(view.SourceHalfWidth * target.Scale)));
    view.SourceHalfHeight = std::max(1, static_cast<int>(std::lround(view.SourceHalfHeight * target.Scale)));
    view.MagnifierWidth = window.Width();
    view.MagnifierHeight = window.Height();
    view.Pointer = {target.X(view.Pointer.X), target.Y(view.Pointer.Y)};
    view.HandScale = target.Scale >= 1.5 ? 2 : 1;
    view.LineWidth = target.Length(1);
    return view;
}

const TBitmap32& TBoardCompositor::MagnifierHand(double scale) {
    const bool times4 = FMagnifier.FMgnPow == mpTimes4;
    if (scale < 1.5)
        return times4 ? FHandX4Image : FHandX2Image;
    TBitmap32& hand = times4 ? FHandX4Image2x : FHandX2Image2x;
    if (hand.Empty()) {
        hand = LoadBitmapResource(times4 ? "HAND_X4" : "HAND_X2", 2);
        hand.SetDrawMode(TDrawMode::dmBlend);
    }
    return hand;
}

} // namespace jigsaws

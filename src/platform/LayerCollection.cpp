#include "platform/LayerCollection.h"

#include <algorithm>
#include <utility>

namespace jigsaws {

TPositionedLayer::TPositionedLayer(TLayerCollection& owner) : FLayerCollection(owner) {}

void TPositionedLayer::SetLocation(const TFloatRect& value) {
    if (value == FLocation)
        return;
    const TRect before = PaintBounds();
    FLocation = value;
    if (FVisible)
        FLayerCollection.AreaChanged(Union(before, PaintBounds()));
}

void TPositionedLayer::SetIndex(int value) { FLayerCollection.Move(FIndex, value); }

void TPositionedLayer::BringToFront() { SetIndex(FLayerCollection.Count() - 1); }

void TPositionedLayer::PutAbove(const TPositionedLayer& below) {
    // Out of its place first: a layer from below takes the other's index.
    SetIndex(FIndex < below.FIndex ? below.FIndex : below.FIndex + 1);
}

void TPositionedLayer::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    FLayerCollection.AreaChanged(PaintBounds());
}

void TPositionedLayer::Changed() {
    if (FVisible)
        FLayerCollection.AreaChanged(PaintBounds());
}

void TPositionedLayer::Paint(const TViewTarget&) {}

bool TPositionedLayer::HitTest(int x, int y) {
    return FLocation.Contains(static_cast<float>(x), static_cast<float>(y));
}

void TPositionedLayer::MouseDown(TMouseButton, TShiftState, int, int) {}

void TPositionedLayer::MouseMove(TShiftState, int, int) { FLayerCollection.ShowCursor(FCursor); }

void TPositionedLayer::MouseUp(TMouseButton, TShiftState, int, int) {
    FLayerCollection.ShowCursor(crDefault);
}

TLayerCollection::~TLayerCollection() { Clear(); }

void TLayerCollection::Insert(std::unique_ptr<TPositionedLayer> layer) {
    layer->FIndex = Count();
    FItems.push_back(std::move(layer));
    FItems.back()->Changed();
}

void TLayerCollection::Delete(TPositionedLayer* layer) {
    if (layer == nullptr || &layer->FLayerCollection != this)
        return;
    const int index = layer->FIndex;
    if (FMouseListener == layer)
        FMouseListener = nullptr;
    layer->Changed();
    FItems.erase(FItems.begin() + index);
    Renumber(index, Count());
}

void TLayerCollection::Clear() {
    FMouseListener = nullptr;
    // Last first, so that no layer outlives one it may refer to from above.
    while (!FItems.empty())
        FItems.pop_back();
}

void TLayerCollection::Move(int from, int to) {
    if (from < 0 || from >= Count())
        return;
    to = std::clamp(to, 0, Count() - 1);
    if (from == to)
        return;
    auto item = std::move(FItems[static_cast<std::size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
    Renumber(std::min(from, to), std::max(from, to) + 1);
    FItems[static_cast<std::size_t>(to)]->Changed();
}

void TLayerCollection::Renumber(int from, int to) {
    for (int i = from; i < to; ++i)
        FItems[static_cast<std::size_t>(i)]->FIndex = i;
}

TPositionedLayer* TLayerCollection::FindLayerAtPos(int x, int y) const {
    for (int i = Count() - 1; i >= 0; --i) {
        TPositionedLayer* layer = FItems[static_cast<std::size_t>(i)].get();
        if (layer->FMouseEvents && layer->HitTest(x, y))
            return layer;
    }
    return nullptr;
}

TPositionedLayer* TLayerCollection::MouseDown(TMouseButton button, TShiftState shift, int x,
                                              int y) {
    TPositionedLayer* layer = FMouseListener ? FMouseListener : FindLayerAtPos(x, y);
    if (layer == nullptr)
        return nullptr;
    FMouseListener = layer;
    layer->MouseDown(button, shift, x, y);
    return layer;
}

TPositionedLayer* TLayerCollection::MouseMove(TShiftState shift, int x, int y) {
    TPositionedLayer* layer = FMouseListener ? FMouseListener : FindLayerAtPos(x, y);
    if (layer != nullptr)
        layer->MouseMove(shift, x, y);
    return layer;
}

TPositionedLayer* TLayerCollection::MouseUp(TMouseButton button, TShiftState shift, int x,
                                            int y) {
    TPositionedLayer* layer = FMouseListener ? FMouseListener : FindLayerAtPos(x, y);
    FMouseListener = nullptr;
    if (layer != nullptr)
        layer->MouseUp(button, shift, x, y);
    return layer;
}

void TLayerCollection::AreaChanged(const TRect& area) const {
    if (OnAreaChanged && !area.IsEmpty())
        OnAreaChanged(area);
}

void TLayerCollection::ShowCursor(TCursor cursor) const {
    if (OnShowCursor)
        OnShowCursor(cursor);
}

} // namespace jigsaws

/*
 * Keeps a board's layers in paint order, bottom first, and indexes their locations in a grid of
 * square cells so that painting and mouse hits look only at layers near an area. A layer that
 * stays in its location is listed in every cell its location touches. The others sit in a separate
 * unplaced list that is searched for every area. Layers report repaint areas through the
 * collection's OnAreaChanged. Mouse events go to the hit layer, or to the one that took the last
 * mouse-down until mouse-up. Each layer's FIndex must equal its position in FItems, so every
 * reordering renumbers the span it shifted.
 */
#include "platform/LayerCollection.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <utility>

namespace jigsaws {

TPositionedLayer::TPositionedLayer(TLayerCollection& owner) : FLayerCollection(owner) {}

void TPositionedLayer::SetLocation(const TFloatRect& value) {
    if (value == FLocation)
        return;
    // The old bounds are taken first so that the union repaints both where the layer was and where
    // it now is.
    const TRect before = PaintBounds();
    FLocation = value;
    // Only layers listed by place are moved in the grid; unplaced ones are searched whatever their
    // location.
    if (FPlaced)
        FLayerCollection.Place(*this);
    if (FVisible)
        FLayerCollection.AreaChanged(Union(before, PaintBounds()));
}

// Move clamps value to 0..Count()-1 and does nothing when the layer already holds that index.
void TPositionedLayer::SetIndex(int value) { FLayerCollection.Move(FIndex, value); }

void TPositionedLayer::BringToFront() { SetIndex(FLayerCollection.Count() - 1); }

// With this layer at 2 and below at 5, taking it out shifts below to 4, so index 5 lands just
// above it; from 7 with below at 5 it goes to 6.
void TPositionedLayer::PutAbove(const TPositionedLayer& below) {
    // Out of its place first: a layer from below takes the other's index.
    SetIndex(FIndex < below.FIndex ? below.FIndex : below.FIndex + 1);
}

// Both showing and hiding repaint the same bounds: the area newly drawn or newly cleared.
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

// By default a hit is any point inside the location, with left and top inclusive and right and
// bottom exclusive.
bool TPositionedLayer::HitTest(int x, int y) {
    return FLocation.Contains(static_cast<float>(x), static_cast<float>(y));
}

void TPositionedLayer::MouseDown(TMouseButton, TShiftState, int, int) {}

// The layer's own cursor shows while the mouse is over it or captured by it; MouseUp restores the
// default.
void TPositionedLayer::MouseMove(TShiftState, int, int) { FLayerCollection.ShowCursor(FCursor); }

void TPositionedLayer::MouseUp(TMouseButton, TShiftState, int, int) {
    FLayerCollection.ShowCursor(crDefault);
}

TLayerCollection::~TLayerCollection() { Clear(); }

// The new layer goes on top, so its index is the old count. Whether it is listed by place is
// decided once, here, from StaysInLocation. Changed then repaints its area if it is visible.
void TLayerCollection::Insert(std::unique_ptr<TPositionedLayer> layer) {
    layer->FIndex = Count();
    FItems.push_back(std::move(layer));
    TPositionedLayer& added = *FItems.back();
    if (added.StaysInLocation()) {
        added.FPlaced = true;
        ++FPlacedCount;
        Place(added);
    } else {
        FUnplaced.push_back(&added);
    }
    added.Changed();
}

// Pixels Left through Right - 1 are mapped, so a rectangle ending exactly on a cell border does
// not reach into the next cell. Flooring in double puts pixel -1 in cell -1, where integer
// division would give 0. Right and bottom are made exclusive.
TRect TLayerCollection::CellsOf(const TFloatRect& location) {
    const TRect r = OuterRect(location);
    if (r.IsEmpty())
        return {};
    const auto cell = [](int v) { return static_cast<int>(std::floor(static_cast<double>(v) / CellSize)); };
    return {cell(r.Left), cell(r.Top), cell(r.Right - 1) + 1, cell(r.Bottom - 1) + 1};
}

// Unchanged cells need no work, which keeps moves within the same cells cheap. Otherwise the layer
// leaves its old cells first so it is never listed twice in one cell.
void TLayerCollection::Place(TPositionedLayer& layer) {
    const TRect cells = CellsOf(layer.FLocation);
    if (cells == layer.FCells)
        return;
    Unplace(layer);
    layer.FCells = cells;
    for (int cy = cells.Top; cy < cells.Bottom; ++cy)
        for (int cx = cells.Left; cx < cells.Right; ++cx)
            FGrid[CellKey(cx, cy)].push_back(&layer);
}

// The last entry is swapped into the gap, so order within a cell is not kept; LayersNear sorts
// afterwards. Cells left empty are erased, and the reset FCells makes the next Place see a change.
void TLayerCollection::Unplace(TPositionedLayer& layer) {
    const TRect cells = layer.FCells;
    for (int cy = cells.Top; cy < cells.Bottom; ++cy)
        for (int cx = cells.Left; cx < cells.Right; ++cx) {
            const auto cell = FGrid.find(CellKey(cx, cy));
            if (cell == FGrid.end())
                continue;
            std::vector<TPositionedLayer*>& listed = cell->second;
            const auto at = std::find(listed.begin(), listed.end(), &layer);
            if (at != listed.end()) {
                *at = listed.back();
                listed.pop_back();
            }
            if (listed.empty())
                FGrid.erase(cell);
        }
    layer.FCells = {};
}

// Fills layers, sorted bottom to top, with those whose index is in from..to-1 and that may touch
// area. The range is clamped to the collection, and an empty range gives an empty list. Callers
// must still test each layer themselves.
void TLayerCollection::LayersNear(const TRect& area, int from, int to,
                                  std::vector<TPositionedLayer*>& layers) const {
    layers.clear();
    from = std::max(from, 0);
    to = std::min(to, Count());
    if (from >= to)
        return;
    const TRect cells = CellsOf(ToFloatRect(area));
    // The product is taken in long long so that a huge area cannot overflow int.
    const long long cellCount = static_cast<long long>(cells.Width()) * cells.Height();
    // Where the area takes in much of the board, going through every layer
    // costs less than gathering them cell by cell; the range is taken by
    // index, without reading a layer outside it.
    if (cellCount * 4 > FPlacedCount) {
        // With 100 placed layers, any area of more than 25 cells returns every layer in the range.
        for (int i = from; i < to; ++i)
            layers.push_back(FItems[static_cast<std::size_t>(i)].get());
        return;
    }
    const auto inRange = [from, to](const TPositionedLayer* l) {
        return l->FIndex >= from && l->FIndex < to;
    };
    // The few layers not listed by place are kept apart: a look at every
    // layer for them would read thousands of groups' layers for each small
    // area a drag paints.
    std::copy_if(FUnplaced.begin(), FUnplaced.end(), std::back_inserter(layers), inRange);
    for (int cy = cells.Top; cy < cells.Bottom; ++cy)
        for (int cx = cells.Left; cx < cells.Right; ++cx)
            if (const auto cell = FGrid.find(CellKey(cx, cy)); cell != FGrid.end())
                std::copy_if(cell->second.begin(), cell->second.end(), std::back_inserter(layers),
                             inRange);
    std::sort(layers.begin(), layers.end(),
              [](const TPositionedLayer* a, const TPositionedLayer* b) { return a->FIndex < b->FIndex; });
    // A layer spanning several cells is gathered once per cell. Indices are unique, so the sort
    // makes its copies adjacent and unique drops them.
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
}

// Null and foreign layers are ignored. Changed runs while the layer is still listed, to repaint
// the area it leaves. Mouse capture is dropped so that no later event reaches the destroyed layer.
void TLayerCollection::Delete(TPositionedLayer* layer) {
    if (layer == nullptr || &layer->FLayerCollection != this)
        return;
    const int index = layer->FIndex;
    if (FMouseListener == layer)
        FMouseListener = nullptr;
    layer->Changed();
    if (layer->FPlaced) {
        Unplace(*layer);
        --FPlacedCount;
    } else {
        std::erase(FUnplaced, layer);
    }
    // Destroys the layer; those above it move down one and are renumbered.
    FItems.erase(FItems.begin() + index);
    Renumber(index, Count());
}

void TLayerCollection::Clear() {
    FMouseListener = nullptr;
    // Last first, so that no layer outlives one it may refer to from above.
    while (!FItems.empty())
        FItems.pop_back();
    // The grid and the unplaced list hold only raw pointers, so they are emptied along with the
    // layers.
    FGrid.clear();
    FUnplaced.clear();
    FPlacedCount = 0;
}

// An out-of-range from is ignored and to is clamped. Moving 1 to 4 shifts 2..4 down to 1..3, and
// only indices 1..4 are renumbered. Only the moved layer's area is repainted.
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

// Listed layers come first, in the given order, skipping foreign layers and repeats. Every
// unlisted layer follows in its old relative order. listed marks old indices, which stay valid
// until the renumbering below.
void TLayerCollection::Reorder(const std::vector<TPositionedLayer*>& bottomToTop) {
    std::vector<bool> listed(FItems.size(), false);
    std::vector<std::unique_ptr<TPositionedLayer>> order;
    order.reserve(FItems.size());
    for (TPositionedLayer* layer : bottomToTop) {
        const auto at = static_cast<std::size_t>(layer->FIndex);
        if (&layer->FLayerCollection != this || listed[at])
            continue;
        listed[at] = true;
        order.push_back(std::move(FItems[at]));
    }
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (!listed[i])
            order.push_back(std::move(FItems[i]));
    FItems = std::move(order);
    // One area for all that moved: many small ones cost more to gather than
    // the paint they save.
    TRect moved;
    for (int i = 0; i < Count(); ++i) {
        TPositionedLayer& layer = *FItems[static_cast<std::size_t>(i)];
        // A layer whose index already matches stayed in place and adds nothing to the repaint
        // area.
        if (layer.FIndex == i)
            continue;
        layer.FIndex = i;
        if (layer.FVisible)
            moved = Union(moved, layer.PaintBounds());
    }
    if (!moved.IsEmpty())
        AreaChanged(moved);
}

void TLayerCollection::Renumber(int from, int to) {
    for (int i = from; i < to; ++i)
        FItems[static_cast<std::size_t>(i)]->FIndex = i;
}

TPositionedLayer* TLayerCollection::FindLayerAtPos(int x, int y) const {
    // Layers listed by place are asked only where the point lies in their
    // cells: anywhere else it lies outside their location.
    std::vector<TPositionedLayer*> near;
    LayersNear({x, y, x + 1, y + 1}, near);
    // Walks from the top down, so the topmost layer that takes mouse events and accepts the point
    // wins.
    for (auto layer = near.rbegin(); layer != near.rend(); ++layer)
        if ((*layer)->FMouseEvents && (*layer)->HitTest(x, y))
            return *layer;
    return nullptr;
}

TPositionedLayer* TLayerCollection::MouseDown(TMouseButton button, TShiftState shift, int x,
                                              int y) {
    // A layer already holding the mouse keeps it; otherwise the hit layer captures it, so later
    // moves reach it even outside its location.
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
    // Capture is released before the handler runs.
    FMouseListener = nullptr;
    if (layer != nullptr)
        layer->MouseUp(button, shift, x, y);
    return layer;
}

void TLayerCollection::AreaChanged(const TRect& area) const {
    // Empty areas never reach the callback.
    if (OnAreaChanged && !area.IsEmpty())
        OnAreaChanged(area);
}

void TLayerCollection::ShowCursor(TCursor cursor) const {
    // Without a handler, cursor requests are dropped.
    if (OnShowCursor)
        OnShowCursor(cursor);
}

} // namespace jigsaws

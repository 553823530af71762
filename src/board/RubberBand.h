#pragma once

#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TLayerCollection;
class TLayerLookup;
class TSelectionLayer;

// The rubber band gesture: a press on the empty table or on the empty client
// area of a box starts it; while the pointer moves, the visible groups of that
// container with a piece centre inside the band are selected; letting go
// carries them.
class TRubberBand {
public:
    TRubberBand(TLayerCollection& layers, const TLayerLookup& lookup);
    TRubberBand(const TRubberBand&) = delete;
    TRubberBand& operator=(const TRubberBand&) = delete;

    bool Active() const { return FLayer != nullptr; }
    // The band's frame while it is active, nullptr otherwise.
    TSelectionLayer* Layer() const { return FLayer; }

    // Starts the band at the point, limited to the bounds (board pixels).
    void Begin(const TRect& bounds, TPoint at, TCollectionContainer& container);
    void MoveTo(int x, int y);
    // Moves the selected groups to the carried set and removes the band.
    void Finish();

private:
    TLayerCollection& FLayers;
    const TLayerLookup& FLookup;
    TSelectionLayer* FLayer = nullptr;
};

} // namespace jigsaws

#pragma once

#include "platform/LayerCollection.h"

namespace jigsaws {

class TCollectionContainer;

// The rubber band: a stippled frame from the press point to the pointer,
// limited to the table or to the client area of the box it began in.
class TSelectionLayer : public TPositionedLayer {
public:
    TSelectionLayer(TLayerCollection& owner, const TRect& bounds, TPoint anchor,
                    TCollectionContainer& container);

    TRect FBounds;
    TPoint FAnchor;
    TCollectionContainer* FContainer;

    TRect SelectionRect(int x, int y) const;
    TRect PaintBounds() const override;
    void Paint(const TViewTarget& target) override;
};

} // namespace jigsaws

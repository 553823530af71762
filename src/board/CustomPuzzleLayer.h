#pragma once

#include "platform/Bitmap32.h"
#include "platform/LayerCollection.h"

namespace jigsaws {

class TG32_CustomPuzzle;

// What the group layers and the box windows share: the board they live on, an
// image of their own and the state of a drag.
class TCustomPuzzleLayer : public TPositionedLayer {
public:
    TCustomPuzzleLayer(TLayerCollection& owner, TG32_CustomPuzzle& board);

    TG32_CustomPuzzle& Board() const { return FBoard; }

    TBitmap32 FBitmap;
    bool FDragging = false;
    // The location when the drag began.
    TFloatRect FDragStart;
    // The pointer at the press minus the edges of the location it moves.
    TFloatPoint FGrabOffset;

private:
    TG32_CustomPuzzle& FBoard;
};

} // namespace jigsaws

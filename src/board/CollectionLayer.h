#pragma once

#include "board/CustomPuzzleLayer.h"

namespace jigsaws {

class TPieceCollection;

// Shows one piece group: hit only on its opaque pixels, painted clipped to the
// view of the container it lies in, and dragged, clicked and dropped by the
// mouse.
class TCollectionLayer : public TCustomPuzzleLayer {
public:
    TCollectionLayer(TLayerCollection& owner, TG32_CustomPuzzle& board, TPieceCollection& group);

    TPieceCollection* FGroup;
    // While carried: the offset from the location's corner to the point by
    // which the group is put down. While its box window moves: the pointer at
    // the start of that move.
    TPoint FAnchor;
    bool FLeftDrag = false;
    // The image no longer matches the group (it merged); it is cut again
    // before it is next painted or hit.
    bool FImageStale = false;

    bool HitTest(int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // On the table only; a box window paints its groups through PaintGroup.
    void Paint(TBitmap32& buffer) override;

    void PaintGroup(int offsetX, int offsetY, TBitmap32& buffer);
    void PaintClipped(const TRect& clip, int offsetX, int offsetY, TBitmap32& buffer);

    void SetAnchor(int x, int y) { FAnchor = {x, y}; }
    void ShiftByAnchor(int x, int y);

    // The strip for a single piece, the layer's own bitmap otherwise.
    TBitmap32& ImageBitmap();

private:
    // The client area of the group's box window, or the board.
    TRect View() const;
};

} // namespace jigsaws

#pragma once

#include <utility>
#include <vector>

#include "board/BoxZone.h"
#include "board/CustomPuzzleLayer.h"

namespace jigsaws {

class TCollectionContainer;
class TCollectionLayer;

// A sorting box's window on the board: title and bottom bars with the sort,
// empty and close buttons, a resize grip, the client area in the box's colour
// where its groups show, and arrows towards pieces lying outside it.
class TContainerLayer : public TCustomPuzzleLayer {
public:
    TContainerLayer(TLayerCollection& owner, TG32_CustomPuzzle& board, TCollectionContainer& box);

    TCollectionContainer* FContainer;
    TBoxZone FZone = bzClient;
    TPoint FLastDragPointer;
    TBoxButtonState FEmptyState = bbsNormal;
    TBoxButtonState FCloseState = bbsNormal;
    TBoxButtonState FSortState = bbsNormal;
    bool FEmptyPressed = false;
    bool FClosePressed = false;
    bool FSortPressed = false;
    bool FButtonDown = false;
    std::uint8_t FSizingOptions = 15;
    int FEdgeTolerance = 2;
    float FMinWidth = 150;
    float FMaxHeight = 2147483648.0f;
    float FMinHeight = 150;
    float FMaxWidth = 2147483648.0f;
    TRect FClientRect;
    // Where the move cache (FBitmap) lies in the client area.
    TPoint FMoveCacheOffset;
    // The window is moved by its bar with groups in it, which stay where they
    // were until the release.
    bool FMovingContents = false;

    // The window's place is the box's in the model: moving the window moves
    // the box, and the window follows.
    void SetLocation(const TFloatRect& value) override;
    void FollowBox();
    // The box's place in the stacking order is the model's.
    void BringToFront() override;
    TRect PaintBounds() const override;
    // The window's rectangle while the box is open: Paint fills it first.
    TRect OpaqueArea() const override;
    bool HitTest(int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // The window at the target's scale: bars, frames and lines as thick as
    // the scale makes them, the title in a font of the scaled size, the
    // buttons from their double-size glyphs where the scale is 1.5 or more.
    void Paint(const TViewTarget& target) override;

    TBoxZone GetZone(int x, int y) const;
    // The bars' sizes for the board's view, and where everything lies.
    TBoxMetrics Metrics() const;
    TBoxLayout Layout() const;
    // The view's scale changed the bars' sizes: the client area follows.
    void FollowView();
    // Paints this box's visible groups moved by `shift`, clipped to the
    // client area.
    void PaintContents(TPoint shift, const TViewTarget& target);

    void SetEmptyState(TBoxButtonState value);
    void SetCloseState(TBoxButtonState value);
    void SetSortState(TBoxButtonState value);
    void ResetButtonStates();

private:
    std::vector<TCollectionLayer*> ShownGroups() const;
    void SetButtonState(TBoxButtonState& state, bool& pressed, TBoxButtonState value);
    void StartDrag(TBoxZone zone, int x, int y);
    void DragTo(int x, int y);
    static std::pair<int, int> KeepInView(float grab, float size, float bar, int low, int high);
    void CacheContentsForMove(int x, int y);
    // Towards the sides the box overflows: drawn within `area` of the buffer
    // (the arrows' bounds there), table points placed by `place`.
    template <class Place>
    void PaintArrows(TBitmap32& buffer, const TRect& r, const TRect& area, Place place) const;
};

} // namespace jigsaws

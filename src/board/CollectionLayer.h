#pragma once

#include <optional>

#include "board/CustomPuzzleLayer.h"
#include "board/GroupImageCache.h"
#include "drawing/GroupImageBuilder.h"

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
    // Which of the group's pixels at table resolution are inside it: what
    // hit tests read, at every zoom.
    TCoverage FCoverage;
    // Whether the group's image at table resolution (FBitmap or its slot of
    // the board's strip) is cut: it is needed only to paint one to one, and
    // is dropped while the view's scale is not one.
    bool FColourCut = false;

    // The layer shows the group where the model places it: moving the layer
    // moves the group, and the layer follows.
    void SetLocation(const TFloatRect& value) override;
    void FollowGroup();
    void BringToFront() override;

    bool HitTest(int x, int y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // On the table only; a box window paints its groups through PaintGroup.
    void Paint(const TViewTarget& target) override;
    // The group moved by `shift` table pixels, clipped to its box's client
    // area or the board. A one-to-one target is painted from the image at
    // table resolution; any other from a cut at the target's scale.
    void PaintGroup(TPoint shift, const TViewTarget& target);
    ~TCollectionLayer() override;
    void DropViewImages() override;
    TViewCutPlan PlanViewCut(const TViewTarget& target) override;
    void CutPlannedView(unsigned worker) override;
    std::shared_ptr<TBackgroundItem> CutPlannedViewLater() override;
    // The group changed: a cut being made of it elsewhere shows it as it was.
    void DropLaterCut();
    // Hit and painted only inside its location, even while dragged.
    bool StaysInLocation() const override { return true; }
    // What is kept of the group at the last view's scale.
    const TBitmap32& ViewImage() const;
    // The group's images at the scales it is shown at.
    const TGroupImageCache& Images() const { return FImages; }

    void SetAnchor(int x, int y) { FAnchor = {x, y}; }
    void ShiftByAnchor(int x, int y);

    // The strip for a single piece, the layer's own bitmap otherwise.
    TBitmap32& ImageBitmap();
    const TCoverage& Coverage();

    // What a paint through a scaled view needs of the view image: the part
    // of the scaled image in the screen's clip, what is cut when the image
    // does not hold it, and where the image lands on the screen. A cut at
    // table resolution (Table) is the group's image for a view at scale one
    // in a game whose pieces have images of their own.
    struct TViewCut {
        double Scale = 0;
        TRect Needed;
        TRect Shown;
        TPoint At;
        bool Table = false;
    };

private:
    class TLaterCut;
    TGroupImageCache FImages;
    TGroupShape Shape() const;
    // Nothing is needed when the group shows nothing within the clip.
    std::optional<TViewCut> ViewCutFor(const TRect& clip, const TRect& r,
                                       const TViewTarget& target) const;
    bool ViewImageHolds(const TViewCut& cut) const;
    // The view image cut again for `cut.Shown`, in the memory of the
    // board's cutting thread `worker` (0 on the board's own thread).
    void CutViewImage(const TViewCut& cut, unsigned worker);
    std::optional<TViewCut> FPlannedCut;
    // Painted at least once: its place is known to the player, who would
    // miss it for the moment its cut takes.
    bool FShown = false;
    // The cut being made on another thread, until it is handed over.
    std::shared_ptr<TLaterCut> FLaterCut;
    bool AwaitsCut(double scale) const;
    // What stands in for the group's image at a scale while it is cut: an
    // image held at another scale, the one at table resolution, or a likeness
    // from the picture through the coverage.
    struct TStandIn {
        enum TKind { None, Held, Table, Likeness } Kind = None;
        TGroupImageCache::TEntry* Entry = nullptr;
    };
    TStandIn StandInFor(double scale);
    // That drawn to the target's scale in place of the cut the layer awaits;
    // false when it has nothing.
    bool PaintStandIn(const TRect& clip, const TRect& r, const TViewTarget& target);
    // Takes in a cut made on another thread.
    void KeepLaterCut(TLaterCut& cut);
    // The image at table resolution, in a game whose pieces have images of
    // their own, made by `worker` (0 on the board's own thread).
    void CutTableImage(unsigned worker);
    // The image at table resolution, just cut into FBitmap, is the group's.
    void KeepTableImage();
    // The image at table resolution is needed only at scale one.
    void LetGoOfTableImage();
    // The group at `r` (table pixels), clipped to `clip`.
    void PaintGroupWithin(const TRect& clip, const TRect& r, const TViewTarget& target);
    // The group's rectangle `r` (table pixels), clipped to `clip`.
    void PaintOneToOne(const TRect& clip, const TRect& r, const TViewTarget& target);
    void PaintScaled(const TRect& clip, const TRect& r, const TViewTarget& target);
    // The clip of a group in a box window, or the board's.
    TRect Clip() const;
    // The client area of the group's box window, or the board.
    TRect View() const;
};

} // namespace jigsaws

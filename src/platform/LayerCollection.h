#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/BackgroundWork.h"
#include "platform/Geometry.h"

namespace jigsaws {

struct TViewTarget;
class TLayerCollection;

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys and buttons held during a mouse event.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;

// A layer whose place on the board is a rectangle of single-precision board
// pixels. The collection owns it; its index in the collection is its stacking
// order (the last is topmost).
class TPositionedLayer {
public:
    explicit TPositionedLayer(TLayerCollection& owner);
    virtual ~TPositionedLayer() = default;
    TPositionedLayer(const TPositionedLayer&) = delete;
    TPositionedLayer& operator=(const TPositionedLayer&) = delete;

    TLayerCollection& LayerCollection() const { return FLayerCollection; }

    const TFloatRect& Location() const { return FLocation; }
    virtual void SetLocation(const TFloatRect& value);

    int Index() const { return FIndex; }
    // Moves the layer to the given place in the stacking order, as a list move
    // does: out of its place first, then in at the index (clamped to the list).
    void SetIndex(int value);
    // Raises the layer above all others. A layer that shows something whose
    // stacking order is kept elsewhere raises that instead, and the layer
    // follows.
    virtual void BringToFront();
    // Moves the layer directly above another.
    void PutAbove(const TPositionedLayer& below);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    bool MouseEvents() const { return FMouseEvents; }
    void SetMouseEvents(bool value) { FMouseEvents = value; }

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }

    // Asks for the layer's area to be repainted.
    void Changed();
    // The board pixels the layer may paint; its location unless it paints
    // beyond it.
    virtual TRect PaintBounds() const { return OuterRect(FLocation); }
    // The board pixels Paint sets to opaque colours whatever lies below them;
    // what the layers below would paint there is never seen. Empty by default.
    virtual TRect OpaqueArea() const { return {}; }
    // Draws the layer into the target's bitmap through its view, within the
    // bitmap's clip rectangle. A one-to-one target is the board's own
    // pixels, painted from images at table resolution.
    virtual void Paint(const TViewTarget& target);
    // Lets go of images made for a view's scale, which no longer applies.
    virtual void DropViewImages() {}
    // Whether painting into the target would first cut an image for its
    // scale; if so the layer notes what, for CutPlannedView or
    // CutPlannedViewLater. A paint of many layers thus has their cuts made
    // side by side, on every core. vcLater: the layer has something to
    // paint in the cut's stead meanwhile, so the cut may be made while the
    // game goes on.
    enum TViewCutPlan { vcNone, vcNow, vcLater };
    virtual TViewCutPlan PlanViewCut(const TViewTarget& target) {
        static_cast<void>(target);
        return vcNone;
    }
    // Makes the cut PlanViewCut noted. It only reads what the paint would
    // read and writes only the layer's own image, so the cuts of several
    // layers may be made at the same time, while nothing else runs; `worker`
    // (below ProcessorThreads()) names the thread, whose memory it uses.
    virtual void CutPlannedView(unsigned worker) { static_cast<void>(worker); }
    // The cut PlanViewCut noted, as work for another thread that reads
    // nothing the game may change meanwhile; until it is done the layer
    // paints what it has in its stead. Only for a plan of vcLater.
    virtual std::shared_ptr<TBackgroundItem> CutPlannedViewLater() { return nullptr; }
    // Hit and painted only within its location, and small: the collection
    // finds it by its place instead of asking it at every point.
    virtual bool StaysInLocation() const { return false; }

    // Whether a board point hits the layer; by default any point inside the
    // location (left and top inclusive, right and bottom exclusive).
    virtual bool HitTest(int x, int y);
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

private:
    friend class TLayerCollection;

    TLayerCollection& FLayerCollection;
    // The cells of the collection's grid the layer is listed in; empty when
    // it is not listed by place.
    TRect FCells;
    bool FPlaced = false;
    TFloatRect FLocation{0, 0, 64, 64};
    int FIndex = -1;
    bool FVisible = true;
    bool FMouseEvents = true;
    TCursor FCursor = crDefault;
};

// The layers of the board in stacking order, with mouse dispatch: a press goes
// to the topmost layer with mouse events whose hit test accepts the point, and
// that layer receives every move and the release until the button goes up.
class TLayerCollection {
public:
    TLayerCollection() = default;
    TLayerCollection(const TLayerCollection&) = delete;
    TLayerCollection& operator=(const TLayerCollection&) = delete;
    ~TLayerCollection();

    // Creates a layer of the given class on top of the others.
    template <class T, class... Args> T& Add(Args&&... args) {
        auto layer = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& result = *layer;
        Insert(std::move(layer));
        return result;
    }

    void Delete(TPositionedLayer* layer);
    // Puts the given layers at the bottom in their order, the others above
    // them in the order they had, in one pass: a whole new stacking order
    // costs no more than one layer moved.
    void Reorder(const std::vector<TPositionedLayer*>& bottomToTop);
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    // The layer at an index that is known to be in range.
    TPositionedLayer& Layer(int index) const { return *FItems[static_cast<std::size_t>(index)]; }
    TPositionedLayer* Items(int index) const {
        return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)].get()
                                             : nullptr;
    }

    // The layer that receives mouse events whatever the pointer's position.
    TPositionedLayer* MouseListener() const { return FMouseListener; }
    void SetMouseListener(TPositionedLayer* layer) { FMouseListener = layer; }

    // The topmost layer with mouse events whose hit test takes the point.
    TPositionedLayer* FindLayerAtPos(int x, int y) const;
    // Every layer that may paint or be hit within the area (board pixels),
    // bottom to top: those listed by place whose location meets the area's
    // cells, and every other one. A board of thousands of groups is thus
    // painted and hit-tested through what lies near, not through them all.
    void LayersNear(const TRect& area, std::vector<TPositionedLayer*>& layers) const {
        LayersNear(area, 0, Count(), layers);
    }
    // The same among the layers from index `from` up to `to`.
    void LayersNear(const TRect& area, int from, int to,
                    std::vector<TPositionedLayer*>& layers) const;

    // Each returns the layer that handled the event, or nullptr when none did.
    TPositionedLayer* MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    TPositionedLayer* MouseMove(TShiftState shift, int x, int y);
    TPositionedLayer* MouseUp(TMouseButton button, TShiftState shift, int x, int y);

    // Board pixels that need painting again; called for every change of a
    // layer's location, order, visibility or image.
    std::function<void(const TRect& area)> OnAreaChanged;
    // The cursor that layer mouse handling wants on screen.
    std::function<void(TCursor cursor)> OnShowCursor;

    void AreaChanged(const TRect& area) const;
    void ShowCursor(TCursor cursor) const;

private:
    friend class TPositionedLayer;

    void Insert(std::unique_ptr<TPositionedLayer> layer);
    void Move(int from, int to);
    void Renumber(int from, int to);
    // Lists the layer in the cells its location meets, or takes it out.
    void Place(TPositionedLayer& layer);
    void Unplace(TPositionedLayer& layer);
    static TRect CellsOf(const TFloatRect& location);
    static std::int64_t CellKey(int cx, int cy) {
        return static_cast<std::int64_t>(cx) << 32 | static_cast<std::uint32_t>(cy);
    }

    // Board pixels a side of one cell of the grid.
    static constexpr int CellSize = 128;
    std::vector<std::unique_ptr<TPositionedLayer>> FItems;
    std::unordered_map<std::int64_t, std::vector<TPositionedLayer*>> FGrid;
    // Layers listed by place.
    int FPlacedCount = 0;
    // The others, in no order.
    std::vector<TPositionedLayer*> FUnplaced;
    TPositionedLayer* FMouseListener = nullptr;
};

} // namespace jigsaws

/*
 * Tests TLayerCollection. Layers take indexes in the order they are added, and those indexes are
 * the stacking order, moving like list entries. Moving a visible layer reports one area that
 * covers both its old and new places in whole pixels. A press captures the topmost hit layer that
 * takes mouse events until release or until that layer is deleted. Lookups by point and by area,
 * including layers whose StaysInLocation is true, must agree with a plain walk over every layer
 * through random moves, restacks, deletions and reorders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/LayerCollection.h"

using namespace jigsaws;

namespace {

// Records the mouse events it receives.
class TRecordingLayer : public TPositionedLayer {
public:
    // Holds a reference to the caller's log, so the log must outlive the layer; each event appends
    // the name, the kind and the coordinates.
    TRecordingLayer(TLayerCollection& owner, std::string name, std::vector<std::string>& log)
        : TPositionedLayer(owner), FName(std::move(name)), FLog(log) {}

    void MouseDown(TMouseButton, TShiftState, int x, int y) override {
        FLog.push_back(FName + " down " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseMove(TShiftState, int x, int y) override {
        FLog.push_back(FName + " move " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(TMouseButton, TShiftState, int x, int y) override {
        FLog.push_back(FName + " up " + std::to_string(x) + "," + std::to_string(y));
    }

private:
    std::string FName;
    std::vector<std::string>& FLog;
};

// Element i of the result is the position in all of the layer at stacking index i; a layer that is
// not in all is skipped.
std::vector<int> Order(const TLayerCollection& layers, const std::vector<TPositionedLayer*>& all) {
    std::vector<int> order;
    for (int i = 0; i < layers.Count(); ++i)
        for (std::size_t k = 0; k < all.size(); ++k)
            if (layers.Items(i) == all[k])
                order.push_back(static_cast<int>(k));
    return order;
}

} // namespace

TEST(LayerCollection, IndexIsStackingOrderAndMovesLikeAList) {
    TLayerCollection layers;
    std::vector<TPositionedLayer*> all;
    for (int i = 0; i < 5; ++i)
        all.push_back(&layers.Add<TPositionedLayer>());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(all[static_cast<std::size_t>(i)]->Index(), i);

    // The layer moves to the top and those above it shift down one place: 0,1,2,3,4 becomes
    // 0,2,3,4,1.
    all[1]->BringToFront();
    EXPECT_EQ(Order(layers, all), (std::vector<int>{0, 2, 3, 4, 1}));
    // Layer 4 leaves the top for the bottom, and every other layer moves up one place.
    all[4]->SetIndex(0);
    EXPECT_EQ(Order(layers, all), (std::vector<int>{4, 0, 2, 3, 1}));
    all[0]->SetIndex(99); // clamped to the top
    EXPECT_EQ(Order(layers, all), (std::vector<int>{4, 2, 3, 1, 0}));
    // After each move every layer's Index equals its current position.
    for (int i = 0; i < layers.Count(); ++i)
        EXPECT_EQ(layers.Items(i)->Index(), i);

    // Deleting closes the gap in the indexes, and Items returns null for any index outside 0 to
    // Count() - 1.
    layers.Delete(all[2]);
    EXPECT_EQ(layers.Count(), 4);
    for (int i = 0; i < layers.Count(); ++i)
        EXPECT_EQ(layers.Items(i)->Index(), i);
    EXPECT_EQ(layers.Items(4), nullptr);
    EXPECT_EQ(layers.Items(-1), nullptr);
}

TEST(LayerCollection, ReportsTheOldAndNewAreaOfAMove) {
    TLayerCollection layers;
    auto& layer = layers.Add<TPositionedLayer>();
    // The first location is set before the handler is attached, so it is not recorded.
    layer.SetLocation({0, 0, 10, 10});
    std::vector<TRect> areas;
    layers.OnAreaChanged = [&](const TRect& r) { areas.push_back(r); };

    // The report joins the old and new rectangles, rounded out to whole pixels: left 0 from the
    // old one, and the new right edge 30.5 becomes 31.
    layer.SetLocation({20.5f, 0, 30.5f, 10});
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (TRect{0, 0, 31, 10}));

    layer.SetLocation({20.5f, 0, 30.5f, 10}); // unchanged: nothing to repaint
    EXPECT_EQ(areas.size(), 1u);

    // Together, hiding the layer and then moving it while hidden add exactly one report.
    layer.SetVisible(false);
    layer.SetLocation({0, 0, 5, 5}); // hidden layers paint nothing
    EXPECT_EQ(areas.size(), 2u);
}

TEST(LayerCollection, PressCapturesTheTopmostHitLayerUntilRelease) {
    TLayerCollection layers;
    std::vector<std::string> log;
    auto& below = layers.Add<TRecordingLayer>("below", log);
    auto& above = layers.Add<TRecordingLayer>("above", log);
    auto& deaf = layers.Add<TRecordingLayer>("deaf", log);
    below.SetLocation({0, 0, 100, 100});
    above.SetLocation({50, 50, 100, 100});
    deaf.SetLocation({0, 0, 100, 100});
    deaf.SetMouseEvents(false);

    // With no capture, the topmost layer with mouse events under the point gets the move. deaf is
    // on top but ignores the mouse, and above does not cover 10,10, so below gets it.
    layers.MouseMove(0, 10, 10);
    // At 60,60 the topmost layer taking events is above, so it receives the press and keeps the
    // capture.
    layers.MouseDown(TMouseButton::mbLeft, ssLeft, 60, 60);
    layers.MouseMove(ssLeft, 10, 10); // outside "above", still captured
    layers.MouseUp(TMouseButton::mbLeft, 0, 10, 10);
    layers.MouseMove(0, 10, 10); // capture released
    // Nothing is logged, because every location ends just before 100.
    layers.MouseMove(0, 100, 100); // right and bottom edges are outside

    EXPECT_EQ(log, (std::vector<std::string>{"below move 10,10", "above down 60,60",
                                             "above move 10,10", "above up 10,10",
                                             "below move 10,10"}));
}

TEST(LayerCollection, DeletingTheCapturingLayerEndsTheCapture) {
    TLayerCollection layers;
    std::vector<std::string> log;
    auto& below = layers.Add<TRecordingLayer>("below", log);
    auto& above = layers.Add<TRecordingLayer>("above", log);
    below.SetLocation({0, 0, 100, 100});
    above.SetLocation({0, 0, 100, 100});
    // The press at 5,5 goes to above, the topmost of the two, which now holds the capture.
    layers.MouseDown(TMouseButton::mbLeft, ssLeft, 5, 5);
    // Deleting the capturing layer clears MouseListener, so the release goes to whichever layer is
    // hit, here below.
    layers.Delete(&above);
    EXPECT_EQ(layers.MouseListener(), nullptr);
    layers.MouseUp(TMouseButton::mbLeft, 0, 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"above down 5,5", "below up 5,5"}));
}

namespace {

// A small layer found by its place, hit inside its location.
class TPlacedLayer : public TPositionedLayer {
public:
    using TPositionedLayer::TPositionedLayer;
    // Returning true is the only thing that sets these layers apart from the plain ones in the
    // randomized test below.
    bool StaysInLocation() const override { return true; }
};

// The topmost layer with mouse events that takes the point, asking every
// layer from the top: what a lookup by place must agree with.
TPositionedLayer* WalkEveryLayer(const TLayerCollection& layers, int x, int y) {
    // Walking from the highest index down makes the first match the topmost one.
    for (int i = layers.Count() - 1; i >= 0; --i)
        if (layers.Layer(i).MouseEvents() && layers.Layer(i).HitTest(x, y))
            return &layers.Layer(i);
    return nullptr;
}

// Places start between -300 and 2300 and have sides of 1 to 160; the fractional offsets keep edges
// off whole pixels.
TFloatRect RandomPlace(std::mt19937& random) {
    std::uniform_int_distribution<int> at(-300, 2300);
    std::uniform_int_distribution<int> size(1, 160);
    const float x = static_cast<float>(at(random)) + 0.25f;
    const float y = static_cast<float>(at(random)) - 0.5f;
    return {x, y, x + static_cast<float>(size(random)), y + static_cast<float>(size(random))};
}

} // namespace

// Thousands of small layers found by place among a few large ones found
// everywhere, moved, restacked and deleted at random: every hit and every
// set of layers near an area agrees with asking all of them.
TEST(LayerCollection, LayersFoundByPlaceAgreeWithAWalkOverEveryLayer) {
    std::mt19937 random(11);
    TLayerCollection layers;
    std::vector<TPositionedLayer*> all;
    // Every 500th layer is a plain one over a large fixed area, and the rest are placed layers;
    // one layer in seven ignores the mouse.
    for (int i = 0; i < 3000; ++i) {
        TPositionedLayer& layer =
            i % 500 == 0 ? layers.Add<TPositionedLayer>() : layers.Add<TPlacedLayer>();
        layer.SetLocation(i % 500 == 0 ? TFloatRect{100, 100, 1500, 1200} : RandomPlace(random));
        layer.SetMouseEvents(i % 7 != 0);
        all.push_back(&layer);
    }
    // Points run from -320 to 2320, so some land left of or above every place.
    std::uniform_int_distribution<int> point(-320, 2320);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        for (int k = 0; k < 400; ++k) {
            // One change in three raises a random layer to the top; the others move it somewhere
            // new.
            TPositionedLayer& layer = *all[random() % all.size()];
            if (k % 3 == 0)
                layer.BringToFront();
            else
                layer.SetLocation(RandomPlace(random));
        }
        // On odd rounds 50 layers are deleted and also removed from all, so that all still lists
        // only live layers.
        if (round % 2 == 1) {
            // A few go, and the rest take a whole new order.
            for (int k = 0; k < 50; ++k) {
                const std::size_t at = random() % all.size();
                layers.Delete(all[at]);
                all.erase(all.begin() + static_cast<std::ptrdiff_t>(at));
            }
            std::vector<TPositionedLayer*> order = all;
            std::shuffle(order.begin(), order.end(), random);
            // Only half the layers are listed, so the rest stay above them in their present order,
            // as ReorderIsRaisingTheUnlistedInTurn shows.
            order.resize(order.size() / 2);
            layers.Reorder(order);
        }
        for (int k = 0; k < 2000; ++k) {
            const int x = point(random);
            const int y = point(random);
            // The result must be exactly the layer the full walk finds, null included.
            ASSERT_EQ(layers.FindLayerAtPos(x, y), WalkEveryLayer(layers, x, y)) << x << "," << y;
        }
        for (int k = 0; k < 200; ++k) {
            const int x = point(random);
            const int y = point(random);
            // Now and then an area that takes in most of the board, and a
            // range of the stacking order instead of all of it.
            const int w = k % 10 == 0 ? 2600 : 1 + static_cast<int>(random() % 400);
            const int h = k % 10 == 0 ? 2600 : 1 + static_cast<int>(random() % 300);
            const TRect area{x, y, x + w, y + h};
            const bool ranged = k % 2 == 1;
            // A ranged query covers indexes from from up to but not including to. to can equal
            // from, which gives an empty range, or reach Count().
            const int from = ranged ? static_cast<int>(random() % layers.Count()) : 0;
            const int to = ranged ? from + static_cast<int>(random() % (layers.Count() - from + 1))
                                  : layers.Count();
            std::vector<TPositionedLayer*> near;
            if (ranged)
                layers.LayersNear(area, from, to, near);
            else
                layers.LayersNear(area, near);
            // Results must be in stacking order, because the binary search below depends on it.
            ASSERT_TRUE(std::is_sorted(near.begin(), near.end(), [](auto* a, auto* b) {
                return a->Index() < b->Index();
            }));
            ASSERT_TRUE(std::all_of(near.begin(), near.end(), [&](auto* l) {
                return l->Index() >= from && l->Index() < to;
            }));
            // Each layer in the range whose location, rounded out to whole pixels, meets the area
            // must appear in the result; extra layers are not counted as errors.
            for (int i = from; i < to; ++i) {
                TPositionedLayer& layer = layers.Layer(i);
                if (!Intersect(OuterRect(layer.Location()), area).IsEmpty()) {
                    ASSERT_TRUE(std::binary_search(near.begin(), near.end(), &layer,
                                                   [](auto* a, auto* b) { return a->Index() < b->Index(); }))
                        << "layer " << i << " near " << area.Left << "," << area.Top;
                }
            }
        }
    }
}

// A whole new order: the listed layers at the bottom in their order, the
// others above them as they were, the same as raising the listed ones in
// turn and then the others.
TEST(LayerCollection, ReorderIsRaisingTheUnlistedInTurn) {
    TLayerCollection byOrder;
    TLayerCollection byRaising;
    std::vector<TPositionedLayer*> a;
    std::vector<TPositionedLayer*> b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(&byOrder.Add<TPositionedLayer>());
        b.push_back(&byRaising.Add<TPositionedLayer>());
    }
    // Layers 5, 1 and 6 go to the bottom in that order, and the unlisted layers keep their
    // relative order above them.
    byOrder.Reorder({a[5], a[1], a[6]});
    // Raising the layers one by one, in the final bottom-to-top order, builds the same stack in
    // the other collection.
    for (const int i : {5, 1, 6, 0, 2, 3, 4, 7})
        b[static_cast<std::size_t>(i)]->BringToFront();
    EXPECT_EQ(Order(byOrder, a), Order(byRaising, b));
    EXPECT_EQ(Order(byOrder, a), (std::vector<int>{5, 1, 6, 0, 2, 3, 4, 7}));
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LayerCollection.h"

using namespace jigsaws;

namespace {

// Records the mouse events it receives.
class TRecordingLayer : public TPositionedLayer {
public:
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

    all[1]->BringToFront();
    EXPECT_EQ(Order(layers, all), (std::vector<int>{0, 2, 3, 4, 1}));
    all[4]->SetIndex(0);
    EXPECT_EQ(Order(layers, all), (std::vector<int>{4, 0, 2, 3, 1}));
    all[0]->SetIndex(99); // clamped to the top
    EXPECT_EQ(Order(layers, all), (std::vector<int>{4, 2, 3, 1, 0}));
    for (int i = 0; i < layers.Count(); ++i)
        EXPECT_EQ(layers.Items(i)->Index(), i);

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
    layer.SetLocation({0, 0, 10, 10});
    std::vector<TRect> areas;
    layers.OnAreaChanged = [&](const TRect& r) { areas.push_back(r); };

    layer.SetLocation({20.5f, 0, 30.5f, 10});
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (TRect{0, 0, 31, 10}));

    layer.SetLocation({20.5f, 0, 30.5f, 10}); // unchanged: nothing to repaint
    EXPECT_EQ(areas.size(), 1u);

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

    layers.MouseMove(0, 10, 10);
    layers.MouseDown(TMouseButton::mbLeft, ssLeft, 60, 60);
    layers.MouseMove(ssLeft, 10, 10); // outside "above", still captured
    layers.MouseUp(TMouseButton::mbLeft, 0, 10, 10);
    layers.MouseMove(0, 10, 10); // capture released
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
    layers.MouseDown(TMouseButton::mbLeft, ssLeft, 5, 5);
    layers.Delete(&above);
    EXPECT_EQ(layers.MouseListener(), nullptr);
    layers.MouseUp(TMouseButton::mbLeft, 0, 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"above down 5,5", "below up 5,5"}));
}

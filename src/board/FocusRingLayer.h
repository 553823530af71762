#pragma once

#include "platform/LayerCollection.h"

namespace jigsaws {

class TG32_CustomPuzzle;

// What keyboard play shows above the groups: the ring around the focused
// group and the groups it carries, where they lie, each framed. It exists
// only while keyboard play is on, so the board looks as ever without it.
// The mouse goes through it.
class TFocusRingLayer : public TPositionedLayer {
public:
    // The carried set's groups are painted here, since the carried set is
    // never shown on the board.
    TFocusRingLayer(TLayerCollection& owner, const TG32_CustomPuzzle& board);

    // The focused group's rectangle, board pixels; empty for no ring.
    TRect FRing;

    // Takes in a new ring or carried groups: the location becomes what they
    // span, and what changed is repainted.
    void Update();
    bool HitTest(int, int) override { return false; }
    void Paint(const TViewTarget& target) override;

    // How far the ring lies outside the group's rectangle, board pixels.
    static constexpr int Gap = 4;

private:
    const TG32_CustomPuzzle& FBoard;
};

} // namespace jigsaws

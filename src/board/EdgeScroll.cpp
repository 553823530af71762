#include "board/EdgeScroll.h"

#include <algorithm>
#include <cmath>

namespace jigsaws::edge_scroll {

namespace {

// Along one axis: how deep the pointer is within the margin at either end
// (and beyond it), signed towards that end.
float AxisStep(float at, int extent) {
    // A control too small for two margins scrolls from its middle outwards.
    const float margin = std::min(static_cast<float>(Margin), extent / 2.0F);
    float depth = 0;
    if (at < margin)
        depth = -(margin - at);
    else if (at > extent - margin)
        depth = at - (extent - margin);
    if (depth == 0)
        return 0;
    // A third of the depth: a gentle start at the margin, a pointer held a
    // hundred pixels beyond the edge at about full speed.
    const float speed = std::min(MaxStep, MinStep + std::abs(depth) / 3);
    return depth < 0 ? -speed : speed;
}

} // namespace

TFloatPoint Step(TFloatPoint pointer, int controlWidth, int controlHeight) {
    return {AxisStep(pointer.X, controlWidth), AxisStep(pointer.Y, controlHeight)};
}

} // namespace jigsaws::edge_scroll

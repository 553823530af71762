#pragma once

#include "platform/Geometry.h"

namespace jigsaws {

// How fast the view scrolls while the user drags something towards the edge
// of a zoomed-in board, as image editors do: nothing while the pointer is
// farther than Margin inside the control, then faster the nearer it comes to
// the edge and the farther it goes beyond it, up to MaxStep.
namespace edge_scroll {

// Control pixels from the edge where scrolling starts.
constexpr int Margin = 24;
// Milliseconds between two steps: about a screen's frame rate.
constexpr int Interval = 16;
// Control pixels of the slowest and the fastest step.
constexpr float MinStep = 2;
constexpr float MaxStep = 40;

// The step towards which the view should move for a pointer at `pointer`
// (control pixels, possibly outside the control): positive X towards the
// right edge, positive Y towards the foot; zero along an axis where the
// pointer is not near either edge.
TFloatPoint Step(TFloatPoint pointer, int controlWidth, int controlHeight);

} // namespace edge_scroll

} // namespace jigsaws

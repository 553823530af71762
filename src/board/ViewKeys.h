#pragma once

#include <Qt>
#include <optional>

#include "platform/Geometry.h"

class QKeyEvent;

namespace jigsaws {

class TG32_CustomPuzzle;

// What a key does to the view over the table: the arrow keys scroll it by a
// step, Page Up and Page Down by a page down the table (with Shift across
// it), Home shows the whole table.
struct TViewKeyAction {
    // Control pixels the table moves by; the view shows what lies the other
    // way.
    TFloatPoint Scroll;
    bool Fit = false;
};

// The action of the key with the modifiers on a control of width x height
// pixels whose wheel notch scrolls `step` pixels; none for any other key.
std::optional<TViewKeyAction> ViewKeyAction(int key, Qt::KeyboardModifiers modifiers,
                                            double step, int width, int height);

// Carries out the key on the board's view; false when it is no view key.
bool ApplyViewKey(TG32_CustomPuzzle& board, const QKeyEvent& event);

} // namespace jigsaws

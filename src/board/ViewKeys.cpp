/*
 * Turns view keys into actions and carries them out. ViewKeyAction depends only on its arguments,
 * so it can be tried without a board; ApplyViewKey feeds it the board's wheel step and size, then
 * either zooms to fit or scrolls by the action's offset.
 */
#include "board/ViewKeys.h"

#include <QKeyEvent>

#include "board/PuzzleBoard.h"

namespace jigsaws {

namespace {

// A page keeps a tenth of what was in sight, so that the eye finds its
// place, as text views do with their last line.
constexpr double PageShare = 0.9;

} // namespace

std::optional<TViewKeyAction> ViewKeyAction(int key, Qt::KeyboardModifiers modifiers,
                                            double step, int width, int height) {
    // The keypad's arrows are the same keys.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    const auto scroll = [](double dx, double dy) {
        return TViewKeyAction{{static_cast<float>(dx), static_cast<float>(dy)}, false};
    };
    // A control 800 pixels wide pages 720 pixels, keeping 80 in sight.
    const double across = width * PageShare;
    const double down = height * PageShare;
    if (held == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Left:
            // Left moves the table right by a step, so the view shows what lies to the left.
            return scroll(step, 0);
        case Qt::Key_Right:
            return scroll(-step, 0);
        case Qt::Key_Up:
            return scroll(0, step);
        case Qt::Key_Down:
            return scroll(0, -step);
        case Qt::Key_PageUp:
            return scroll(0, down);
        case Qt::Key_PageDown:
            return scroll(0, -down);
        case Qt::Key_Home:
            return TViewKeyAction{{}, true};
        default:
            return std::nullopt;
        }
    }
    // Shift pairs only with the page keys; Shift with an arrow gives no action.
    if (held == Qt::ShiftModifier) {
        if (key == Qt::Key_PageUp)
            return scroll(across, 0);
        if (key == Qt::Key_PageDown)
            return scroll(-across, 0);
    }
    return std::nullopt;
}

bool ApplyViewKey(TG32_CustomPuzzle& board, const QKeyEvent& event) {
    const std::optional<TViewKeyAction> action = ViewKeyAction(
        event.key(), event.modifiers(), board.ScrollStep(), board.width(), board.height());
    // A key with no action is reported back, so the caller can handle it.
    if (!action)
        return false;
    if (action->Fit)
        board.ZoomToFit();
    else
        board.ScrollView({action->Scroll.X, action->Scroll.Y});
    return true;
}

} // namespace jigsaws

// Tool tips for the parts of the box windows, which are drawn on the board
// rather than being widgets of their own.

#include "board/BoxZone.h"
#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

namespace jigsaws {

QString TG32_CustomPuzzle::ToolTipAt(int x, int y) {
    // The window system asks at a point of the control; the windows lie on
    // the table.
    const TPoint p = ControlToTable(QPointF(x, y));
    const TCollectionContainer* box = FPuzzle->BoxAt(p);
    if (box == nullptr)
        return {};
    const TContainerLayer* window = WindowOf(*box);
    switch (window->GetZone(p.X, p.Y)) {
    case bzSort:
        return QStringLiteral("Sort the pieces in this box");
    case bzEmpty:
        return QStringLiteral("Empty this box: its pieces go back to the table");
    case bzClose:
        return QStringLiteral("Close this box; its pieces stay in it");
    case bzBar:
        return QStringLiteral("Drag to move this box; double-click its title to rename it. "
                              "Its button below has the box menu (right click).");
    default:
        return {};
    }
}

} // namespace jigsaws

#pragma once

#include <functional>

#include "board/BoardView.h"
#include "model/TableSize.h"

class QScrollBar;
class QWidget;

namespace jigsaws {

// The scroll bars of a zoomed-in view: thin bars in the style of the
// desktop along the right and bottom edges of the board, over it, each shown
// only while the table reaches past the board that way. Their values are the
// control pixels the view has scrolled by from the table's top left corner.
class TViewScrollBars {
public:
    // `scrollTo` moves the view to the point of the table (control pixels
    // from its corner) that the user dragged or clicked a bar to.
    TViewScrollBars(QWidget& board, std::function<void(double x, double y)> scrollTo);

    // Shows the view as it now stands on a control of the given size, whose
    // arrow buttons scroll by `step` pixels.
    void Follow(const TBoardView& view, TTableSize table, int width, int height, int step);

    const QScrollBar& Horizontal() const { return *FHorizontal; }
    const QScrollBar& Vertical() const { return *FVertical; }

    // The bars' thickness, in control pixels.
    static int Thickness(const QWidget& board);

private:
    QScrollBar* FHorizontal;
    QScrollBar* FVertical;
    std::function<void(double, double)> FScrollTo;
    // While the bars are set from the view they do not move it.
    bool FFollowing = false;
};

} // namespace jigsaws

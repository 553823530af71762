#pragma once

#include <QWidget>

namespace jigsaws {

// Holds back a widget's repaints while the board is built anew, and repaints
// it whole at the end. Thousands of layers come and go then; each would add
// its area to the region the widget is to repaint, and Qt's region grows by
// a pass over all it holds, so a game of 10,000 pieces replaced by another
// spent seconds on that region alone. Held twice, the outer hold decides.
class TRepaintHeld {
public:
    explicit TRepaintHeld(QWidget& widget) : FWidget(widget), FHolds(widget.updatesEnabled()) {
        if (FHolds)
            FWidget.setUpdatesEnabled(false);
    }
    ~TRepaintHeld() {
        if (!FHolds)
            return;
        FWidget.setUpdatesEnabled(true);
        FWidget.update();
    }
    TRepaintHeld(const TRepaintHeld&) = delete;
    TRepaintHeld& operator=(const TRepaintHeld&) = delete;

private:
    QWidget& FWidget;
    const bool FHolds;
};

} // namespace jigsaws

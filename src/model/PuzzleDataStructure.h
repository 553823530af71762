#pragma once

namespace jigsaws {

class TPositionedLayer;

// What a piece group and a container have in common: a place in the board's
// stacking order and a visibility.
class TPuzzleDataStructure {
public:
    virtual ~TPuzzleDataStructure() = default;
    // Raises the thing above everything else on the board.
    virtual void BringToFront() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool value) = 0;

    // The layer that shows the thing, created and owned by the board. It
    // holds nothing the model needs: the layer follows the model, which only
    // asks it to repaint or, for a box window, whether a point hits it.
    TPositionedLayer* FLayer = nullptr;
};

} // namespace jigsaws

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

    // The layer that shows the thing, created and owned by the board, which
    // keeps it in the stacking order the model sets. The model never uses it:
    // it tells the board of changes through IPuzzleBoard.
    TPositionedLayer* FLayer = nullptr;
};

} // namespace jigsaws

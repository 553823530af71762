#pragma once

namespace jigsaws {

// What a piece group and a container have in common: a place in the board's
// stacking order and a visibility.
class TPuzzleDataStructure {
public:
    virtual ~TPuzzleDataStructure() = default;
    // Raises the thing's layers to the top of the board.
    virtual void BringToFront() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool value) = 0;
};

} // namespace jigsaws

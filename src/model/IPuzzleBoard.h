#pragma once

#include "platform/Geometry.h"
#include "platform/LayerCollection.h"

namespace jigsaws {

class TCollectionContainer;
class TPieceCollection;

// What the model asks of the board that shows it. The board owns the layers;
// the model reads and writes their locations and stacking order and asks the
// board for pictures, repaints and events.
class IPuzzleBoard {
public:
    virtual ~IPuzzleBoard() = default;

    // Size of the puzzle picture; 0 x 0 when the game has no picture.
    virtual int PictureWidth() const = 0;
    virtual int PictureHeight() const = 0;

    // The board's client rectangle in board pixels.
    virtual TRect GetClientRect() const = 0;

    virtual TLayerCollection& Layers() = 0;
    // Always kept topmost, above everything the model raises.
    virtual TPositionedLayer* MagnifierLayer() = 0;

    // The part of a box's window where its pieces show, in board pixels.
    virtual TRect BoxArea(const TCollectionContainer& box) const = 0;
    // For a carried group: the pointer's offset from the group's top-left
    // corner when it was picked up.
    virtual TPoint GrabOffset(const TPieceCollection& group) const = 0;

    // Rebuilds a group's image: places its layer with the top-left corner at
    // the smallest FX and FY of its pieces, and sets the group's FWidth,
    // FHeight, FImageX and FImageY.
    virtual void CutGroup(TPieceCollection& group) = 0;
    // Gives every single piece of the container that has none yet its colour
    // key (TPiece::FColourKey), from the picture.
    virtual void KnowColourKeys(TCollectionContainer& container) = 0;

    // Repaints the whole board at once.
    virtual void Repaint() = 0;
    // Tells the board that something changed, for a repaint when convenient.
    virtual void Changed() = 0;

    virtual void DoBoxToggle(bool isVisible) = 0;
    virtual void DoSort() = 0;
    // After a drop that joined something: the completion test and its events.
    virtual void CheckCompleted() = 0;
    // The normal cursor when nothing is carried, the carrying cursor otherwise.
    virtual void UpdateCursor() = 0;
};

} // namespace jigsaws

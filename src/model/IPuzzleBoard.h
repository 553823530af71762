#pragma once

#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TPieceCollection;
class TPuzzleDataStructure;

// What the model asks of the board that shows it, and what it tells the
// board so that its layers follow the model: places, stacking and groups that
// changed or went away. The model owns every group's place and the stacking
// order; the board only shows them.
class IPuzzleBoard {
public:
    virtual ~IPuzzleBoard() = default;

    // Size of the puzzle picture; 0 x 0 when the game has no picture.
    virtual int PictureWidth() const = 0;
    virtual int PictureHeight() const = 0;

    // The board's client rectangle in board pixels.
    virtual TRect GetClientRect() const = 0;

    // The part of a box's window where its pieces show, in board pixels.
    virtual TRect BoxArea(const TCollectionContainer& box) const = 0;
    // For a carried group: the pointer's offset from the group's top-left
    // corner when it was picked up.
    virtual TPoint GrabOffset(const TPieceCollection& group) const = 0;

    // The group's place changed from `before`, or its look when `before` is
    // where it still lies.
    virtual void GroupMoved(TPieceCollection& group, const TFloatRect& before) = 0;
    // The group's pieces changed (it took in another group): its image no
    // longer matches.
    virtual void GroupReshaped(TPieceCollection& group) = 0;
    // The group is about to be freed; its layer goes with it.
    virtual void GroupRemoved(TPieceCollection& group) = 0;
    // A box window's place changed.
    virtual void BoxMoved(TCollectionContainer& box) = 0;
    // A box window's look changed: shown, hidden, its caption or its colour.
    virtual void BoxChanged(TCollectionContainer& box) = 0;
    // The item took a new place in the stacking order; the magnifier stays
    // above everything.
    virtual void Restacked(TPuzzleDataStructure& item) = 0;
    // Many items took new places in the stacking order at once.
    virtual void RestackedAll() = 0;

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

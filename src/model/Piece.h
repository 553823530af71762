#pragma once

#include "model/ModelTypes.h"

namespace jigsaws {

class TPieceCollection;

// The four sides in the order the outline tracing walks them.
enum TPieceSide : std::uint8_t { sdLeft = 0, sdTop = 1, sdRight = 2, sdBottom = 3 };

// One piece of the grid. It keeps its cell, neighbours and side kinds for its
// whole life; FX, FY follow its group's place.
class TPiece {
public:
    explicit TPiece(TPieceCollection* group) : FGroup(group) {}

    TPieceCollection* FGroup;
    int FShapeCode = 0;
    // The colour key of the piece's image cut alone, which stays the same
    // while the picture does; sorting works it out when it first needs it.
    // A group of more pieces sorts with key 0.
    int FColourKey = 0;
    bool FColourKeyKnown = false;
    // Board position of the top-left corner of the piece's cell.
    int FX = 0;
    int FY = 0;
    int FCol = 0;
    int FRow = 0;
    TPiece* FLeft = nullptr;
    TSideKind FLeftKind = skFlat;
    TPiece* FTop = nullptr;
    TSideKind FTopKind = skFlat;
    TPiece* FRight = nullptr;
    TSideKind FRightKind = skFlat;
    TPiece* FBottom = nullptr;
    TSideKind FBottomKind = skFlat;
    // No flat side: a centre piece.
    bool FInterior = false;

    TPiece* Neighbour(TPieceSide side) const;
    TSideKind Kind(TPieceSide side) const;

    // Shape code of a freshly cut piece: blank sides plus its border class.
    int GeneratedShapeCode() const;
    // Shape code of a piece read from a saved game: every side that is not a
    // tab, and no border class.
    int LoadedShapeCode() const;
};

} // namespace jigsaws

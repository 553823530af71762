#pragma once

#include <cstddef>
#include <vector>

#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TPieceCollection;
class TRandom;

// Slots of one piece's image each, left to right from the area's top left
// corner, a new row when the next slot would reach past the area's right
// edge, and no lower limit: the slots that do not cover any of the kept
// rectangles, one after the other. The rows only go down, so each row looks
// only at the kept rectangles that reach it.
class TSlotRows {
public:
    TSlotRows(const TRect& area, int slotWidth, int rowHeight, std::vector<TRect> kept);
    // The top left corner of the next free slot.
    TPoint Next();

private:
    // Marks the slots of the row at FY that a kept rectangle covers.
    void EnterRow();

    TRect FArea;
    int FSlotWidth;
    int FRowHeight;
    // Slots in a row.
    int FColumns;
    // The kept rectangles that are not empty, by their top edges.
    std::vector<TRect> FKept;
    // The first of them that has not reached a row yet, and those that
    // reach the row at FY.
    std::size_t FComing = 0;
    std::vector<TRect> FReaching;
    // The slots of that row they cover, one byte each.
    std::vector<unsigned char> FCovered;
    int FX = 0;
    std::size_t FColumn = 0;
    int FY = 0;
    // Whether FCovered is for the row at FY.
    bool FInRow = false;
};

// List comparators on the first pieces of two groups: negative when G1 goes
// first, positive when G2 goes first, 0 when they are equal. A group of more
// than one piece has colour key 0.
// By shape: edge pieces before centre pieces, then by shape code, then by
// colour key.
int CompareByShape(const TPieceCollection& g1, const TPieceCollection& g2);
// By colour key, then by shape code.
int CompareByColour(const TPieceCollection& g1, const TPieceCollection& g2);

// Reorders the container's groups by the puzzle's sort mode and lays its
// visible single pieces out in rows from the top-left corner of its area,
// passing over the slots where a piece would lie on a group of two or more
// pieces; larger groups and hidden pieces keep their places. The board
// announces the sort once.
void SortContainer(TCollectionContainer& container);

// Deals the table's groups, single pieces of a new game, into rows in an
// order of chance, no piece covering another and none on `keepFree` (the
// picture's place). Where the area has too little room, the rows use a larger
// one of its proportions, reaching past its right and bottom edges, up to the
// table's limit of growth.
void DealInRows(TCollectionContainer& table, const TRect& area, const TRect& keepFree,
                TRandom& random);

} // namespace jigsaws

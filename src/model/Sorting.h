#pragma once

namespace jigsaws {

class TCollectionContainer;
class TPieceCollection;

// List comparators on the first pieces of two groups: negative when G1 goes
// first, positive when G2 goes first, 0 when they are equal. A group of more
// than one piece has colour key 0.
// By shape: edge pieces before centre pieces, then by shape code, then by
// colour key.
int CompareByShape(const TPieceCollection& g1, const TPieceCollection& g2);
// By colour key, then by shape code.
int CompareByColour(const TPieceCollection& g1, const TPieceCollection& g2);

// Reorders the container's groups by the puzzle's sort mode and lays its
// visible single pieces out in rows from the top-left corner of its area;
// larger groups and hidden pieces keep their places. The board announces the
// sort once.
void SortContainer(TCollectionContainer& container);

} // namespace jigsaws

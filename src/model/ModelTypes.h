#pragma once

#include <cstdint>

#include "platform/Color32.h"

namespace jigsaws {

// Kind of one side of a piece.
enum TSideKind : std::uint8_t {
    skFlat = 0,  // on the border of the puzzle
    skBlank = 1, // curves into the piece and receives the neighbour's tab
    skTab = 2,   // bulges out into the neighbour
};

// Set over a piece's interior flag: bit 0 holds an edge piece, bit 1 a centre
// piece.
using TPieceKinds = std::uint8_t;
constexpr TPieceKinds pkEdge = 1;
constexpr TPieceKinds pkCentre = 2;
constexpr TPieceKinds pkBoth = pkEdge | pkCentre;
constexpr TPieceKinds KindOf(bool interior) { return interior ? pkCentre : pkEdge; }

// Set of box state flags.
using TBoxState = std::uint8_t;
constexpr TBoxState bsHavePieces = 1;
constexpr TBoxState bsVisible = 2;
constexpr TBoxState bsEnabled = 4;

// The challenge; the numbering is the chooser's item order.
enum TDifficulty : std::uint8_t {
    dfEasy = 0,
    dfHarder = 1,
    dfMedium = 2,
    dfHidden = 3,
};

// A grid of pieces, columns by rows.
struct TGridSize {
    int Cols = 0;
    int Rows = 0;
    int Count() const { return Cols * Rows; }
    friend bool operator==(const TGridSize&, const TGridSize&) = default;
};

enum TSortMode : std::uint8_t {
    smShape = 0,
    smColour = 1,
};

// Box IDs: -1 is the table, 0 to 9 the boxes on F1 to F10.
constexpr int TableID = -1;
constexpr int HiddenBoxID = 9;

// The join tolerance in pixels: 20 normally, 10000 while auto-solve is on, so
// that every true neighbour is close enough.
constexpr int NormalSnapDistance = 20;
constexpr int AutoSolveSnapDistance = 10000;

} // namespace jigsaws

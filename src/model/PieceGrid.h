#pragma once

#include "model/ModelTypes.h"

namespace jigsaws {

// The grids a game of one's own picture may be cut into, and how a count of
// pieces becomes one.

// The fewest pixels of the picture a piece spans on either side. Narrower
// pieces can hardly be seen, let alone told apart or picked up.
constexpr int MinPieceSide = 6;

// The counts a player may ask for.
constexpr int FewestPieces = 24;
constexpr int MostPieces = 10000;

// The grid of about `count` pieces whose cells on a picture of the given
// size are as near square as the picture allows: the count is weighed
// against the squareness of the cells (each as the ratio from one, on a
// logarithmic scale), so that neither strays far. Every grid has at least two
// columns and two rows and at most MostPieces cells; a count below four or an
// empty picture gives 2 x 2.
TGridSize GridForPieces(int count, int pictureWidth, int pictureHeight);

// Whether every cell of the grid spans at least MinPieceSide pixels of the
// picture each way.
bool PiecesLargeEnough(TGridSize grid, int pictureWidth, int pictureHeight);

// The most pieces, up to MostPieces, whose grid on the picture has pieces
// large enough; 0 when not even FewestPieces have.
int MostPiecesFor(int pictureWidth, int pictureHeight);

// Whether a grid read from outside bytes is one a game may have been dealt
// on: two columns and two rows at least, MostPieces cells at most.
bool IsPlayableGrid(TGridSize grid);

} // namespace jigsaws

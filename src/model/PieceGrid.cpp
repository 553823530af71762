#include "model/PieceGrid.h"

#include <algorithm>
#include <cmath>

namespace jigsaws {

namespace {

constexpr int FewestSide = 2;

// How far a grid strays from `count` pieces of square cells: the two ratios
// from one, on a logarithmic scale, so that twice as many pieces weigh as
// much as half as many, and cells twice as wide as cells twice as tall.
double Stray(int count, double pictureRatio, int cols, int rows) {
    const double share = static_cast<double>(cols) * rows / count;
    // A cell's width over its height.
    const double cellRatio = pictureRatio * rows / cols;
    return std::abs(std::log(share)) + std::abs(std::log(cellRatio));
}

} // namespace

TGridSize GridForPieces(int count, int pictureWidth, int pictureHeight) {
    TGridSize best{FewestSide, FewestSide};
    if (count < FewestSide * FewestSide || pictureWidth <= 0 || pictureHeight <= 0)
        return best;
    count = std::min(count, MostPieces);
    const double ratio = static_cast<double>(pictureWidth) / pictureHeight;
    double bestStray = Stray(count, ratio, best.Cols, best.Rows);
    // Of grids that stray as far, the one nearest the count: 6 x 5 for 30
    // pieces of a picture of 3 by 2, not 6 x 4 or 7 x 4.
    constexpr double Tie = 1e-9;
    const auto nearer = [count](TGridSize a, TGridSize b) {
        return std::abs(a.Count() - count) < std::abs(b.Count() - count);
    };
    for (int rows = FewestSide; rows <= MostPieces / FewestSide; ++rows)
        for (int cols = FewestSide; cols * rows <= MostPieces; ++cols) {
            const double stray = Stray(count, ratio, cols, rows);
            if (stray < bestStray - Tie ||
                (stray < bestStray + Tie && nearer({cols, rows}, best))) {
                bestStray = std::min(stray, bestStray);
                best = {cols, rows};
            }
        }
    return best;
}

bool PiecesLargeEnough(TGridSize grid, int pictureWidth, int pictureHeight) {
    return grid.Cols > 0 && grid.Rows > 0 && pictureWidth / grid.Cols >= MinPieceSide &&
           pictureHeight / grid.Rows >= MinPieceSide;
}

int MostPiecesFor(int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 0;
    // Square cells of the smallest side bound the count; the grid's own
    // rounding may need a few less.
    const double bound = static_cast<double>(pictureWidth) * pictureHeight / (MinPieceSide * MinPieceSide);
    for (int count = static_cast<int>(std::min<double>(MostPieces, bound)); count >= FewestPieces; --count)
        if (PiecesLargeEnough(GridForPieces(count, pictureWidth, pictureHeight), pictureWidth, pictureHeight))
            return count;
    return 0;
}

bool IsPlayableGrid(TGridSize grid) {
    return grid.Cols >= FewestSide && grid.Rows >= FewestSide && grid.Cols <= MostPieces &&
           grid.Rows <= MostPieces && grid.Cols * grid.Rows <= MostPieces;
}

} // namespace jigsaws

#pragma once

// A dealt board of any grid, for the tests and the benchmarks (header only,
// with the board). No challenge deals more than 450 pieces, so the grid is
// set on the model directly; putting the model's own snapshot back
// gives the new groups their layers and images, as a deal would.

#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

namespace jigsaws::testing {

inline void DealGrid(TG32_CustomPuzzle& board, const TBitmap32& picture, int cols, int rows) {
    board.NewPuzzle(dfEasy, &picture);
    TPuzzle& puzzle = board.Puzzle();
    puzzle.Clear();
    puzzle.SetGrid({cols, rows}, picture.Width() / cols + 1, picture.Height() / rows + 1);
    puzzle.CreatePieces();
    puzzle.Scatter();
    board.RestoreSnapshot(board.TakeSnapshot());
}

} // namespace jigsaws::testing

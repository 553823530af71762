/*
 * The constructor only passes the owner on and keeps the board.
 */
#include "board/CustomPuzzleLayer.h"

namespace jigsaws {

TCustomPuzzleLayer::TCustomPuzzleLayer(TLayerCollection& owner, TG32_CustomPuzzle& board)
    : TPositionedLayer(owner), FBoard(board) {}

} // namespace jigsaws

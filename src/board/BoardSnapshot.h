#pragma once

#include "model/PuzzleSnapshot.h"

namespace jigsaws {

// What the board takes and puts back for undo: the model's own snapshot.
using TBoardSnapshot = TPuzzleSnapshot;

} // namespace jigsaws

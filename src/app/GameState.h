#pragma once

#include "model/SavedGame.h"

#include <string>

namespace jigsaws {

class TPuzzle;

// How far a game is: pieces that lie in a group with at least one other, out
// of all pieces.
struct TGameProgress {
    int Joined = 0;
    int Total = 0;
    friend bool operator==(const TGameProgress&, const TGameProgress&) = default;
};

TGameProgress ProgressOf(const TPuzzle& puzzle);
// "212 of 450 pieces joined".
std::string ProgressText(const TGameProgress& progress);
// One group holds every piece.
bool IsCompleted(const TPuzzle& puzzle);

// Whether two games hold the same work of the player: the pieces where they
// are, the boxes' names and colours, the display filter. Which box windows are
// open and where they stand is not work that a player could lose.
bool SameGameContent(const TSavedGame& a, const TSavedGame& b);

} // namespace jigsaws

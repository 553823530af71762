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

// The rules are the same for the running game and a saved one, so that a
// game resumed from a file reads exactly as it did while it was played.
// Carried groups count as pieces of the game, wherever they are held.
TGameProgress ProgressOf(const TPuzzle& puzzle);
TGameProgress ProgressOf(const TSavedGame& game);
// One group holds every piece.
bool IsCompleted(const TPuzzle& puzzle);
bool IsCompleted(const TSavedGame& game);

// "212 of 450 pieces joined".
std::string ProgressText(const TGameProgress& progress);

// The pieces of the groups the player carries.
int CarriedPieces(const TPuzzle& puzzle);
// "Carrying 3 pieces - right click to put them down"; empty for none.
std::string CarryingText(int pieces);

// Whether two games hold the same work of the player: the pieces where they
// are, the boxes' names and colours, the display filter. Which box windows are
// open and where they stand is not work that a player could lose.
bool SameGameContent(const TSavedGame& a, const TSavedGame& b);

} // namespace jigsaws

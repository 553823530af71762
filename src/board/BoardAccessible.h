#pragma once

namespace jigsaws {

class TG32_CustomPuzzle;

// The board as assistive technology (a screen reader, through AT-SPI on
// Linux) sees it: a list named "Puzzle board" whose items are the group with
// the keyboard's ring and every shown box window, each with a name that says
// what it is and where it lies. Qt asks for it through a factory that the
// board installs with its first instance.
void InstallBoardAccessibility();

// Tells listeners what keyboard play said last: the focused item's name
// changes to it, and with `focusMoved` the focus goes to that item first.
void AnnounceOnBoard(TG32_CustomPuzzle& board, bool focusMoved);

} // namespace jigsaws

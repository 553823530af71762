#pragma once

#include "model/ModelTypes.h"
#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace jigsaws {

class TPuzzle;

// A file that is not a saved game this player can resume. what() is the
// message the user is shown; Reason() says which check failed.
class EInvalidSavedGame : public std::runtime_error {
public:
    // fileName: the file's name without its folder, as the message shows it.
    EInvalidSavedGame(const std::string& fileName, std::string reason);
    const std::string& Reason() const { return FReason; }

private:
    std::string FReason;
};

// What a saved game holds: the same values the model keeps, without layers,
// neighbour links, shape codes or colour keys, which follow from them.
struct TSavedPiece {
    int X = 0;
    int Y = 0;
    int Col = 0;
    int Row = 0;
    TSideKind LeftKind = skFlat;
    TSideKind TopKind = skFlat;
    TSideKind RightKind = skFlat;
    TSideKind BottomKind = skFlat;
    bool Interior = false;
    friend bool operator==(const TSavedPiece&, const TSavedPiece&) = default;
};

struct TSavedGroup {
    TPieceKinds Kinds = 0;
    std::vector<TSavedPiece> Pieces;
    friend bool operator==(const TSavedGroup&, const TSavedGroup&) = default;
};

struct TSavedContainer {
    // 8-bit characters; the file holds at most 255 of them.
    std::string Caption;
    TColor Color = clWhite;
    bool Visible = false;
    bool Enabled = true;
    // The box window's place; zero for the table, which has no window.
    TFloatRect Location;
    std::vector<TSavedGroup> Groups;
    friend bool operator==(const TSavedContainer&, const TSavedContainer&) = default;
};

// The table, then boxes 1 to 10.
constexpr std::size_t SavedContainerCount = 11;

struct TSavedGame {
    TPieceKinds ShowKinds = pkBoth;
    // Overruled by the hidden box's own record, which comes later.
    bool HiddenBoxEnabled = false;
    TDifficulty Difficulty = dfEasy;
    // A grid of the player's own choice, which the file does not hold; 0 x 0
    // for the challenge's grid.
    TGridSize Grid;
    std::array<TSavedContainer, SavedContainerCount> Containers;
    friend bool operator==(const TSavedGame&, const TSavedGame&) = default;
};

// The grid the game is cut into.
TGridSize GridOf(const TSavedGame& game);

// The size of the largest file a game can give: every cell of the largest
// challenge's grid (or of the given grid) a group of its own. No valid file
// is longer.
std::size_t MaxSavedGameSize();
std::size_t MaxSavedGameSize(TGridSize grid);

// The file's bytes. A caption longer than 255 characters is cut to its first
// 255.
std::vector<std::uint8_t> WriteSavedGame(const TSavedGame& game);

// Reads and checks the whole file; throws EInvalidSavedGame naming fileName
// (the name without its folder) for anything but a complete, consistent game
// of version 1: every record whole, no bytes after the last, every value in
// its range, every piece in its own cell of the challenge's grid, every group
// one joined block of at least one piece. Cells no piece fills are allowed.
TSavedGame ReadSavedGame(std::span<const std::uint8_t> bytes, const std::string& fileName);
// The same for a game of the easiest challenge cut into a grid of the
// player's own choice (IsPlayableGrid), which comes from elsewhere.
TSavedGame ReadSavedGame(std::span<const std::uint8_t> bytes, const std::string& fileName,
                         TGridSize grid);

// The running game as it would be saved. Groups being carried are saved at
// their last board positions after the table's own groups, so nothing the
// user holds is lost.
TSavedGame CaptureSavedGame(const TPuzzle& puzzle);

// Replaces the puzzle's game by a saved one that ReadSavedGame accepted or
// CaptureSavedGame took: clears every container and the carried set, sets the
// challenge, builds the groups and pieces and links neighbours from the grid.
// A cell no piece fills leaves its neighbours' links there empty. The board
// then builds the groups' layers and images.
void RestoreSavedGame(TPuzzle& puzzle, const TSavedGame& game);

// Reads and checks a saved-game file; the running game is not touched.
// Throws EFileError when the file cannot be read, EInvalidSavedGame when it is
// refused.
TSavedGame ReadFile(const std::filesystem::path& fileName);

} // namespace jigsaws

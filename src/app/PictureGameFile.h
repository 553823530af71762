#pragma once

#include "model/PieceGrid.h"
#include "model/Puzzle.h"
#include "model/SavedGame.h"
#include "package/ResHeader.h"
#include "platform/Bitmap32.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace jigsaws {

// A file that is not a whole game of a picture this player can resume. what()
// is the message the user is shown; it names the file and the reason.
class EInvalidPictureGame : public std::runtime_error {
public:
    EInvalidPictureGame(const std::string& fileName, const std::string& reason);
};

// Why the picture cannot be cut into `grid` with no piece narrower than
// MinPieceSide; empty when it can.
std::string PictureTooSmallReason(int width, int height, TGridSize grid);

// A picture too small or too thin to play. what() names the file and says
// why.
class EUnplayablePicture : public std::runtime_error {
public:
    EUnplayablePicture(const std::string& fileName, const std::string& reason);
};

// A new game may be played at any challenge, so the finest grid decides.
// Throws EUnplayablePicture.
void CheckNewGamePicture(const TBitmap32& picture, const std::string& fileName);

// A game of a picture of the player's own, with the picture it is cut from, so
// that it resumes when the picture file has gone or changed.
struct TPictureGame {
    TBitmap32 Picture;
    // The picture's file name without its folder, UTF-8, up to 255 bytes.
    std::string PictureName;
    TSavedGame Game;
};

// The file: a package without a player whose records are the saved game
// (first, so the file begins with a marker followed by the saved game's
// magic), for a game of a grid of the player's own choice the grid
// (PieceGridRecord), and the picture, stored losslessly as a deflated BMP so
// that the pieces are cut from exactly the pixels they were dealt on. A name
// longer than 255 characters is cut.
std::vector<std::uint8_t> WritePictureGame(const TBitmap32& picture, const std::string& pictureName,
                                           const TSavedGame& game);
// The same with the picture's record encoded once (EncodePictureRecord), for
// the many games saved of one picture.
std::vector<std::uint8_t> EncodePictureRecord(const TBitmap32& picture);
std::vector<std::uint8_t> WritePictureGame(std::span<const std::uint8_t> pictureRecord,
                                           const std::string& pictureName, const TSavedGame& game);

// A picture's record, encoded when first asked for by whichever thread asks
// first while any other waits, and kept: the automatic save and the saves by
// hand of one game share it, as a photo of 24 megapixels takes seconds to
// deflate and a game a moment. The picture must outlive it.
class TPictureRecord {
public:
    explicit TPictureRecord(const TBitmap32& picture) : FPicture(picture) {}
    const std::vector<std::uint8_t>& Bytes() const;

private:
    const TBitmap32& FPicture;
    mutable std::once_flag FEncoded;
    mutable std::vector<std::uint8_t> FBytes;
};

// The grid record: "GRID", a 16-bit version (1), then the columns and the
// rows as 32-bit numbers, little-endian.
std::vector<std::uint8_t> WritePieceGrid(TGridSize grid);
// Throws std::invalid_argument with the reason for anything but the record
// of a playable grid (IsPlayableGrid).
TGridSize ReadPieceGrid(std::span<const std::uint8_t> bytes);

// Reads and checks the whole file: a package that fills the file from its
// leading marker to its closing one with exactly one saved game, at most one
// grid and one picture, each whole and valid, the picture large enough for
// the game's grid (PictureTooSmallReason). Throws EFileError when the file cannot be
// read and EInvalidPictureGame for anything else; nothing is returned from a
// file that is refused.
TPictureGame ReadPictureGame(const std::filesystem::path& file);
// The same checks but for the picture's pixels, which are not decoded (a
// photo of 24 megapixels takes most of a second): the game of a file whose
// picture is in memory already, as the automatic save of a picture's own game
// is, named by that picture's pixels.
TSavedGame ReadPictureGameWithoutPicture(const std::filesystem::path& file);

} // namespace jigsaws

#pragma once

#include <QSize>
#include <QString>

#include <stdexcept>

#include "platform/Bitmap32.h"

namespace jigsaws {

// What a file given to the player holds, told by its bytes; a file named as a
// game saved with its picture is held to be one, so that a damaged game is
// refused instead of played as something else.
enum class EPlayerFileKind {
    // A puzzle package: written alone by the pack tool, or behind a packed
    // executable (which is read, never run).
    Puzzle,
    // A game of a picture, saved with its picture.
    PictureGame,
    // A picture in any format this machine's Qt reads.
    Picture,
};

// A file the player cannot open. what() names the file and says why.
class EPlayerFileError : public std::runtime_error {
public:
    EPlayerFileError(const QString& file, const QString& reason);
};

// Throws EPlayerFileError for a file that is missing, a folder, unreadable,
// empty, or of no kind the player opens.
EPlayerFileKind ClassifyPlayerFile(const QString& file);

// The picture in the file, turned upright as its camera meant it and scaled
// down, keeping its proportions, to fit `room` where it is larger. Fully
// opaque. Throws EPlayerFileError when it cannot be read or decoded.
TBitmap32 LoadPictureFile(const QString& file, QSize room);

} // namespace jigsaws

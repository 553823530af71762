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

// The most pixels a picture of the user's own keeps: a photo keeps its own
// detail up to this, a larger one is scaled down to it.
qint64 OwnPictureMaxPixels();

// The picture in the file, turned upright as its camera meant it and scaled
// down, keeping its proportions, to fit `room` (when valid) and to hold at
// most maxPixels pixels (when above 0) where it is larger. Fully opaque.
// storedSize, when given, gets the picture's own size, turned upright.
// Throws EPlayerFileError when it cannot be read or decoded.
TBitmap32 LoadPictureFile(const QString& file, QSize room, qint64 maxPixels = 0,
                          QSize* storedSize = nullptr);

} // namespace jigsaws

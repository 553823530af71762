#pragma once

#include "model/SavedGame.h"

#include <QString>

class QLockFile;
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace jigsaws {

class TBitmap32;
class TPictureRecord;

// What the automatic save gives back: the game and its playing time.
struct TAutoSavedGame {
    TSavedGame Game;
    std::int64_t PlayingTimeMs = 0;
};

// The automatic save of one puzzle, in the per-user data folder, apart from
// any file the player saves: the game as a saved-game file of its own and,
// beside it, a small record of what that format has no room for (the playing
// time). Each file is replaced atomically, so a crash or power cut midway
// leaves the previous one whole.
class TAutoSave {
public:
    // folder: where the automatic saves of all puzzles live; key: the puzzle's.
    TAutoSave(const std::filesystem::path& folder, const QString& key);
    // A game of the user's own picture keeps the picture with it, as a game
    // saved with its picture does, so that it can be resumed when the picture
    // file has gone. The picture must outlive this object.
    TAutoSave(const std::filesystem::path& folder, const QString& key, const TBitmap32& picture,
              std::string pictureName);
    // The same with the picture's record shared with the game's saves by hand.
    TAutoSave(const std::filesystem::path& folder, const QString& key,
              std::shared_ptr<const TPictureRecord> picture, std::string pictureName);
    ~TAutoSave();

    // The automatic save of a picture game written last in the folder, if any.
    static std::optional<std::filesystem::path> NewestPictureGame(const std::filesystem::path& folder);

    // The per-user data folder's "autosave" folder.
    static std::filesystem::path DefaultFolder();
    // Names a puzzle by its picture, so that two puzzles never share a save.
    static QString KeyOf(const TBitmap32& picture);

    const std::filesystem::path& GameFile() const { return FGameFile; }
    bool Exists() const;
    // Writes regular files of the folder only: a link or anything else found
    // under one of the save's names is moved aside with a warning, never
    // followed. Throws EFileError when the folder or a file cannot be written.
    void Write(const TSavedGame& game, std::int64_t playingTimeMs) const;
    // Throws EFileError, or EInvalidSavedGame (EInvalidPictureGame for a
    // picture game) for a damaged save; a missing or damaged time record
    // gives a time of zero. A picture game's own picture is not decoded: it
    // is the one in memory, which names the save.
    TAutoSavedGame Read() const;
    // Moves a damaged save out of the way, keeping it for a look; its new path.
    std::filesystem::path SetAside() const;
    // Nothing left to resume. Throws EFileError.
    void Remove() const;

    // Takes the lock beside the save that says one player keeps it, held
    // until this object goes. False when another running player holds it; a
    // lock left by a player that has died is taken over. A lock that cannot
    // be made at all (an unwritable folder) does not stop the save: its own
    // writing then fails and says why.
    bool Claim();

private:
    std::filesystem::path FFolder;
    std::filesystem::path FGameFile;
    std::filesystem::path FTimeFile;
    // Set for a game of the player's own picture.
    std::shared_ptr<const TPictureRecord> FPicture;
    std::string FPictureName;
    std::unique_ptr<QLockFile> FLock;
};

} // namespace jigsaws

#pragma once

#include "app/PictureGameFile.h"
#include "model/ModelTypes.h"
#include "model/SavedGame.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace jigsaws {

class TAutoSave;
class TBitmap32;

// Where a game begins from. A new deal of the picture:
struct TDealGame {
    TDealGame(TDifficulty difficulty = dfEasy, TGridSize grid = {}) : Difficulty(difficulty), Grid(grid) {}
    TDifficulty Difficulty = dfEasy;
    // A grid of the player's own choice, dealt like the easiest challenge;
    // 0 x 0 for the challenge's grid.
    TGridSize Grid;
};
// a game the player saved, read from its file, its box windows closed:
struct TLoadGame {
    std::filesystem::path File;
};
// or a game in memory, boxes and windows as it holds them.
struct TRestoreGame {
    TSavedGame Game;
    // Set when the automatic save holds this very game: its playing time.
    std::optional<std::int64_t> AutoSavedTimeMs;
};

struct TGameStart {
    std::variant<TDealGame, TLoadGame, TRestoreGame> Source;
    // Whether the automatic save's last game is offered once this one stands.
    bool OfferResume = false;
};

// What a game is played from: a published puzzle, whose picture comes with
// the package, or a picture of the player's own. It supplies what differs
// between the two; the keeping of the game is the same for both.
class TGameDocument {
public:
    virtual ~TGameDocument() = default;

    virtual bool OwnPicture() const = 0;
    // What the open and save dialogs show, and the extension a name typed
    // without one gets.
    virtual QString FileFilter() const = 0;
    virtual QString DefaultSuffix() const = 0;
    // The name the save dialog proposes, without its extension; empty when
    // the game has none to offer.
    virtual QString SuggestedName() const = 0;
    // Saves the game where the player chose. Throws EFileError.
    virtual void Write(const std::filesystem::path& file, const TSavedGame& game) const = 0;
    // Where the automatic save of this puzzle lives, under the folder of them
    // all.
    virtual std::unique_ptr<TAutoSave> MakeAutoSave(const std::filesystem::path& folder) const = 0;
    // The game the document opens with.
    virtual TGameStart FirstGame() const = 0;
};

// The package's puzzle. The picture must outlive the document; pictureKey
// names its automatic save when the package gives one, else the picture's
// pixels do.
std::unique_ptr<TGameDocument> PublishedPuzzle(const TBitmap32& picture, std::string pictureKey);

// A picture of the player's own, saved with its game. `game` is one to resume
// at once (a game saved with its picture), autoSavedTimeMs its playing time
// when the automatic save holds it; otherwise the first game is dealt on
// `grid` (0 x 0: the easiest challenge's). The picture must outlive the
// document.
std::unique_ptr<TGameDocument> OwnPictureGame(const TBitmap32& picture, std::string pictureName,
                                              std::optional<TSavedGame> game = std::nullopt,
                                              std::optional<std::int64_t> autoSavedTimeMs = {},
                                              TGridSize grid = {});

// The game of the player's own picture that the automatic save in the folder
// wrote last, to go on with in the same automatic save.
struct TLastPictureGame {
    TPictureGame Game;
    std::int64_t PlayingTimeMs = 0;
};
// Throws std::runtime_error when there is none and EFileError when it cannot
// be read. A damaged one throws EInvalidPictureGame and is set aside, kept for
// a look and not offered again, where it can be moved.
TLastPictureGame ReadLastPictureGame(const std::filesystem::path& folder);

} // namespace jigsaws

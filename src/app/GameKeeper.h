#pragma once

#include "app/AutoSave.h"
#include "app/GameDocument.h"
#include "app/PlayClock.h"
#include "app/UndoHistory.h"
#include "model/GameRules.h"
#include "model/SavedGame.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <variant>

class QTimer;

namespace jigsaws {

class TAutoSave;
class TBitmap32;
class TG32_CustomPuzzle;

// An automatic save that could not be read; it has been set aside.
struct TDamagedAutoSave {
    // Why it cannot be resumed.
    QString Reason;
    // Where it went, or why it could not be moved.
    QString SetAsideAs;
};
// The puzzle is being played in another window, which keeps its automatic
// save; this one never writes it.
struct TGameOpenElsewhere {
    // The game as that window saved it last, when there is one to look at.
    std::optional<TAutoSavedGame> Saved;
};
// What the automatic save offers at the start of a document: nothing, a
// game to resume, a damaged save, or a save another window keeps.
using TResumeOffer =
    std::variant<std::monostate, TAutoSavedGame, TDamagedAutoSave, TGameOpenElsewhere>;

// What becomes of the running game when the player begins another in its
// place, as they answered: the automatic save keeps it, or it is thrown away
// (DiscardGame). Done once the new game stands, so that a deal the player
// stops leaves the running game and its automatic save as they were.
enum class ELeftGame { Kept, Discarded };

// Keeps the player's game on the board: begins it, follows its moves, takes
// them back, notices its completion, keeps it in the automatic save, counts
// its progress and playing time, and knows whether it holds work that no
// file keeps. It asks the player nothing; the window asks and tells.
class TGameKeeper : public QObject {
    Q_OBJECT

public:
    // How long a change may wait for the automatic save by default.
    static constexpr std::chrono::milliseconds DefaultAutoSaveInterval{60 * 1000};

    // The picture is the one every document's game is cut from; the board
    // and the picture must outlive the keeper.
    TGameKeeper(TG32_CustomPuzzle& board, TBitmap32& picture,
                const std::filesystem::path& autoSaveFolder, QObject* parent = nullptr);
    ~TGameKeeper() override;

    // What the games are played from from now on, nullptr before the first.
    // The game on the board is no longer kept; the next Begin replaces it.
    void SetDocument(std::unique_ptr<TGameDocument> document);
    // The same with the document's picture, whose pixels the keeper's
    // picture takes once no automatic save reads it.
    void SetDocument(std::unique_ptr<TGameDocument> document, TBitmap32&& picture);
    const TGameDocument* Document() const { return FDocument.get(); }
    // The one way a game begins: Play, Open, Resume and a document's first
    // game all come here. A file that cannot be read throws and leaves the
    // game as it was. A deal the player stopped (the board's OnDealProgress)
    // leaves the game before as it was and returns false. `left`: what
    // becomes of the running game, once the new one stands.
    bool Begin(const TGameStart& start, std::optional<ELeftGame> left = std::nullopt);
    // Plays the document, of the given picture, from now on, beginning with
    // its first game. Its first deal is dealt from `picture` where it lies,
    // and can be stopped when a game stands on the board: while it is dealt
    // the running document goes on, its picture, game, steps, clock and
    // automatic save untouched, and a deal stopped leaves them all as they
    // were and returns false. Once the new game stands, the running game goes
    // as `left` says and the keeper's picture takes the new one's pixels.
    bool Open(std::unique_ptr<TGameDocument> document, TBitmap32&& picture, ELeftGame left);

    // A move of the player has ended: it becomes a step to undo, the progress
    // shows it, and the automatic save follows within the interval.
    void Moved();
    void Undo();
    void Redo();
    bool CanUndo() const { return FHistory.CanUndo(); }
    bool CanRedo() const { return FHistory.CanRedo(); }

    // Whether the game holds work of the player that no file keeps: changed
    // since it was dealt, loaded or saved, and not complete.
    bool GameChanged() const;
    // Saves the game with the document's writer; it is then kept.
    void Save(const std::filesystem::path& file);

    // Writes the automatic save when the game is in progress and the save
    // does not hold it yet; force writes it even so (the time moves on). A
    // failure is reported once and stops nothing. The game is taken here and
    // written on a thread of its own: a game of a large picture of one's own
    // takes its picture along, whose packing would hold up play. A forced
    // save (the program ends) is written before this returns.
    void AutoSaveNow(bool force = false);
    // Waits for an automatic save under way to be written. Anything that
    // changes the document's picture, or lets go of the save, waits first.
    void FinishAutoSave();
    const TAutoSave* AutoSave() const { return FAutoSave.get(); }
    // The player threw the game away: the automatic save no longer holds it,
    // so the next start offers nothing of it, and it is written again only
    // once the player moves on.
    void DiscardGame();
    // Whether another window plays this document's puzzle and keeps its
    // automatic save: then this keeper never writes nor removes it.
    bool AutoSaveKeptElsewhere() const { return FAutoSave != nullptr && !FHoldsAutoSave; }
    // Changes wait at most this long for the automatic save.
    void SetAutoSaveInterval(std::chrono::milliseconds interval);
    // The automatic save's game for the running document. A finished game is
    // removed and a damaged one set aside; neither is offered.
    TResumeOffer ResumeOffer();

    TGameProgress Progress() const;
    // The progress and the playing time as the bar shows them.
    QString ProgressLine() const;
    const TPlayClock& Clock() const { return FClock; }
    // The player is at the game (its window active and not minimised): the
    // clock runs while a game is being played.
    void SetPlayerPresent(bool present);
    // Whether the shown time is due to be brought up to date.
    bool ClockTicking() const;

signals:
    // A game has begun on the board.
    void GameBegun();
    // The game has just been completed.
    void Completed();
    void ProgressChanged();
    void UndoChanged();
    // The automatic save cannot be written; said once per keeper.
    void AutoSaveFailed(const QString& reason);

private:
    // Deals the game on the picture in place of the running one, which goes
    // as `left` says once the deal stands; false when the player stopped it.
    bool Deal(const TDealGame& deal, const TBitmap32& picture, std::optional<ELeftGame> left);
    // The running game goes: `game` (it, as it was) to the automatic save, or
    // the save forgets it.
    void Leave(ELeftGame left, std::optional<TSavedGame> game);
    // The game now on the board has begun; autoSavedTimeMs when the automatic
    // save holds it.
    void Started(std::optional<std::int64_t> autoSavedTimeMs);
    // The automatic save can be written for the game on the board.
    bool KeepsAutoSave() const;
    void WriteAutoSave(TSavedGame game, bool force);
    void PutBack(const std::optional<TBoardSnapshot>& snapshot);
    // The board has joined the last pieces.
    void Complete();
    void ScheduleAutoSave();
    void ForgetAutoSave();
    TGameOpenElsewhere GameOpenElsewhere() const;
    // Takes the outcome of the automatic save written last, once written.
    void CheckAutoSaveWritten();
    void UpdateClock();

    TG32_CustomPuzzle& FBoard;
    TBitmap32& FPicture;
    std::filesystem::path FAutoSaveFolder;
    std::unique_ptr<TGameDocument> FDocument;
    std::unique_ptr<TAutoSave> FAutoSave;
    // The board was dealt since the document's picture came: a game in memory
    // can be put on it at once.
    bool FPictureDealt = false;
    bool FBegun = false;
    bool FBoxWindowsArranged = false;
    bool FCompleted = false;
    bool FPlayerPresent = false;
    // A deal is under way: the board holds a game half made, which is
    // neither saved nor timed.
    bool FDealing = false;

    TUndoHistory FHistory;
    TPlayClock FClock;
    // The game as last dealt, loaded or saved: what GameChanged compares with.
    TSavedGame FKeptGame;
    // The game as begun, while it is not worth an automatic save: nobody has
    // touched it, and the automatic save does not hold it.
    std::optional<TSavedGame> FUntouchedGame;
    // What the automatic save holds, when it holds the running game.
    std::optional<TSavedGame> FAutoSavedGame;
    std::chrono::milliseconds FAutoSaveInterval = DefaultAutoSaveInterval;
    QElapsedTimer FSinceAutoSave;
    QTimer* FAutoSaveTimer;
    // The automatic save being written, and the game it writes.
    std::future<void> FAutoSaveWriting;
    std::optional<TSavedGame> FAutoSaveWritingGame;
    // Looks now and then whether that write is done.
    QTimer* FAutoSaveWritten;
    QTimer* FClockTick;
    bool FAutoSaveFailed = false;
    bool FHoldsAutoSave = false;
};

} // namespace jigsaws

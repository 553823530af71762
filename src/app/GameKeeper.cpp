#include "app/GameKeeper.h"

#include "app/AutoSave.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/FileError.h"
#include "qtglue/FilePaths.h"

#include <QTimer>
#include <algorithm>

namespace jigsaws {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TGameKeeper::TGameKeeper(TG32_CustomPuzzle& board, TBitmap32& picture,
                         const std::filesystem::path& autoSaveFolder, QObject* parent)
    : QObject(parent), FBoard(board), FPicture(picture), FAutoSaveFolder(autoSaveFolder),
      FAutoSaveTimer(new QTimer(this)), FAutoSaveWritten(new QTimer(this)),
      FClockTick(new QTimer(this)) {
    FAutoSaveTimer->setSingleShot(true);
    FAutoSaveWritten->setInterval(50);
    connect(FAutoSaveWritten, &QTimer::timeout, this, [this] { CheckAutoSaveWritten(); });
    connect(FAutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveNow(); });
    // The bar shows whole minutes, so the clock wakes the program once a
    // minute while it runs and not at all while it stands.
    FClockTick->setSingleShot(true);
    FClockTick->setTimerType(Qt::PreciseTimer);
    connect(FClockTick, &QTimer::timeout, this, [this] {
        emit ProgressChanged();
        UpdateClock();
    });
    connect(&FBoard, &TG32_CustomPuzzle::MoveFinished, this, &TGameKeeper::Moved);
    FBoard.OnCompleted = [this] { Complete(); };
}

TGameKeeper::~TGameKeeper() {
    FBoard.OnCompleted = nullptr;
    // Nothing is lost at the end: a save under way is written whole.
    FinishAutoSave();
}

// The game on the board is not the new document's: until the next Begin it
// is neither kept nor saved automatically, and its clock stands.
void TGameKeeper::SetDocument(std::unique_ptr<TGameDocument> document) {
    FAutoSaveTimer->stop();
    FinishAutoSave();
    FBegun = false;
    UpdateClock();
    FDocument = std::move(document);
    // The lock goes first: the same puzzle opened again here is still ours.
    FAutoSave.reset();
    FAutoSave = FDocument->MakeAutoSave(FAutoSaveFolder);
    FHoldsAutoSave = FAutoSave->Claim();
    FPictureDealt = false;
}

void TGameKeeper::SetDocument(std::unique_ptr<TGameDocument> document, TBitmap32&& picture) {
    // The automatic save under way may be packing the picture.
    FinishAutoSave();
    FPicture.TakePixels(std::move(picture));
    SetDocument(std::move(document));
}

bool TGameKeeper::Begin(const TGameStart& start, std::optional<ELeftGame> left) {
    if (const auto* deal = std::get_if<TDealGame>(&start.Source)) {
        if (!Deal(*deal, FPicture, left))
            return false;
        Started(std::nullopt);
        return true;
    }
    // A file or a game in memory cannot be stopped: the running game goes
    // first.
    if (left)
        Leave(*left, CaptureSavedGame(FBoard.Puzzle()));
    std::optional<std::int64_t> autoSavedTimeMs;
    if (const auto* load = std::get_if<TLoadGame>(&start.Source)) {
        FBoard.LoadFromFile(load->File, &FPicture);
    } else {
        const TRestoreGame& restore = std::get<TRestoreGame>(start.Source);
        // A new picture needs a game dealt on it first; the restored game
        // then replaces that one.
        if (!FPictureDealt)
            FBoard.NewPuzzle(restore.Game.Difficulty, &FPicture);
        FBoard.RestoreGame(restore.Game);
        autoSavedTimeMs = restore.AutoSavedTimeMs;
    }
    Started(autoSavedTimeMs);
    return true;
}

bool TGameKeeper::Open(std::unique_ptr<TGameDocument> document, TBitmap32&& picture, ELeftGame left) {
    const TGameStart first = document->FirstGame();
    const auto* deal = std::get_if<TDealGame>(&first.Source);
    if (deal == nullptr) {
        Leave(left, CaptureSavedGame(FBoard.Puzzle()));
        SetDocument(std::move(document), std::move(picture));
        return Begin(first);
    }
    if (!Deal(*deal, picture, left))
        return false;
    // The board's game is cut from the pixels it was dealt from, wherever
    // they are kept.
    SetDocument(std::move(document), std::move(picture));
    FBoard.PictureMoved(FPicture);
    FPictureDealt = true;
    Started(std::nullopt);
    return true;
}

bool TGameKeeper::Deal(const TDealGame& deal, const TBitmap32& picture, std::optional<ELeftGame> left) {
    // A deal may be stopped while the window shows how far it has come; the
    // game before then goes on, its automatic save still due. It can be put
    // back when a game of a picture still there stands on the board.
    const bool autoSaveDue = FAutoSaveTimer->isActive();
    const bool mayStop = FPictureDealt && FBegun;
    // What the automatic save is to keep of the game before, taken while it
    // is on the board.
    std::optional<TSavedGame> before;
    if (left == ELeftGame::Kept && KeepsAutoSave())
        before = CaptureSavedGame(FBoard.Puzzle());
    // Not while the deal is half made.
    FAutoSaveTimer->stop();
    FDealing = true;
    UpdateClock();
    const bool dealt = deal.Grid.Cols > 0 ? FBoard.NewPuzzle(deal.Grid, &picture, mayStop)
                                          : FBoard.NewPuzzle(deal.Difficulty, &picture, mayStop);
    FDealing = false;
    if (!dealt) {
        UpdateClock();
        if (autoSaveDue)
            ScheduleAutoSave();
        return false;
    }
    if (left)
        Leave(*left, std::move(before));
    // The box windows find their places with the first game.
    if (!FBoxWindowsArranged)
        FBoard.ArrangeBoxWindows();
    FBoxWindowsArranged = true;
    return true;
}

void TGameKeeper::Leave(ELeftGame left, std::optional<TSavedGame> game) {
    if (!FBegun)
        return;
    if (left == ELeftGame::Discarded)
        ForgetAutoSave();
    else if (game && KeepsAutoSave())
        WriteAutoSave(std::move(*game), false);
}

void TGameKeeper::Started(std::optional<std::int64_t> autoSavedTimeMs) {
    FPictureDealt = true;
    FBegun = true;
    FCompleted = IsCompleted(FBoard.Puzzle());
    FKeptGame = CaptureSavedGame(FBoard.Puzzle());
    FAutoSaveTimer->stop();
    if (autoSavedTimeMs) {
        // The save holds this very game: it stays until the player moves on.
        FUntouchedGame.reset();
        FAutoSavedGame = FKeptGame;
    } else {
        FUntouchedGame = FKeptGame;
        FAutoSavedGame.reset();
    }
    FHistory.Reset(FBoard.TakeSnapshot());
    FClock.Reset(autoSavedTimeMs.value_or(0));
    emit GameBegun();
    UpdateClock();
    emit UndoChanged();
    emit ProgressChanged();
}

void TGameKeeper::Moved() {
    if (!FBegun)
        return;
    // A finished game and carried pieces make no step.
    if (FCompleted || FBoard.Puzzle().Carried().Count() > 0) {
        emit ProgressChanged();
        return;
    }
    if (FHistory.Record(FBoard.TakeSnapshot()))
        ScheduleAutoSave();
    emit UndoChanged();
    emit ProgressChanged();
}

void TGameKeeper::Undo() {
    PutBack(FHistory.Undo());
}

void TGameKeeper::Redo() {
    PutBack(FHistory.Redo());
}

void TGameKeeper::PutBack(const std::optional<TBoardSnapshot>& snapshot) {
    if (snapshot)
        FBoard.RestoreSnapshot(*snapshot);
    emit UndoChanged();
    emit ProgressChanged();
    ScheduleAutoSave();
}

// The history ends, the clock stops and the finished game is not offered
// again.
void TGameKeeper::Complete() {
    FCompleted = true;
    UpdateClock();
    FHistory.Reset(FBoard.TakeSnapshot());
    emit UndoChanged();
    emit ProgressChanged();
    ForgetAutoSave();
    emit Completed();
}

bool TGameKeeper::GameChanged() const {
    return FBegun && !FCompleted &&
           !SameGameContent(CaptureSavedGame(FBoard.Puzzle()), FKeptGame);
}

void TGameKeeper::Save(const std::filesystem::path& file) {
    const TSavedGame game = CaptureSavedGame(FBoard.Puzzle());
    FDocument->Write(file, game);
    FKeptGame = game;
}

// --- automatic save --------------------------------------------------------------

// A change already waiting waits by the new interval.
void TGameKeeper::SetAutoSaveInterval(std::chrono::milliseconds interval) {
    FAutoSaveInterval = interval;
    if (FAutoSaveTimer->isActive()) {
        FAutoSaveTimer->stop();
        ScheduleAutoSave();
    }
}

// Changes wait until the interval has passed since the last write; a game the
// save does not hold yet goes at once.
void TGameKeeper::ScheduleAutoSave() {
    if (FAutoSave == nullptr || FAutoSaveTimer->isActive())
        return;
    const qint64 interval = FAutoSaveInterval.count();
    const qint64 waited = FSinceAutoSave.isValid() ? FSinceAutoSave.elapsed() : interval;
    // A save still being written counts as made: the interval runs from it.
    const bool saved = FAutoSavedGame || FAutoSaveWriting.valid();
    const qint64 wait = saved ? std::max<qint64>(0, interval - waited) : 0;
    FAutoSaveTimer->start(static_cast<int>(wait));
}

bool TGameKeeper::KeepsAutoSave() const {
    return FAutoSave != nullptr && FHoldsAutoSave && FBegun && !FCompleted;
}

// A deal under way has a game half made on the board: the save keeps the
// game before as it last wrote it.
void TGameKeeper::AutoSaveNow(bool force) {
    if (KeepsAutoSave() && !FDealing)
        WriteAutoSave(CaptureSavedGame(FBoard.Puzzle()), force);
}

void TGameKeeper::WriteAutoSave(TSavedGame game, bool force) {
    // One write at a time, in order: what the last one holds is known first.
    FinishAutoSave();
    // A game nobody has touched yet is not worth keeping over the last one.
    if (FUntouchedGame && SameGameContent(game, *FUntouchedGame))
        return;
    if (!force && FAutoSavedGame && SameGameContent(game, *FAutoSavedGame))
        return;
    FSinceAutoSave.start();
    // The save and its picture stay as they are until FinishAutoSave.
    FAutoSaveWriting = std::async(std::launch::async, [save = FAutoSave.get(), game,
                                                       time = FClock.ElapsedMs()] {
        save->Write(game, time);
    });
    FAutoSaveWritingGame = std::move(game);
    if (force)
        FinishAutoSave();
    else
        FAutoSaveWritten->start();
}

void TGameKeeper::CheckAutoSaveWritten() {
    if (!FAutoSaveWriting.valid() ||
        FAutoSaveWriting.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        FinishAutoSave();
}

void TGameKeeper::FinishAutoSave() {
    FAutoSaveWritten->stop();
    if (!FAutoSaveWriting.valid())
        return;
    std::optional<TSavedGame> game = std::move(FAutoSaveWritingGame);
    FAutoSaveWritingGame.reset();
    try {
        FAutoSaveWriting.get();
    } catch (const EFileError& error) {
        // The player can go on, and can still save by hand.
        if (!FAutoSaveFailed) {
            FAutoSaveFailed = true;
            emit AutoSaveFailed(QString::fromLocal8Bit(error.what()));
        }
        return;
    }
    FAutoSavedGame = std::move(game);
}

void TGameKeeper::DiscardGame() {
    if (!FBegun)
        return;
    FUntouchedGame = CaptureSavedGame(FBoard.Puzzle());
    ForgetAutoSave();
}

void TGameKeeper::ForgetAutoSave() {
    FAutoSaveTimer->stop();
    FinishAutoSave();
    FAutoSavedGame.reset();
    try {
        if (FAutoSave != nullptr && FHoldsAutoSave && FAutoSave->Exists())
            FAutoSave->Remove();
    } catch (const EFileError&) {
        // The finished game stays on offer: the player can decline it.
    }
}

TResumeOffer TGameKeeper::ResumeOffer() {
    FinishAutoSave();
    if (AutoSaveKeptElsewhere())
        return GameOpenElsewhere();
    if (FAutoSave == nullptr || !FAutoSave->Exists())
        return {};
    TAutoSavedGame saved;
    try {
        saved = FAutoSave->Read();
    } catch (const std::exception& error) {
        TDamagedAutoSave damaged{QString::fromLocal8Bit(error.what()), {}};
        try {
            damaged.SetAsideAs = QtPath(FAutoSave->SetAside());
        } catch (const EFileError& failure) {
            damaged.SetAsideAs = QString::fromLocal8Bit(failure.what());
        }
        return damaged;
    }
    if (IsCompleted(saved.Game)) {
        FAutoSave->Remove();
        return {};
    }
    return saved;
}

// The other window's save is only looked at: a damaged or finished one is
// for that window to deal with.
TGameOpenElsewhere TGameKeeper::GameOpenElsewhere() const {
    if (!FAutoSave->Exists())
        return {};
    try {
        TAutoSavedGame saved = FAutoSave->Read();
        if (!IsCompleted(saved.Game))
            return {std::move(saved)};
    } catch (const std::exception&) {
        // Nothing to look at; a new game is still there to play.
    }
    return {};
}

// --- progress and playing time ---------------------------------------------------

TGameProgress TGameKeeper::Progress() const {
    return ProgressOf(FBoard.Puzzle());
}

QString TGameKeeper::ProgressLine() const {
    return QStringLiteral("%1    %2").arg(Text(ProgressText(Progress())),
                                         Text(FormatPlayingMinutes(FClock.ElapsedMs())));
}

void TGameKeeper::SetPlayerPresent(bool present) {
    FPlayerPresent = present;
    UpdateClock();
}

void TGameKeeper::UpdateClock() {
    FClock.SetRunning(FBegun && !FCompleted && FPlayerPresent && !FDealing);
    if (!FClock.Running()) {
        FClockTick->stop();
        return;
    }
    FClockTick->start(static_cast<int>(MsToNextMinute(FClock.ElapsedMs())));
}

bool TGameKeeper::ClockTicking() const {
    return FClockTick->isActive();
}

} // namespace jigsaws

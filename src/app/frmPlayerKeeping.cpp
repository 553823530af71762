// The main window keeps the player's work: it asks before a game is thrown
// away, saves the game automatically and offers it again at the next start,
// counts progress and playing time, and takes moves back.

#include "app/AutoSave.h"
#include "app/BoxPopup.h"
#include "app/EndingMessage.h"
#include "app/GameState.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/frmPlayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/FileError.h"
#include "qtglue/FilePaths.h"
#include "startup/ErrorDisplay.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace jigsaws {

namespace {

// How long a change may wait for the automatic save.
constexpr int AutoSaveIntervalMs = 60 * 1000;

TGameProgress ProgressOfSaved(const TSavedGame& game) {
    TGameProgress progress;
    for (const TSavedContainer& container : game.Containers)
        for (const TSavedGroup& group : container.Groups) {
            const int pieces = static_cast<int>(group.Pieces.size());
            progress.Total += pieces;
            if (pieces > 1)
                progress.Joined += pieces;
        }
    return progress;
}

bool SavedGameCompleted(const TSavedGame& game) {
    int groups = 0;
    for (const TSavedContainer& container : game.Containers)
        groups += static_cast<int>(container.Groups.size());
    return groups == 1;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

bool TfrmPlayer::GameChanged() const {
    return !FCompleted && !SameGameContent(CaptureSavedGame(puzMain->Puzzle()), FKeptGame);
}

bool TfrmPlayer::MayDiscardGame() {
    if (!GameChanged())
        return true;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Save game"), QStringLiteral("Save the current game?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    TakeBackKeyboard();
    if (answer == QMessageBox::Save)
        return SaveGame();
    return answer == QMessageBox::Discard;
}

void TfrmPlayer::GameStarted(std::int64_t playingTimeMs) {
    FEndingMessage->Dismiss();
    FCompleted = IsCompleted(puzMain->Puzzle());
    FKeptGame = CaptureSavedGame(puzMain->Puzzle());
    FStartedGame = FKeptGame;
    FAutoSaveHoldsGame = false;
    FHistory.Reset(puzMain->TakeSnapshot());
    FClock.Reset(playingTimeMs);
    UpdateClock();
    UpdateUndoCommands();
    UpdateProgress();
}

void TfrmPlayer::AfterMove() {
    if (FFirstShow)
        return;
    if (IsCompleted(puzMain->Puzzle()) || puzMain->Puzzle().FCarried->Count() > 0) {
        UpdateProgress();
        return;
    }
    if (FHistory.Record(puzMain->TakeSnapshot()))
        ScheduleAutoSave();
    UpdateUndoCommands();
    UpdateProgress();
}

void TfrmPlayer::actUndoExecute() {
    PutBack(FHistory.Undo());
}

void TfrmPlayer::actRedoExecute() {
    PutBack(FHistory.Redo());
}

void TfrmPlayer::PutBack(const std::optional<TBoardSnapshot>& snapshot) {
    if (snapshot)
        puzMain->RestoreSnapshot(*snapshot);
    UpdateUndoCommands();
    UpdateProgress();
    ScheduleAutoSave();
}

void TfrmPlayer::UpdateUndoCommands() {
    alMain->actUndo->setEnabled(FHistory.CanUndo());
    alMain->actRedo->setEnabled(FHistory.CanRedo());
}

// --- automatic save --------------------------------------------------------------

// Changes wait until a minute has passed since the last write; a game the
// save does not hold yet goes at once.
void TfrmPlayer::ScheduleAutoSave() {
    if (FAutoSave == nullptr)
        return;
    if (FAutoSaveTimer == nullptr) {
        FAutoSaveTimer = new QTimer(this);
        FAutoSaveTimer->setSingleShot(true);
        connect(FAutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveNow(); });
    }
    if (FAutoSaveTimer->isActive())
        return;
    const qint64 waited = FSinceAutoSave.isValid() ? FSinceAutoSave.elapsed() : AutoSaveIntervalMs;
    const qint64 wait = FAutoSaveHoldsGame ? qMax<qint64>(0, AutoSaveIntervalMs - waited) : 0;
    FAutoSaveTimer->start(static_cast<int>(wait));
}

void TfrmPlayer::AutoSaveNow(bool force) {
    if (FAutoSave == nullptr || FCompleted)
        return;
    const TSavedGame game = CaptureSavedGame(puzMain->Puzzle());
    // A game nobody has touched yet is not worth keeping over the last one.
    if (SameGameContent(game, FStartedGame))
        return;
    if (!force && FAutoSaveHoldsGame && SameGameContent(game, FAutoSavedGame))
        return;
    FSinceAutoSave.start();
    try {
        FAutoSave->Write(game, FClock.ElapsedMs());
    } catch (const EFileError& error) {
        // The player can go on, and can still save by hand: say so once.
        if (!FAutoSaveFailureShown) {
            FAutoSaveFailureShown = true;
            QMessageBox::warning(this, QStringLiteral("Automatic save"),
                                 QStringLiteral("The game cannot be saved automatically (%1).\n\n"
                                                "Use File > Save to keep it.")
                                     .arg(QString::fromLocal8Bit(error.what())));
            TakeBackKeyboard();
        }
        return;
    }
    FAutoSavedGame = game;
    FAutoSaveHoldsGame = true;
}

void TfrmPlayer::ForgetAutoSave() {
    if (FAutoSaveTimer != nullptr)
        FAutoSaveTimer->stop();
    FAutoSaveHoldsGame = false;
    try {
        if (FAutoSave != nullptr && FAutoSave->Exists())
            FAutoSave->Remove();
    } catch (const EFileError&) {
        // The finished game stays on offer: the player can decline it.
    }
}

// A damaged save is set aside and the dealt game goes on; a finished one is
// not offered.
void TfrmPlayer::OfferResume() {
    if (FAutoSave == nullptr || !FAutoSave->Exists())
        return;
    TAutoSavedGame saved;
    try {
        saved = FAutoSave->Read();
    } catch (const std::exception& error) {
        QString aside;
        try {
            aside = QtPath(FAutoSave->SetAside());
        } catch (const EFileError& failure) {
            aside = QString::fromLocal8Bit(failure.what());
        }
        QMessageBox::warning(this, QStringLiteral("Resume game"),
                             QStringLiteral("Your last game cannot be resumed: its automatic save "
                                            "is damaged (%1).\n\nIt was set aside as %2.")
                                 .arg(QString::fromLocal8Bit(error.what()), aside));
        return;
    }
    if (SavedGameCompleted(saved.Game)) {
        FAutoSave->Remove();
        return;
    }
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Resume game"),
                    QStringLiteral("Resume your last game?\n\n%1, played for %2.")
                        .arg(Text(ProgressText(ProgressOfSaved(saved.Game))),
                             Text(FormatPlayingTime(saved.PlayingTimeMs))),
                    QMessageBox::NoButton, this);
    QPushButton* resume =
        ask.addButton(QStringLiteral("&Resume your last game"), QMessageBox::AcceptRole);
    ask.addButton(QStringLiteral("&New game"), QMessageBox::RejectRole);
    ask.setDefaultButton(resume);
    ask.exec();
    if (ask.clickedButton() != resume)
        return;
    puzMain->RestoreGame(saved.Game);
    AfterGameChange();
    GameStarted(saved.PlayingTimeMs);
    // The save holds this very game: it stays until the player moves on.
    FStartedGame = {};
    FAutoSavedGame = FKeptGame;
    FAutoSaveHoldsGame = true;
}

// --- progress and playing time ---------------------------------------------------

// The bar shows whole minutes, so the clock wakes the window once a minute
// while it runs and not at all while it stands.
void TfrmPlayer::UpdateClock() {
    FClock.SetRunning(!FFirstShow && !FCompleted && isActiveWindow() && !isMinimized());
    if (!FClock.Running()) {
        if (FClockTick != nullptr)
            FClockTick->stop();
        return;
    }
    if (FClockTick == nullptr) {
        FClockTick = new QTimer(this);
        FClockTick->setSingleShot(true);
        FClockTick->setTimerType(Qt::PreciseTimer);
        connect(FClockTick, &QTimer::timeout, this, [this] {
            UpdateProgress();
            UpdateClock();
        });
    }
    FClockTick->start(static_cast<int>(MsToNextMinute(FClock.ElapsedMs())));
}

bool TfrmPlayer::ClockTicking() const {
    return FClockTick != nullptr && FClockTick->isActive();
}

void TfrmPlayer::UpdateProgress() {
    const TGameProgress progress = ProgressOf(puzMain->Puzzle());
    bmMain->lblProgress->setText(QStringLiteral("%1    %2").arg(
        Text(ProgressText(progress)), Text(FormatPlayingMinutes(FClock.ElapsedMs()))));
}

void TfrmPlayer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        UpdateClock();
}

bool TfrmPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == puzMain && event->type() == QEvent::MouseButtonRelease)
        // After the board has handled the release.
        QMetaObject::invokeMethod(
            this, [this] { RunCommand([this] { AfterMove(); }); }, Qt::QueuedConnection);
    if (watched == puzMain && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = puzMain->ToolTipAt(help->pos().x(), help->pos().y());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, puzMain);
        return true;
    }
    if (pmSortingBoxes != nullptr && watched == pmSortingBoxes->edtBoxCaption &&
        event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        RunCommand([this] { miSetBoxCaptionCancel(); });
    return QWidget::eventFilter(watched, event);
}

} // namespace jigsaws

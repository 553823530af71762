// The main window's side of keeping the player's work: it asks before a game
// is thrown away, offers the last game again at the start and shows what the
// keeper tells (progress, time, the commands to take moves back).

#include "app/AutoSave.h"
#include "app/BestTimes.h"
#include "app/BoxPopup.h"
#include "app/EndingMessage.h"
#include "app/ExitSignals.h"
#include "app/GameKeeper.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/dlgPuzzleImage.h"
#include "app/frmPlayer.h"
#include "startup/PlayerFile.h"
#include "board/PuzzleBoard.h"
#include "model/GameRules.h"
#include "qtglue/FilePaths.h"
#include "startup/ErrorDisplay.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>
#include <QToolTip>

namespace jigsaws {

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A deal's cut that ends sooner is not worth a window.
constexpr int DealProgressDelayMs = 333;

} // namespace

void TfrmPlayer::BindKeeper() {
    puzMain->OnDealProgress = [this](int done, int total, bool mayStop) {
        return ShowDealProgress(done, total, mayStop);
    };
    connect(FKeeper.get(), &TGameKeeper::GameBegun, this, [this] {
        FEndingMessage->Dismiss();
        puzMain->Keyboard().ResetHints();
        AfterGameChange();
    });
    connect(FKeeper.get(), &TGameKeeper::Completed, this, [this] { GameCompleted(); });
    connect(FKeeper.get(), &TGameKeeper::ProgressChanged, this, [this] { UpdateProgress(); });
    connect(FKeeper.get(), &TGameKeeper::UndoChanged, this, [this] { UpdateUndoCommands(); });
    connect(FKeeper.get(), &TGameKeeper::AutoSaveFailed, this,
            [this](const QString& reason) { AutoSaveFailed(reason); });
}

bool TfrmPlayer::PlaysOwnPicture() const {
    return FKeeper->Document() != nullptr && FKeeper->Document()->OwnPicture();
}

bool TfrmPlayer::MayDiscardGame() {
    const std::optional<ELeftGame> left = AskLeaveGame();
    if (left == ELeftGame::Discarded)
        FKeeper->DiscardGame();
    return left.has_value();
}

// A game saved to a file is kept by the automatic save too.
std::optional<ELeftGame> TfrmPlayer::AskLeaveGame() {
    if (!FKeeper->GameChanged())
        return ELeftGame::Kept;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Save game"), QStringLiteral("Save the current game?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    TakeBackKeyboard();
    if (answer == QMessageBox::Save)
        return SaveGame() ? std::optional(ELeftGame::Kept) : std::nullopt;
    if (answer != QMessageBox::Discard)
        return std::nullopt;
    return ELeftGame::Discarded;
}

void TfrmPlayer::AnswerSystemRequests() {
    connect(new TExitSignals(this), &TExitSignals::Requested, this,
            [this] { LeaveOnSystemRequest(); });
    // The session may yet be cancelled, so the game goes on; should it end,
    // its signal follows.
    const auto save = [this](QSessionManager&) { FKeeper->AutoSaveNow(true); };
    connect(qApp, &QGuiApplication::commitDataRequest, this, save);
    connect(qApp, &QGuiApplication::saveStateRequest, this, save);
}

// Nobody may be there to answer, and a question would hold up the logout: the
// automatic save keeps the game in place of the Exit question, and the end
// pages are not shown. exit() rather than quit(): quit() would close the
// windows, which asks. It also ends any dialog's loop that is running.
void TfrmPlayer::LeaveOnSystemRequest() {
    FKeeper->AutoSaveNow(true);
    RememberPlacement();
    FSession.EndRequested = true;
    QCoreApplication::exit(0);
}

void TfrmPlayer::BeginDocument() {
    const TGameStart first = FKeeper->Document()->FirstGame();
    FKeeper->Begin(first);
    DocumentBegun(first);
}

void TfrmPlayer::DocumentBegun(const TGameStart& first) {
    SizePictureWindow();
    FFirstShow = false;
    if (first.OfferResume)
        // Once the window stands, the player may take up the last game again.
        QTimer::singleShot(0, this, [this] { RunFileCommand([this] { OfferResume(); }); });
    else if (FKeeper->AutoSaveKeptElsewhere())
        // The game asked for is shown, but the player must know it is not kept.
        QTimer::singleShot(0, this, [this] { RunFileCommand([this] { TellGameOpenElsewhere({}); }); });
}

// A damaged save has been set aside and the dealt game goes on.
void TfrmPlayer::OfferResume() {
    const TResumeOffer offer = FKeeper->ResumeOffer();
    if (const auto* damaged = std::get_if<TDamagedAutoSave>(&offer)) {
        QMessageBox::warning(this, QStringLiteral("Resume game"),
                             QStringLiteral("Your last game cannot be resumed: its automatic save "
                                            "is damaged (%1).\n\nIt was set aside as %2.")
                                 .arg(damaged->Reason, damaged->SetAsideAs));
        return;
    }
    if (const auto* elsewhere = std::get_if<TGameOpenElsewhere>(&offer)) {
        TellGameOpenElsewhere(*elsewhere);
        return;
    }
    const auto* saved = std::get_if<TAutoSavedGame>(&offer);
    if (saved == nullptr)
        return;
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Resume game"),
                    QStringLiteral("Resume your last game?\n\n%1, played for %2.")
                        .arg(Text(ProgressText(ProgressOf(saved->Game))),
                             Text(FormatPlayingTime(saved->PlayingTimeMs))),
                    QMessageBox::NoButton, this);
    QPushButton* resume =
        ask.addButton(QStringLiteral("&Resume your last game"), QMessageBox::AcceptRole);
    ask.addButton(QStringLiteral("&New game"), QMessageBox::RejectRole);
    ask.setDefaultButton(resume);
    ask.exec();
    if (ask.clickedButton() == resume)
        FKeeper->Begin({TRestoreGame{saved->Game, saved->PlayingTimeMs}});
}

// The window that opened the puzzle first keeps its automatic save; this one
// plays its own game, or shows the saved one when offered, and saves only by
// hand.
void TfrmPlayer::TellGameOpenElsewhere(const TGameOpenElsewhere& elsewhere) {
    QMessageBox ask(QMessageBox::Information, QStringLiteral("Game open in another window"),
                    QStringLiteral("This puzzle is already being played in another window, "
                                   "which keeps its game.\n\nThis window does not save "
                                   "automatically: use File > Save to keep what you do here."),
                    QMessageBox::NoButton, this);
    QPushButton* look = nullptr;
    if (elsewhere.Saved) {
        look = ask.addButton(QStringLiteral("&Look at the saved game"), QMessageBox::AcceptRole);
        ask.setDefaultButton(ask.addButton(QStringLiteral("&New game"), QMessageBox::RejectRole));
    } else {
        ask.addButton(QMessageBox::Ok);
    }
    ask.exec();
    TakeBackKeyboard();
    if (look != nullptr && ask.clickedButton() == look)
        FKeeper->Begin({TRestoreGame{elsewhere.Saved->Game, elsewhere.Saved->PlayingTimeMs}});
}

// The player can go on, and can still save by hand: the keeper says so once.
void TfrmPlayer::AutoSaveFailed(const QString& reason) {
    QMessageBox::warning(this, QStringLiteral("Automatic save"),
                         QStringLiteral("The game cannot be saved automatically (%1).\n\n"
                                        "Use File > Save to keep it.")
                             .arg(reason));
    TakeBackKeyboard();
}

// The picture goes without its closing sound and the applause plays. Nothing
// opens by itself: the next game is one click away in the bars, and a menu
// that dropped open would take the player's next key or click. A game of
// the user's own picture is measured against their best time for it.
void TfrmPlayer::GameCompleted() {
    FPuzzleImage->SetSilent(true);
    FPuzzleImage->hide();
    FPuzzleImage->SetSilent(false);
    FSounds.Play(sndApplause);
    const int pieces = FKeeper->Progress().Total;
    const std::int64_t playedMs = FKeeper->Clock().ElapsedMs();
    const QString time = Text(FormatPlayingTime(playedMs));
    // Keyboard play's neighbour hints, when the player asked for any.
    const int hintsUsed = puzMain->Keyboard().HintsUsed();
    const QString hints = hintsUsed == 0   ? QString()
                          : hintsUsed == 1 ? QStringLiteral("1 neighbour hint used")
                                           : QStringLiteral("%1 neighbour hints used").arg(hintsUsed);
    if (!PlaysOwnPicture()) {
        if (hints.isEmpty())
            FEndingMessage->Announce(pieces, time);
        else
            FEndingMessage->Announce(pieces, time, hints);
        return;
    }
    const TBestTime best =
        RecordPlayingTime(TAutoSave::KeyOf(FPuzzleImage->Picture()), pieces, playedMs);
    QString line;
    if (!best.BeforeMs)
        line = QStringLiteral("Your first time for this picture at %1 pieces.").arg(pieces);
    else if (best.NewBest)
        line = QStringLiteral("A new best time! Your best was %1.")
                   .arg(Text(FormatPlayingTime(*best.BeforeMs)));
    else
        line = QStringLiteral("Your best time for this picture at %1 pieces: %2.")
                   .arg(pieces)
                   .arg(Text(FormatPlayingTime(best.BestMs)));
    FEndingMessage->Announce(pieces, time, hints.isEmpty() ? line : line + QLatin1Char('\n') + hints);
}

void TfrmPlayer::UpdateUndoCommands() {
    alMain->actUndo->setEnabled(FKeeper->CanUndo());
    alMain->actRedo->setEnabled(FKeeper->CanRedo());
}

// While groups are carried the bar says what a right click will do; the
// progress cannot change meanwhile.
void TfrmPlayer::UpdateProgress() {
    const std::string carrying = CarryingText(CarriedPieces(puzMain->Puzzle()));
    const QString line = FKeeper->ProgressLine();
    bmMain->lblProgress->setText(!carrying.empty()      ? Text(carrying)
                                 : FPictureNote.isEmpty() ? line
                                                          : line + QStringLiteral("   ·   ") + FPictureNote);
    const TBitmap32& picture = FPuzzleImage->Picture();
    bmMain->lblProgress->setToolTip(
        FPictureNote.isEmpty() ? QString()
                               : QStringLiteral("The picture is played at %1 x %2 pixels: a picture keeps at most %3 million.")
                                     .arg(picture.Width())
                                     .arg(picture.Height())
                                     .arg(OwnPictureMaxPixels() / 1000000));
}

// The playing time runs only while the player is at the window.
void TfrmPlayer::UpdatePlayerPresence() {
    FKeeper->SetPlayerPresent(isActiveWindow() && !isMinimized());
}

void TfrmPlayer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
        UpdatePlayerPresence();
}

bool TfrmPlayer::eventFilter(QObject* watched, QEvent* event) {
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

// The window stays responsive and the dialog shows once the cut has taken a
// third of a second; it goes at the end of the deal.
bool TfrmPlayer::ShowDealProgress(int done, int total, bool mayStop) {
    if (FDealProgress == nullptr) {
        FDealProgress = std::make_unique<QProgressDialog>(
            QStringLiteral("Cutting %1 pieces…").arg(QLocale().toString(total)),
            mayStop ? QStringLiteral("Cancel") : QString(), 0, total, this);
        FDealProgress->setWindowTitle(QStringLiteral("New game"));
        FDealProgress->setWindowModality(Qt::WindowModal);
        FDealProgress->setMinimumDuration(DealProgressDelayMs);
        FDealProgress->setAutoReset(false);
        FDealProgress->setAutoClose(false);
    }
    FDealProgress->setValue(done);
    const bool stopped = FDealProgress->wasCanceled();
    if (stopped || done >= total)
        FDealProgress.reset();
    return !stopped;
}

} // namespace jigsaws

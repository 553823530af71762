#pragma once

#include "app/PlayClock.h"
#include "app/PuzzleSounds.h"
#include "app/UndoHistory.h"
#include "board/BoardTypes.h"
#include "model/ModelTypes.h"
#include "model/SavedGame.h"
#include "startup/Player.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QMenu;
class QTimer;

namespace jigsaws {

class TAutoSave;
class TBoxButtonRow;
class TBoxPopup;
class TCollectionContainer;
class TG32_Btn32;
class TG32_CustomPuzzle;
class TPlayerActions;
class TPlayerBars;
class TEndingMessage;
class TdlgPuzzleImage;

// The program's main window: the bars, the board on the table, the row of
// box buttons and the floating picture window. It turns the user's commands
// into calls on the board, keeps the box buttons in step with the boxes and
// plays the event sounds. The game itself lives in the board.
class TfrmPlayer : public QWidget, public TPuzzleRecordSink, public TPictureGameOpener {
public:
    // The event sounds go to the sink.
    explicit TfrmPlayer(TPlayerSession& session, ISoundSink& sounds = SpeakerSink());
    ~TfrmPlayer() override;

    // Kept for the first showing, which applies them.
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override;
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override;

    // The player without a puzzle of its own (frmPlayerPictures.cpp): before
    // the first showing they choose the first game; afterwards they replace
    // the running game. A file that cannot be played throws and changes
    // nothing.
    void OpenPictureFile(const QString& file) override;
    void OpenPictureGameFile(const QString& file) override;
    void OpenDemoPicture() override;
    bool CanResumeLastGame() const override;
    void ResumeLastGame() override;
    // Whether the game is of the user's own picture rather than the package's.
    bool PlaysOwnPicture() const { return FOwnPicture; }

    // The hidden box's button shows in the hidden-box game only.
    void AfterGameChange();
    void LayoutBoxButtons();
    // The table's colour, 0x00BBGGRR; also the picture window's and the
    // picture button's.
    TColor TableColor() const { return FTableColor; }
    void SetTableColor(TColor color);
    TPuzzleSounds& Sounds() { return FSounds; }

    std::unique_ptr<TPlayerActions> alMain;
    TPlayerBars* bmMain = nullptr;
    QWidget* pnlPuzzle = nullptr;
    QFrame* shpBoarderTop = nullptr;
    QFrame* shpBoarderBottom = nullptr;
    TG32_CustomPuzzle* puzMain = nullptr;
    TBoxButtonRow* imgSortingBoxes = nullptr;
    // btnSortBox1 to btnSortBox10; position = box number.
    std::vector<TG32_Btn32*> FBoxButtons;
    TG32_Btn32* btnShowPicture = nullptr;
    // The box menu, made when it is first wanted: the first frame does not
    // need it.
    TBoxPopup& SortingBoxesPopup();
    TdlgPuzzleImage* FPuzzleImage = nullptr;
    TEndingMessage* FEndingMessage = nullptr;

    // Whether the game holds work of the player that no file keeps: changed
    // since it was dealt, loaded or saved, and not complete.
    bool GameChanged() const;
    // The playing time of the running game.
    const TPlayClock& PlayClock() const { return FClock; }
    // Whether the bar's time is due to be brought up to date.
    bool ClockTicking() const;
    // Where the automatic save of this puzzle lives; set at the first showing.
    const TAutoSave* AutoSave() const { return FAutoSave.get(); }
    // A move of the player has ended: it becomes a step to undo, the progress
    // shows it, and the automatic save follows within about a minute.
    void AfterMove();

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeComponents();
    void BindActions();
    void BindBoard();
    void FormShow();
    void ApplySettings(const TResPointer& record);
    void StartGame(int difficulty);
    TCollectionContainer& Box(int box) const;
    template <class TCommand> void Command(TCommand&& command);
    void TakeBackKeyboard();
    // The saved game the user picks, or an empty name.
    QString AskSavedGameFile(QFileDialog::AcceptMode mode);
    // Saves through the save dialog; false when the user cancelled it.
    bool SaveGame();

    // Keeping the player's work (frmPlayerKeeping.cpp).
    // Asks before the game is replaced or left; false when the user cancels.
    bool MayDiscardGame();
    // A game was dealt, loaded or resumed: a fresh history, clock and
    // baselines.
    void GameStarted(std::int64_t playingTimeMs = 0);
    void OfferResume();
    // Writes the automatic save when the game is in progress and the save
    // does not hold it yet; force writes it even so (the time moves on). A
    // failure is told once and stops nothing.
    void AutoSaveNow(bool force = false);
    void ScheduleAutoSave();
    void ForgetAutoSave();
    void UpdateClock();
    void UpdateProgress();
    void UpdateUndoCommands();
    void actUndoExecute();
    void actRedoExecute();
    // Undo and redo: the board as the history had it, then the commands,
    // progress and automatic save that follow from it.
    void PutBack(const std::optional<TBoardSnapshot>& snapshot);

    // The player's own pictures (frmPlayerPictures.cpp).
    // The picture and, for a saved game, the game to play next; shown and
    // dealt at once when the window stands, else at its first showing.
    // autoSavedTimeMs: the playing time of a game the automatic save holds.
    void TakeOwnPicture(TBitmap32&& picture, const QString& name, std::optional<TSavedGame> game,
                        std::optional<std::int64_t> autoSavedTimeMs = std::nullopt);
    void EnterOwnPictureMode();
    void RunFileCommand(const std::function<void()>& command);
    void SizePictureWindow();
    // Deals or restores the game of the picture just taken, with its own
    // automatic save.
    void StartOwnPictureGame();
    // A picture or saved picture game chosen in the running game: asks before
    // the game is replaced. A file of another kind or that cannot be opened is
    // explained; the running game goes on.
    void OpenChosenFile(const QString& file);
    void actOpenPictureExecute();
    void UpdateRecentMenu();
    bool SavePictureGame(const QString& file);

    void actPlayExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actExitExecute();
    void actShowPuzzlePictureExecute();
    void actSetPieceDisplay();
    void actBackgroundColourExecute();
    void actSoundsOnOffExecute();
    void actInternetExecute();
    void actAboutExecute();
    void btnSortBoxClick(int box);
    void btnSortBoxDown(TG32_Btn32& button, Qt::MouseButton mouseButton, const QPoint& position);
    void pmSortingBoxesPopup();
    void miSetBoxCaptionChange(const QString& text);
    void miSetBoxCaptionCancel();
    void miSetBoxColorClick();
    void miEmptySortBoxClick();
    void actSortTableExecute();
    void actSetSortMethod();
    void actSetZoom(QAction* sender);
    void actViewZoomInExecute();
    void actViewZoomOutExecute();
    void actViewZoomFitExecute();
    void puzMainViewChange();
    void actAutoSolveExecute();

    void BoxStateChanged(int boxID, TBoxState newState, const std::string& newCaption,
                         TColor newColor);
    void puzMainCursorChange(TCursor cursor);
    void puzMainMgnPwrChange(TMgnPow power);
    void puzMainCompleted();
    void UpdateSoundsCommand();
    void PictureVisibilityChanged(bool visible);
    void UpdatePictureButton();

    TPlayerSession& FSession;
    TPuzzleSounds FSounds;
    // The box whose button opened the box popup.
    int FPopupBox = 0;
    // Its name when the popup opened.
    QString FPopupCaption;
    bool FFirstShow = true;
    std::unique_ptr<TResPointer> FPuzzlePictureRecord;
    std::unique_ptr<TResPointer> FSettingsRecord;
    TColor FTableColor = 0;
    // Where the open and save dialogs start.
    QString FFileFolder;

    TUndoHistory FHistory;
    TPlayClock FClock;
    std::unique_ptr<TAutoSave> FAutoSave;
    // The game as last dealt, loaded or saved: what asking before discarding
    // compares with.
    TSavedGame FKeptGame;
    // The game as dealt, loaded or resumed: a game still equal to it is not in
    // progress and not worth an automatic save.
    TSavedGame FStartedGame;
    // What the automatic save holds, when it holds the running game.
    TSavedGame FAutoSavedGame;
    bool FAutoSaveHoldsGame = false;
    QElapsedTimer FSinceAutoSave;
    QTimer* FAutoSaveTimer = nullptr;
    QTimer* FClockTick = nullptr;
    bool FCompleted = false;
    bool FAutoSaveFailureShown = false;

    // The game is of a picture of the user's, not of the package's.
    bool FOwnPicture = false;
    TBoxPopup* pmSortingBoxes = nullptr;
    // The picture's file name, kept with a saved game (in UTF-8).
    QString FPictureName;
    // A saved picture game waiting for the first showing, and its playing
    // time when it comes from the automatic save, which then holds it.
    std::optional<TSavedGame> FPendingGame;
    std::optional<std::int64_t> FPendingAutoSavedTimeMs;
    QAction* actOpenPicture = nullptr;
    QMenu* mnuOpenRecent = nullptr;
};

} // namespace jigsaws

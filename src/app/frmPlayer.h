#pragma once

#include "app/PuzzleSounds.h"
#include "board/BoardTypes.h"
#include "model/ModelTypes.h"
#include "model/SavedGame.h"
#include "startup/Player.h"

#include <QByteArray>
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
class QProgressDialog;

namespace jigsaws {

enum class ELeftGame;
class TBoxButtonRow;
class TBoxPopup;
class TCollectionContainer;
class TG32_Btn32;
class TG32_CustomPuzzle;
class TGameKeeper;
struct TGameOpenElsewhere;
struct TGameStart;
class TPlayerActions;
class TPlayerBars;
class TEndingMessage;
class THintStrip;
class TdlgPuzzleImage;

// The program's main window: the bars, the board on the table, the row of
// box buttons and the floating picture window. It turns the user's commands
// into calls on the board and its game keeper, asks and tells the player what
// the keeper needs, keeps the box buttons in step with the boxes and plays the
// event sounds. The game itself lives in the board, its keeping in the keeper.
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
    bool PlaysOwnPicture() const;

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
    // Under the board in the first games of the player of own pictures,
    // until the user closes it.
    THintStrip* FHintStrip = nullptr;

    // The game on the board and everything kept of it.
    TGameKeeper& Keeper() { return *FKeeper; }
    const TGameKeeper& Keeper() const { return *FKeeper; }

    // Ends the program on the system's request (a logout, a shutdown, a kill,
    // Ctrl+C) as Exit does, and writes the automatic save when the desktop
    // session asks for the work to be saved. For the program's one window:
    // the signal handlers are the process's.
    void AnswerSystemRequests();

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
    TCollectionContainer& Box(int box) const;
    template <class TCommand> void Command(TCommand&& command);
    void TakeBackKeyboard();
    // The folder, or the home folder when it does not exist.
    static QString ExistingFolder(const QString& folder);
    // The saved game the user picks, or an empty name.
    QString AskSavedGameFile(QFileDialog::AcceptMode mode);
    // Saves through the save dialog; false when the user cancelled it.
    bool SaveGame();

    // The window on the desktop (frmPlayerWindow.cpp).
    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);
    // A game of the user's own pictures plays in a window, where it was left.
    void PlaceOwnPictureWindow();
    // Kept for the next start of the player of own pictures.
    void RememberPlacement();

    // Keeping the player's work (frmPlayerKeeping.cpp).
    void BindKeeper();
    // Asks before the game is replaced or left; false when the user cancels.
    // A game the user discards leaves the automatic save too.
    bool MayDiscardGame();
    // Asks before the game is replaced: what is to become of it once the new
    // one stands (the keeper's Begin and Open do it), nothing when the user
    // cancels.
    std::optional<ELeftGame> AskLeaveGame();
    // The document's first game, and once the window stands the offer of the
    // last one.
    void BeginDocument();
    // What follows a document's first game: the picture window's size and
    // the offers.
    void DocumentBegun(const TGameStart& first);
    void OfferResume();
    void TellGameOpenElsewhere(const TGameOpenElsewhere& elsewhere);
    void UpdateProgress();
    void UpdateUndoCommands();
    void UpdatePlayerPresence();
    void AutoSaveFailed(const QString& reason);
    void LeaveOnSystemRequest();
    // Shows a deal's cut that takes a while; false when the player stopped it.
    bool ShowDealProgress(int done, int total, bool mayStop);

    // The player's own pictures (frmPlayerPictures.cpp).
    // The picture and, for a saved game, the game to play next; shown and
    // dealt at once when the window stands, else at its first showing.
    // autoSavedTimeMs: the playing time of a game the automatic save holds.
    // grid: what a new game is cut into, 0 x 0 for the easiest challenge's.
    // left: what becomes of the game running; note: what the bar tells of
    // the picture's scaling. False when the player stopped the deal: the
    // game before goes on, its picture and all.
    bool TakeOwnPicture(TBitmap32&& picture, const QString& name, std::optional<TSavedGame> game,
                        ELeftGame left, std::optional<std::int64_t> autoSavedTimeMs = std::nullopt,
                        TGridSize grid = {}, const QString& note = {});
    // The picture of the file as a game keeps it; note: what the bar tells
    // of its scaling, empty when it keeps its size. Throws like
    // LoadPictureFile and CheckNewGamePicture.
    TBitmap32 LoadOwnPicture(const QString& file, QString& note);
    // The grid a new game of the picture is cut into: the command line's
    // count, else the player's choice; nothing when the player cancelled.
    std::optional<TGridSize> ChoosePieceGrid(const TBitmap32& picture);
    void EnterOwnPictureMode();
    void RunFileCommand(const std::function<void()>& command);
    void SizePictureWindow();
    // A picture or saved picture game chosen in the running game: asks before
    // the game is replaced. A file of another kind or that cannot be opened is
    // explained; the running game goes on.
    void OpenChosenFile(const QString& file);
    void actOpenPictureExecute();
    void UpdateRecentMenu();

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
    void actHowToPlayExecute();
    void btnSortBoxClick(int box);
    void btnSortBoxDown(TG32_Btn32& button, Qt::MouseButton mouseButton, const QPoint& position);
    // The box's popup, its name ready to be typed over, at a point of the
    // screen.
    void ShowBoxPopup(int box, const QPoint& globalPosition);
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
    void actViewZoomActualExecute();
    void puzMainViewChange();
    void actAutoSolveExecute();

    void BoxStateChanged(int boxID, TBoxState newState, const std::string& newCaption,
                         TColor newColor);
    void puzMainCursorChange(TCursor cursor);
    void puzMainMgnPwrChange(TMgnPow power);
    void GameCompleted();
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
    // What the bar tells of the own picture's scaling.
    QString FPictureNote;
    // While a deal is being cut.
    std::unique_ptr<QProgressDialog> FDealProgress;
    std::unique_ptr<TResPointer> FPuzzlePictureRecord;
    std::unique_ptr<TResPointer> FSettingsRecord;
    TColor FTableColor = 0;
    // Where the open and save dialogs start.
    QString FFileFolder;

    std::unique_ptr<TGameKeeper> FKeeper;
    TBoxPopup* pmSortingBoxes = nullptr;
    QAction* actOpenPicture = nullptr;
    // For the user's own pictures: new games deal in rows instead of
    // scattering, as the user last chose.
    QAction* actDealInRows = nullptr;
    // The framed window's geometry (saveGeometry) while the window fills the
    // screen, to go back to.
    QByteArray FWindowPlacement;
    QMenu* mnuOpenRecent = nullptr;
};

} // namespace jigsaws

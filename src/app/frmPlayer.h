#pragma once

#include "app/PuzzleSounds.h"
#include "board/BoardTypes.h"
#include "model/ModelTypes.h"
#include "startup/Player.h"

#include <QFileDialog>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QFrame;

namespace jigsaws {

class TBoxButtonRow;
class TBoxPopup;
class TCollectionContainer;
class TG32_Btn32;
class TG32_CustomPuzzle;
class TPlayerActions;
class TPlayerBars;
class TdlgPuzzleImage;

// The program's main window: the bars, the board on the table, the row of
// box buttons and the floating picture window. It turns the user's commands
// into calls on the board, keeps the box buttons in step with the boxes and
// plays the event sounds. The game itself lives in the board.
class TfrmPlayer : public QWidget, public TPuzzleRecordSink {
public:
    // The event sounds go to the sink.
    explicit TfrmPlayer(TPlayerSession& session, ISoundSink& sounds = SpeakerSink());
    ~TfrmPlayer() override;

    // Kept for the first showing, which applies them.
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override;
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override;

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
    TBoxPopup* pmSortingBoxes = nullptr;
    TdlgPuzzleImage* FPuzzleImage = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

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
    void miSetBoxColorClick();
    void miEmptySortBoxClick();
    void actSortTableExecute();
    void actSetSortMethod();
    void actSetZoom(QAction* sender);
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
    bool FFirstShow = true;
    std::unique_ptr<TResPointer> FPuzzlePictureRecord;
    std::unique_ptr<TResPointer> FSettingsRecord;
    TColor FTableColor = 0;
    // Where the open and save dialogs start.
    QString FFileFolder;
};

} // namespace jigsaws

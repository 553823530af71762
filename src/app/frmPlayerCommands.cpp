// The main window's commands: what its actions, box buttons and box popup do.

#include "app/BoxPopup.h"
#include "app/BuildSettings.h"
#include "app/G32_Btn32.h"
#include "app/GameKeeper.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/PuzzleSounds.h"
#include "app/dlgAbout.h"
#include "app/dlgDifficultySelector.h"
#include "app/dlgHowToPlay.h"
#include "app/dlgPuzzleImage.h"
#include "app/frmPlayer.h"
#include "board/PuzzleBoard.h"
#include "model/CollectionContainer.h"
#include "qtglue/BusyCursor.h"
#include "qtglue/FilePaths.h"
#include "startup/BitmapResource.h"
#include "startup/PlayerFile.h"

#include <QAction>
#include <QLabel>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QUrl>
#include <QWidgetAction>
#include <filesystem>
#include <optional>

namespace jigsaws {

namespace {

std::optional<TColor> PickColor(TColor initial, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(QColorOf(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return TColorOf(chosen);
}

} // namespace

// A dialog given a folder that does not exist takes its name for the file's:
// it starts in the home folder instead.
QString TfrmPlayer::ExistingFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void TfrmPlayer::actPlayExecute() {
    // A picture of one's own is cut into as many pieces as one likes.
    if (PlaysOwnPicture()) {
        const std::optional<TGridSize> grid = ChoosePieceGrid(FPuzzleImage->Picture());
        if (!grid)
            return;
        if (const std::optional<ELeftGame> left = AskLeaveGame())
            FKeeper->Begin({TDealGame{dfEasy, *grid}}, *left);
        return;
    }
    TdlgDifficultySelector chooser(this);
    const std::uint8_t difficulty = chooser.Execute(puzMain->Difficulty());
    if (difficulty == TdlgDifficultySelector::Cancelled)
        return;
    const std::optional<ELeftGame> left = AskLeaveGame();
    if (!left)
        return;
    const TDifficulty challenge = difficulty >= dfHarder && difficulty <= dfHidden
                                      ? static_cast<TDifficulty>(difficulty)
                                      : dfEasy;
    FKeeper->Begin({TDealGame{challenge}}, *left);
}

void TfrmPlayer::actOpenExecute() {
    if (PlaysOwnPicture()) {
        const QString file = AskSavedGameFile(QFileDialog::AcceptOpen);
        if (!file.isEmpty())
            OpenChosenFile(file);
        return;
    }
    if (!MayDiscardGame())
        return;
    const QString file = AskSavedGameFile(QFileDialog::AcceptOpen);
    if (file.isEmpty())
        return;
    FKeeper->AutoSaveNow();
    FKeeper->Begin({TLoadGame{FileSystemPath(file)}});
}

void TfrmPlayer::actSaveExecute() {
    SaveGame();
}

bool TfrmPlayer::SaveGame() {
    const QString file = AskSavedGameFile(QFileDialog::AcceptSave);
    if (file.isEmpty())
        return false;
    // The first save of a large photo's game deflates the photo.
    const TBusyCursor hourGlass;
    FKeeper->Save(FileSystemPath(file));
    return true;
}

// The open and save dialogs start where the last one ended, the save dialog
// with the game's name. A name typed without an extension gets the saved
// game's (".pcp", or for a game of the user's own picture, which is saved
// with it, ".jigsaw"); saving over a file asks first.
QString TfrmPlayer::AskSavedGameFile(QFileDialog::AcceptMode mode) {
    const bool opening = mode == QFileDialog::AcceptOpen;
    const TGameDocument& document = *FKeeper->Document();
    QFileDialog dialog(this, opening ? QStringLiteral("Open") : QStringLiteral("Save"),
                       ExistingFolder(FFileFolder), document.FileFilter());
    dialog.setObjectName(opening ? QStringLiteral("dlgOpen") : QStringLiteral("dlgSave"));
    dialog.setAccessibleName(dialog.windowTitle());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(document.DefaultSuffix());
    if (!opening && !document.SuggestedName().isEmpty())
        dialog.selectFile(document.SuggestedName() + QLatin1Char('.') + document.DefaultSuffix());
    const int result = dialog.exec();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().constFirst();
    FFileFolder = QFileInfo(file).absolutePath();
    return file;
}

void TfrmPlayer::actExitExecute() {
    close();
}

void TfrmPlayer::actShowPuzzlePictureExecute() {
    FPuzzleImage->setVisible(!FPuzzleImage->isVisible());
}

void TfrmPlayer::actSetPieceDisplay() {
    const TPlayerActions& a = *alMain;
    TPieceKinds kinds = 0;
    if (a.actShowAllPieces->isChecked() || a.actShowEdgePieces->isChecked())
        kinds |= pkEdge;
    if (a.actShowAllPieces->isChecked() || a.actShowCenterPieces->isChecked())
        kinds |= pkCentre;
    puzMain->SetPieceDisplay(kinds);
}

void TfrmPlayer::actBackgroundColourExecute() {
    if (const auto color = PickColor(FTableColor, this))
        SetTableColor(*color);
}

void TfrmPlayer::actSoundsOnOffExecute() {
    FSounds.SetOn(!FSounds.On());
    UpdateSoundsCommand();
}

void TfrmPlayer::actInternetExecute() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(build::MakerUrl)));
}

void TfrmPlayer::actAboutExecute() {
    if (const TResPointer* agreement = FSession.Package.AgreementRecord.get()) {
        TdlgAboutWithLicense about(this, agreement);
        about.ShowModal();
    } else {
        TdlgAbout about(this);
        about.exec();
    }
}

void TfrmPlayer::actHowToPlayExecute() {
    TdlgHowToPlay page(this);
    page.exec();
}

void TfrmPlayer::actSortTableExecute() {
    puzMain->SortTable();
}

void TfrmPlayer::actSetSortMethod() {
    puzMain->SetSortMethod(alMain->actSortByColour->isChecked() ? smColour : smShape);
}

void TfrmPlayer::actSetZoom(QAction* sender) {
    const TPlayerActions& a = *alMain;
    puzMain->SetMgnPow(sender == a.actZoomTimes2   ? mpTimes2
                       : sender == a.actZoomTimes4 ? mpTimes4
                                                   : mpNone);
}

// The action checks itself when triggered.
void TfrmPlayer::actAutoSolveExecute() {
    puzMain->SetAutoSolve(alMain->actAutoSolve->isChecked());
}

// Box buttons and their popup.

// A box that is not enabled stays closed.
void TfrmPlayer::btnSortBoxClick(int box) {
    Box(box).ToggleVisible();
}

// The right button puts carried pieces into the box, or else opens the box's
// popup.
void TfrmPlayer::btnSortBoxDown(TG32_Btn32& button, Qt::MouseButton mouseButton,
                                const QPoint& position) {
    if (mouseButton != Qt::RightButton)
        return;
    if (puzMain->DropCarriedInBox(button.Tag))
        return;
    ShowBoxPopup(button.Tag, button.mapToGlobal(position));
}

void TfrmPlayer::ShowBoxPopup(int box, const QPoint& globalPosition) {
    FPopupBox = box;
    FPopupCaption = FBoxButtons[static_cast<std::size_t>(box)]->Caption();
    TBoxPopup& popup = SortingBoxesPopup();
    popup.edtBoxCaption->setText(FPopupCaption);
    const bool renamable = FPopupBox != HiddenBoxID;
    popup.miSetBoxCaption->setVisible(renamable);
    popup.miSetBoxColor->setVisible(renamable);
    popup.popup(globalPosition);
}

// The user can type the new name at once.
void TfrmPlayer::pmSortingBoxesPopup() {
    if (pmSortingBoxes->miSetBoxCaption->isVisible()) {
        pmSortingBoxes->setActiveAction(pmSortingBoxes->miSetBoxCaption);
        // Typing replaces the old name.
        pmSortingBoxes->edtBoxCaption->selectAll();
        pmSortingBoxes->edtBoxCaption->setFocus(Qt::PopupFocusReason);
    }
}

// Only typing renames: the text put into the field before the popup opens
// does not. A box always keeps a name: an emptied field leaves the last one.
void TfrmPlayer::miSetBoxCaptionChange(const QString& text) {
    if (pmSortingBoxes->edtBoxCaption->isVisible() && !text.trimmed().isEmpty())
        Box(FPopupBox).SetCaption(text.toLatin1().toStdString());
}

// Escape in the rename field takes the typing back; the menu then closes.
void TfrmPlayer::miSetBoxCaptionCancel() {
    Box(FPopupBox).SetCaption(FPopupCaption.toLatin1().toStdString());
}

void TfrmPlayer::miSetBoxColorClick() {
    if (const auto color =
            PickColor(FBoxButtons[static_cast<std::size_t>(FPopupBox)]->Color(), this))
        Box(FPopupBox).SetColor(*color);
}

void TfrmPlayer::miEmptySortBoxClick() {
    puzMain->EmptyBox(FPopupBox);
}


void TfrmPlayer::actViewZoomInExecute() { puzMain->ZoomIn(); }

void TfrmPlayer::actViewZoomOutExecute() { puzMain->ZoomOut(); }

void TfrmPlayer::actViewZoomFitExecute() { puzMain->ZoomToFit(); }

// About the pointer when it is on the board, as the wheel zooms.
void TfrmPlayer::actViewZoomActualExecute() {
    const QPoint pointer = puzMain->mapFromGlobal(QCursor::pos());
    puzMain->ZoomToActualSize(puzMain->rect().contains(pointer) ? QPointF(pointer)
                                                                : QRectF(puzMain->rect()).center());
}

void TfrmPlayer::puzMainViewChange() {
    const double zoom = puzMain->View().Zoom();
    bmMain->ShowViewZoom(QStringLiteral("Zoom %1 %").arg(qRound(zoom * 100)), zoom != 1.0);
    alMain->actViewZoomOut->setEnabled(!puzMain->ShowsWholeTable());
    alMain->actViewZoomFit->setEnabled(!puzMain->ShowsWholeTable());
    alMain->actViewZoomIn->setEnabled(zoom < TBoardView::MaxZoom);
}

} // namespace jigsaws

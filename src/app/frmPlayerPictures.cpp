// The player without a puzzle of its own plays the user's pictures: opened,
// dropped on the window or taken from the recent files, saved with the game
// so that the game resumes without the picture file.

#include "app/AutoSave.h"
#include "app/BoxButtonRow.h"
#include "app/GameKeeper.h"
#include "app/HintStrip.h"
#include "app/PictureGameFile.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/dlgPieceCount.h"
#include "app/dlgPuzzleImage.h"
#include "app/frmPlayer.h"
#include "board/PuzzleBoard.h"
#include "model/PieceGrid.h"
#include "model/SavedGame.h"
#include "model/TableSize.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "qtglue/BitmapImage.h"
#include "qtglue/FilePaths.h"
#include "startup/BitmapView.h"
#include "startup/ErrorDisplay.h"
#include "startup/PlayerFile.h"
#include "startup/PlayerStart.h"
#include "startup/RecentFiles.h"
#include "tools/demo/LandscapePainter.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace jigsaws {

namespace {

// The size the built-in demo picture is drawn at, the demo puzzle's.
constexpr int DemoPictureWidth = 1000;
constexpr int DemoPictureHeight = 750;

TBitmap32 DemoPicture() {
    return OpaqueBitmapOf(demo::PaintLandscape(DemoPictureWidth, DemoPictureHeight));
}

QString FileName(const QString& file) {
    return QFileInfo(file).fileName();
}

// The dropped files that are on this machine.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr)
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

// A note for the bar when the picture was kept smaller than it is.
QString ScaledNote(QSize stored, const TBitmap32& picture) {
    if (!stored.isValid() || (stored.width() <= picture.Width() && stored.height() <= picture.Height()))
        return {};
    return QStringLiteral("Picture scaled from %1 x %2").arg(stored.width()).arg(stored.height());
}

} // namespace

// A command of the user, as the main window runs every command.
void TfrmPlayer::RunFileCommand(const std::function<void()>& command) {
    RunCommand(command);
    TakeBackKeyboard();
}

// A photo keeps its own detail up to the cap; the table is sized from it and
// the view zooms out to show it whole.
TBitmap32 TfrmPlayer::LoadOwnPicture(const QString& file, QString& note) {
    QSize stored;
    TBitmap32 picture = LoadPictureFile(file, {}, OwnPictureMaxPixels(), &stored);
    CheckNewGamePicture(picture, FileName(file).toStdString());
    note = ScaledNote(stored, picture);
    return picture;
}

std::optional<TGridSize> TfrmPlayer::ChoosePieceGrid(const TBitmap32& picture) {
    // The command line's count is for every new game of a picture.
    if (const int asked = FSession.PieceCount; asked > 0)
        return GridForPieces(std::clamp(asked, FewestPieces,
                                        std::max(FewestPieces, MostPiecesFor(picture.Width(), picture.Height()))),
                             picture.Width(), picture.Height());
    TdlgPieceCount dialog(picture, this);
    return dialog.Execute();
}

namespace {

// The first game's picture is given up when no size was chosen: the start
// question comes back.
[[noreturn]] void NoSizeChosen(const QString& name) {
    throw std::runtime_error(
        QStringLiteral("No number of pieces was chosen for '%1'.").arg(name).toLocal8Bit().toStdString());
}

} // namespace

void TfrmPlayer::OpenPictureFile(const QString& file) {
    QString note;
    TBitmap32 picture = LoadOwnPicture(file, note);
    const std::optional<TGridSize> grid = ChoosePieceGrid(picture);
    if (!grid)
        NoSizeChosen(FileName(file));
    TakeOwnPicture(std::move(picture), FileName(file), std::nullopt, ELeftGame::Kept, std::nullopt,
                   *grid, note);
}

void TfrmPlayer::OpenPictureGameFile(const QString& file) {
    TPictureGame game = ReadPictureGame(FileSystemPath(file));
    TakeOwnPicture(std::move(game.Picture), QString::fromStdString(game.PictureName), std::move(game.Game),
                   ELeftGame::Kept);
}

void TfrmPlayer::OpenDemoPicture() {
    TBitmap32 picture = DemoPicture();
    const std::optional<TGridSize> grid = ChoosePieceGrid(picture);
    if (!grid)
        NoSizeChosen(QStringLiteral("Demo picture"));
    TakeOwnPicture(std::move(picture), QStringLiteral("Demo picture"), std::nullopt, ELeftGame::Kept,
                   std::nullopt, *grid);
}

bool TfrmPlayer::CanResumeLastGame() const {
    return TAutoSave::NewestPictureGame(TAutoSave::DefaultFolder()).has_value();
}

void TfrmPlayer::ResumeLastGame() {
    TLastPictureGame last = ReadLastPictureGame(TAutoSave::DefaultFolder());
    TakeOwnPicture(std::move(last.Game.Picture), QString::fromStdString(last.Game.PictureName),
                   std::move(last.Game.Game), ELeftGame::Kept, last.PlayingTimeMs);
}

bool TfrmPlayer::TakeOwnPicture(TBitmap32&& picture, const QString& name,
                                std::optional<TSavedGame> game, ELeftGame left,
                                std::optional<std::int64_t> autoSavedTimeMs, TGridSize grid,
                                const QString& note) {
    EnterOwnPictureMode();
    std::unique_ptr<TGameDocument> document = OwnPictureGame(
        FPuzzleImage->Picture(), name.toStdString(), std::move(game), autoSavedTimeMs, grid);
    // The bar tells of the new picture from its first game on.
    const QString noteBefore = std::exchange(FPictureNote, note);
    if (FFirstShow) {
        FKeeper->SetDocument(std::move(document), std::move(picture));
        FPuzzleImage->imgSplashImage->Changed();
        return true;
    }
    const TGameStart first = document->FirstGame();
    if (!FKeeper->Open(std::move(document), std::move(picture), left)) {
        FPictureNote = noteBefore;
        return false;
    }
    FPuzzleImage->imgSplashImage->Changed();
    DocumentBegun(first);
    return true;
}

// The commands for the user's pictures join the File menu once, the first
// time the player plays one; a packed puzzle never gets them.
void TfrmPlayer::EnterOwnPictureMode() {
    if (actOpenPicture != nullptr)
        return;
    setAcceptDrops(true);
    if (!isVisible())
        PlaceOwnPictureWindow();
    if (!THintStrip::Dismissed()) {
        FHintStrip = new THintStrip(this);
        // Under the board, beside the box buttons it speaks of; the board
        // keeps its place under the bars.
        auto* rows = static_cast<QBoxLayout*>(layout());
        rows->insertWidget(rows->indexOf(imgSortingBoxes), FHintStrip);
        connect(FHintStrip->btnHowToPlay, &QToolButton::clicked, alMain->actHowToPlay,
                &QAction::trigger);
    }
    // Solving by itself is a publisher's testing tool, offered by a package's
    // settings; a picture of one's own has none.
    bmMain->miAutoSolve->setVisible(false);
    actOpenPicture = new QAction(alMain->Image(1), QStringLiteral("Open &Picture…"), this);
    actOpenPicture->setObjectName(QStringLiteral("actOpenPicture"));
    actOpenPicture->setStatusTip(QStringLiteral("Make a jigsaw puzzle of a picture"));
    actOpenPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addAction(actOpenPicture);
    connect(actOpenPicture, &QAction::triggered, this,
            [this] { RunFileCommand([this] { actOpenPictureExecute(); }); });
    mnuOpenRecent = new QMenu(QStringLiteral("Open &Recent"), bmMain->mnuFile);
    mnuOpenRecent->setObjectName(QStringLiteral("mnuOpenRecent"));
    connect(bmMain->mnuFile, &QMenu::aboutToShow, this, [this] { UpdateRecentMenu(); });
    bmMain->mnuFile->insertAction(alMain->actOpen, actOpenPicture);
    bmMain->mnuFile->insertMenu(alMain->actSave, mnuOpenRecent);
    alMain->actOpen->setStatusTip(QStringLiteral("Open a game saved with its picture"));
    UpdateRecentMenu();

    static const QString dealKey = QStringLiteral("DealInRows");
    actDealInRows = new QAction(QStringLiteral("&Deal in Rows"), this);
    actDealInRows->setObjectName(QStringLiteral("actDealInRows"));
    actDealInRows->setStatusTip(
        QStringLiteral("New games lay the pieces out in rows around the picture, none on another"));
    actDealInRows->setCheckable(true);
    actDealInRows->setChecked(QSettings().value(dealKey, false).toBool());
    puzMain->SetDealInRows(actDealInRows->isChecked());
    connect(actDealInRows, &QAction::toggled, this, [this](bool inRows) {
        QSettings().setValue(dealKey, inRows);
        puzMain->SetDealInRows(inRows);
    });
    bmMain->mnuTools->insertAction(alMain->actSortTable, actDealInRows);
}

// Half the picture's size, with the window's frame and title, and no more
// than half the screen for a photo kept at its own size; a package without
// a picture leaves the window as it is.
void TfrmPlayer::SizePictureWindow() {
    const TBitmap32& picture = FPuzzleImage->Picture();
    if (picture.Width() <= 0)
        return;
    QSize shown(picture.Width() / 2, picture.Height() / 2);
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QSize half = screen->availableGeometry().size() / 2;
        if (shown.width() > half.width() || shown.height() > half.height())
            shown = shown.scaled(half, Qt::KeepAspectRatio);
    }
    FPuzzleImage->resize(shown.width() + 2, shown.height() + 26);
}

void TfrmPlayer::OpenChosenFile(const QString& file) {
    switch (ClassifyPlayerFile(file)) {
    case EPlayerFileKind::Puzzle:
        // A puzzle brings its own agreement, pages and settings: it plays in
        // a player of its own, and this game goes on. The file is never taken
        // for an option, whatever its name.
        if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("--"), file}))
            throw EPlayerFileError(file, QStringLiteral("the player cannot be started for it"));
        break;
    case EPlayerFileKind::Picture: {
        QString note;
        TBitmap32 picture = LoadOwnPicture(file, note);
        const std::optional<TGridSize> grid = ChoosePieceGrid(picture);
        if (!grid)
            return;
        const std::optional<ELeftGame> left = AskLeaveGame();
        // A deal the player stopped opened nothing.
        if (!left || !TakeOwnPicture(std::move(picture), FileName(file), std::nullopt, *left,
                                     std::nullopt, *grid, note))
            return;
        break;
    }
    case EPlayerFileKind::PictureGame: {
        TPictureGame game = ReadPictureGame(FileSystemPath(file));
        const std::optional<ELeftGame> left = AskLeaveGame();
        if (!left)
            return;
        TakeOwnPicture(std::move(game.Picture), QString::fromStdString(game.PictureName),
                       std::move(game.Game), *left);
        break;
    }
    }
    RememberRecentFile(file);
}

void TfrmPlayer::actOpenPictureExecute() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Picture"),
        ExistingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
        PictureFileFilter());
    if (!file.isEmpty())
        OpenChosenFile(file);
}

// Files that are gone are left out, and out of the list.
void TfrmPlayer::UpdateRecentMenu() {
    mnuOpenRecent->clear();
    for (const QString& file : RecentFiles()) {
        if (!QFileInfo::exists(file)) {
            ForgetRecentFile(file);
            continue;
        }
        QAction* item = mnuOpenRecent->addAction(QDir::toNativeSeparators(file));
        connect(item, &QAction::triggered, this,
                [this, file] { RunFileCommand([this, file] { OpenChosenFile(file); }); });
    }
    mnuOpenRecent->menuAction()->setEnabled(!mnuOpenRecent->isEmpty());
}

void TfrmPlayer::dragEnterEvent(QDragEnterEvent* event) {
    if (PlaysOwnPicture() && LocalFiles(event->mimeData()).size() == 1)
        event->acceptProposedAction();
}

void TfrmPlayer::dropEvent(QDropEvent* event) {
    const QStringList files = LocalFiles(event->mimeData());
    if (!PlaysOwnPicture() || files.size() != 1)
        return;
    event->acceptProposedAction();
    // After the drag has ended: the question and the dialogs need the mouse.
    const QString file = files.constFirst();
    QTimer::singleShot(0, this, [this, file] { RunFileCommand([this, file] { OpenChosenFile(file); }); });
}

} // namespace jigsaws

#include "app/frmPlayer.h"

#include "app/AutoSave.h"
#include "app/BoxButtonRow.h"
#include "app/BoxPopup.h"
#include "app/EndingMessage.h"
#include "app/GameDocument.h"
#include "app/GameKeeper.h"
#include "app/G32_Btn32.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/PuzzleSounds.h"
#include "app/dlgPuzzleImage.h"
#include "board/BoardCursors.h"
#include "board/BoardImages.h"
#include "board/PuzzleBoard.h"
#include "model/CollectionContainer.h"
#include "startup/BitmapResource.h"
#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"
#include "startup/ProductName.h"

#include <QAction>
#include <QProgressDialog>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <chrono>
#include <optional>

namespace jigsaws {

namespace {

constexpr TColor DesignedTableColor = 0x00CA9383;

QFont WindowFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(15);
    font.setBold(true);
    return font;
}

QFrame* BorderLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    return line;
}

// A button's glyph as drawn for ordinary and for finer screens.
struct TGlyphPair {
    TBitmap32 Normal;
    TBitmap32 Fine;
};

TGlyphPair LoadGlyphPair(const char* name) {
    return {LoadBitmapResource(name), LoadBitmapResource(name, 2)};
}

// The glyph of a box button for the box's state. Decoded on every change of
// state, which a person's move makes at most once: too rare to keep them.
TGlyphPair BoxGlyph(TBoxState state) {
    const char* name = "BOX_CLOSED_DIM";
    if (state & bsEnabled) {
        const bool shown = (state & bsVisible) != 0;
        if (state & bsHavePieces)
            name = shown ? "BOX_FULL" : "BOX_FULL_DIM";
        else
            name = shown ? "BOX_EMPTY" : "BOX_EMPTY_DIM";
    }
    return LoadGlyphPair(name);
}

// What a box button does, under the box's name. Written as rich text so that
// a name is shown as typed, whatever characters it holds.
QString BoxButtonTip(int box, const QString& name) {
    return QStringLiteral("<p style=\"white-space:pre\"><b>%1</b>: open or close sorting box %2 "
                          "(F%2).<br>Right-click for the box menu: name, colour, empty;<br>"
                          "pieces you carry go into the box.</p>")
        .arg(name.toHtmlEscaped())
        .arg(box + 1);
}

// The end-to-end tests play the real program and set how long a change may
// wait for the automatic save, so that none of them waits a minute for it.
std::optional<std::chrono::milliseconds> AutoSaveIntervalSetting() {
    bool valid = false;
    const int ms = qEnvironmentVariableIntValue("JIGSAWS_AUTOSAVE_INTERVAL_MS", &valid);
    if (!valid || ms < 0)
        return std::nullopt;
    return std::chrono::milliseconds(ms);
}

} // namespace

TfrmPlayer::TfrmPlayer(TPlayerSession& session, ISoundSink& sounds)
    : FSession(session), FSounds(sounds) {
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QLatin1String(product::Name));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMinimumSize(650, 583);
    setFont(WindowFont());

    MakeComponents();
    FBoxButtons = imgSortingBoxes->BoxButtons;
    btnShowPicture = imgSortingBoxes->btnShowPicture;
    for (int box = 0; box < puzMain->BoxCount(); ++box) {
        const TG32_Btn32& button = *FBoxButtons[static_cast<std::size_t>(box)];
        Box(box).SetCaption(button.Caption().toLatin1().toStdString());
        Box(box).SetColor(button.Color());
    }
    puzMain->SetOnSortBoxStateChange(
        [this](int id, TBoxState state, const std::string& caption, TColor color,
               TCollectionContainer*) { BoxStateChanged(id, state, caption, color); });

    FPuzzleImage = new TdlgPuzzleImage(this, FSounds);
    SetTableColor(DesignedTableColor);
    FPuzzleImage->SetVisibleChangeHandler(
        [this](bool visible) { PictureVisibilityChanged(visible); });

    FEndingMessage = new TEndingMessage(puzMain);
    bmMain->lblProgress->setFont(puzMain->font());
    bmMain->lblViewZoom->setFont(puzMain->font());
    // The dialogs start in the player's documents until one of them ends
    // elsewhere.
    FFileFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    FKeeper = std::make_unique<TGameKeeper>(*puzMain, FPuzzleImage->Picture(),
                                            TAutoSave::DefaultFolder());
    if (const auto interval = AutoSaveIntervalSetting())
        FKeeper->SetAutoSaveInterval(*interval);
    BindActions();
    BindBoard();
    BindKeeper();
    UpdateSoundsCommand();
    UpdatePictureButton();
    UpdateUndoCommands();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowMaximized);
    SetFullScreen(true);
}

TfrmPlayer::~TfrmPlayer() {
    // The board goes after this window's own parts: it must not report to
    // them any more.
    puzMain->SetOnSortBoxStateChange(nullptr);
    puzMain->OnPieceJoin = nullptr;
    puzMain->OnBoxToggle = nullptr;
    puzMain->OnCursorChange = nullptr;
    puzMain->OnSort = nullptr;
    puzMain->OnMgnPwrChange = nullptr;
    puzMain->Keyboard().OnGuide = nullptr;
    // Cuts still being made read the game's picture, which goes with this
    // window's parts.
    puzMain->StopViewCuts();
}

void TfrmPlayer::MakeComponents() {
    alMain = std::make_unique<TPlayerActions>(this);
    bmMain = new TPlayerBars(*alMain, this);

    pnlPuzzle = new QWidget(this);
    pnlPuzzle->setObjectName(QStringLiteral("pnlPuzzle"));
    pnlPuzzle->setAutoFillBackground(true);
    shpBoarderTop = BorderLine(pnlPuzzle);
    shpBoarderBottom = BorderLine(pnlPuzzle);
    puzMain = new TG32_CustomPuzzle(pnlPuzzle);
    puzMain->setObjectName(QStringLiteral("puzMain"));
    auto* table = new QVBoxLayout(pnlPuzzle);
    table->setContentsMargins(0, 0, 0, 0);
    table->setSpacing(0);
    table->addWidget(shpBoarderTop);
    table->addWidget(puzMain, 1);
    table->addWidget(shpBoarderBottom);

    imgSortingBoxes = new TBoxButtonRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bmMain);
    layout->addWidget(pnlPuzzle, 1);
    layout->addWidget(imgSortingBoxes);
}

// A command of the user. An error ends it with a message, never the program.
// A modal window it opened, or the message, may have taken the keyboard, and
// without a window manager nobody hands it back: the shortcuts would go dead.
template <class TCommand> void TfrmPlayer::Command(TCommand&& command) {
    RunCommand(std::forward<TCommand>(command));
    TakeBackKeyboard();
}

void TfrmPlayer::BindActions() {
    const TPlayerActions& a = *alMain;
    const auto bind = [this](QAction* action, void (TfrmPlayer::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Command([this, handler] { (this->*handler)(); }); });
    };
    bind(a.actPlay, &TfrmPlayer::actPlayExecute);
    bind(a.actOpen, &TfrmPlayer::actOpenExecute);
    bind(a.actSave, &TfrmPlayer::actSaveExecute);
    bind(a.actExit, &TfrmPlayer::actExitExecute);
    bind(a.actShowPuzzlePicture, &TfrmPlayer::actShowPuzzlePictureExecute);
    bind(a.actBackgroundColour, &TfrmPlayer::actBackgroundColourExecute);
    bind(a.actSoundsOnOff, &TfrmPlayer::actSoundsOnOffExecute);
    bind(a.actViewZoomIn, &TfrmPlayer::actViewZoomInExecute);
    bind(a.actViewZoomOut, &TfrmPlayer::actViewZoomOutExecute);
    bind(a.actViewZoomFit, &TfrmPlayer::actViewZoomFitExecute);
    bind(a.actViewZoomActual, &TfrmPlayer::actViewZoomActualExecute);
    bind(a.actInternet, &TfrmPlayer::actInternetExecute);
    bind(a.actAbout, &TfrmPlayer::actAboutExecute);
    bind(a.actHowToPlay, &TfrmPlayer::actHowToPlayExecute);
    bind(a.actSortTable, &TfrmPlayer::actSortTableExecute);
    connect(a.actUndo, &QAction::triggered, this, [this] { Command([this] { FKeeper->Undo(); }); });
    connect(a.actRedo, &QAction::triggered, this, [this] { Command([this] { FKeeper->Redo(); }); });
    // On every change of its check, also a screen reader's toggle, which
    // does not trigger the action.
    connect(a.actAutoSolve, &QAction::toggled, this,
            [this] { Command([this] { actAutoSolveExecute(); }); });
    connect(a.actNeighbourHint, &QAction::toggled, this,
            [this](bool on) { puzMain->Keyboard().SetHintOffered(on); });
    connect(a.actGuidingTone, &QAction::toggled, this, [this](bool on) { FSounds.SetGuideOn(on); });
    connect(a.actFullScreen, &QAction::triggered, this,
            [this](bool checked) { Command([this, checked] { SetFullScreen(checked); }); });
    for (QAction* action : a.PieceDisplayGroup->actions())
        bind(action, &TfrmPlayer::actSetPieceDisplay);
    for (QAction* action : a.SortMethodGroup->actions())
        bind(action, &TfrmPlayer::actSetSortMethod);
    for (QAction* action : a.ZoomGroup->actions())
        connect(action, &QAction::triggered, this,
                [this, action] { Command([this, action] { actSetZoom(action); }); });
    for (QAction* action : a.actSortBox) {
        const int box = action->data().toInt();
        connect(action, &QAction::triggered, this,
                [this, box] { Command([this, box] { btnSortBoxClick(box); }); });
    }

    for (TG32_Btn32* button : FBoxButtons) {
        button->OnClick = [this, button] {
            Command([this, button] { btnSortBoxClick(button->Tag); });
        };
        // Not a Command: the popup it opens keeps the keyboard.
        button->OnMouseDown = [this, button](Qt::MouseButton mouseButton, const QPoint& position) {
            RunCommand([&] { btnSortBoxDown(*button, mouseButton, position); });
        };
    }
    btnShowPicture->OnClick = [this] { Command([this] { actShowPuzzlePictureExecute(); }); };
}

TBoxPopup& TfrmPlayer::SortingBoxesPopup() {
    if (pmSortingBoxes != nullptr)
        return *pmSortingBoxes;
    pmSortingBoxes = new TBoxPopup(*alMain, this);
    connect(pmSortingBoxes, &QMenu::aboutToShow, this, [this] { pmSortingBoxesPopup(); });
    connect(pmSortingBoxes->edtBoxCaption, &QLineEdit::textChanged, this,
            [this](const QString& text) { RunCommand([&] { miSetBoxCaptionChange(text); }); });
    connect(pmSortingBoxes->miSetBoxColor, &QAction::triggered, this,
            [this] { Command([this] { miSetBoxColorClick(); }); });
    connect(pmSortingBoxes->miEmptySortBox, &QAction::triggered, this,
            [this] { Command([this] { miEmptySortBoxClick(); }); });
    pmSortingBoxes->edtBoxCaption->installEventFilter(this);
    return *pmSortingBoxes;
}

void TfrmPlayer::BindBoard() {
    puzMain->OnPieceJoin = [this] { FSounds.Play(sndSlash); };
    puzMain->OnBoxToggle = [this](bool isVisible) {
        FSounds.Play(isVisible ? sndPopOpen : sndPopClose);
    };
    puzMain->OnCursorChange = [this](TCursor cursor) { puzMainCursorChange(cursor); };
    puzMain->OnSort = [this] { FSounds.Play(sndSort); };
    puzMain->OnMgnPwrChange = [this](TMgnPow power) { puzMainMgnPwrChange(power); };
    puzMain->OnViewChange = [this] { puzMainViewChange(); };
    puzMain->Keyboard().OnGuide = [this](std::optional<double> distance) {
        FSounds.Guide(distance, puzMain->Puzzle().SnapDistance());
    };
    // Not a Command: the popup it opens keeps the keyboard.
    connect(puzMain, &TG32_CustomPuzzle::BoxTitleDoubleClicked, this,
            [this](int box, QPoint at) { RunCommand([&] { ShowBoxPopup(box, at); }); });
    // For the box windows' tool tips.
    puzMain->installEventFilter(this);
    for (TG32_Btn32* button : FBoxButtons)
        button->setToolTip(BoxButtonTip(button->Tag, button->Caption()));
    btnShowPicture->setToolTip(QStringLiteral("Show or hide the puzzle picture (F11)"));
    btnShowPicture->setAccessibleName(QStringLiteral("Puzzle picture"));
}

TCollectionContainer& TfrmPlayer::Box(int box) const {
    return *puzMain->Boxes(box);
}

void TfrmPlayer::SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) {
    FPuzzlePictureRecord = std::move(record);
}

void TfrmPlayer::SetSettingsRecord(std::unique_ptr<TResPointer> record) {
    FSettingsRecord = std::move(record);
}

// --- showing and closing -----------------------------------------------------

void TfrmPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FFirstShow && !event->spontaneous())
        RunCommand([this] { FormShow(); });
}

// The package is applied once: the picture, the settings record, then the
// first game of the package's puzzle, unless the player chose a picture of
// their own.
void TfrmPlayer::FormShow() {
    puzMain->UpdateCursor();
    std::string pictureKey;
    if (FPuzzlePictureRecord)
        pictureKey =
            FSession.FirstPicture.TakeOrLoad(*FPuzzlePictureRecord, FPuzzleImage->Picture());
    if (FSettingsRecord)
        ApplySettings(*FSettingsRecord);
    if (FKeeper->Document() == nullptr)
        FKeeper->SetDocument(PublishedPuzzle(FPuzzleImage->Picture(), std::move(pictureKey)));
    BeginDocument();
    // The keys of keyboard play reach the board from the start.
    puzMain->setFocus();
}

void TfrmPlayer::ApplySettings(const TResPointer& record) {
    TPuzzleSettings settings;
    record.LoadSettings(settings);
    SetTableColor(settings.Entries[0].Color);
    for (int box = 0; box < puzMain->BoxCount(); ++box) {
        const TBoxSetting& entry = settings.Entries[static_cast<std::size_t>(box) + 1];
        Box(box).SetCaption(entry.Caption);
        Box(box).SetColor(entry.Color);
    }
    bmMain->miAutoSolve->setVisible(record.Header.Format != 0);
}

// The game is offered for saving first and kept automatically in any case,
// before the end pages, which a player may sit on for long.
void TfrmPlayer::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    RunCommand([&] { mayClose = MayDiscardGame(); });
    if (mayClose)
        FKeeper->AutoSaveNow(true);
    if (mayClose && FSession.SplashScreen && FSession.SplashScreen->ShowEndPages() == mrCancel)
        mayClose = false;
    if (mayClose) {
        RememberPlacement();
        event->accept();
    } else {
        event->ignore();
    }
}

void TfrmPlayer::TakeBackKeyboard() {
    if (!isVisible())
        return;
    activateWindow();
    // A bar button pressed by a screen reader takes the focus: the keys of
    // keyboard play go back to the board.
    puzMain->setFocus();
}

// --- games ---------------------------------------------------------------------

void TfrmPlayer::AfterGameChange() {
    if (!FBoxButtons.empty())
        FBoxButtons.back()->setVisible(puzMain->Difficulty() == dfHidden);
    LayoutBoxButtons();
}

void TfrmPlayer::LayoutBoxButtons() {
    imgSortingBoxes->LayoutBoxButtons();
}

void TfrmPlayer::SetTableColor(TColor color) {
    FTableColor = color;
    QPalette palette = pnlPuzzle->palette();
    palette.setColor(QPalette::Window, QColorOf(color));
    pnlPuzzle->setPalette(palette);
    puzMain->SetColor(color);
    FPuzzleImage->SetPanelColor(color);
    btnShowPicture->SetColor(color);
}

// --- board events --------------------------------------------------------------

void TfrmPlayer::BoxStateChanged(int boxID, TBoxState newState, const std::string& newCaption,
                                 TColor newColor) {
    if (boxID < 0 || boxID >= static_cast<int>(FBoxButtons.size()))
        return;
    TG32_Btn32& button = *FBoxButtons[static_cast<std::size_t>(boxID)];
    button.SetColor(newColor);
    const QString caption = QString::fromLatin1(newCaption);
    if (caption != button.Caption()) {
        button.SetCaption(caption);
        button.setToolTip(BoxButtonTip(boxID, caption));
        // A longer name may widen every button of the row.
        LayoutBoxButtons();
    }
    const TGlyphPair glyph = BoxGlyph(newState);
    button.SetGlyph(glyph.Normal, glyph.Fine);
    // What the glyph shows, in words.
    button.setAccessibleName(
        QStringLiteral("Sorting box %1, %2: %3, %4")
            .arg(boxID + 1)
            .arg(caption,
                 !(newState & bsEnabled)     ? QStringLiteral("locked")
                 : (newState & bsVisible)    ? QStringLiteral("open")
                                             : QStringLiteral("closed"),
                 (newState & bsHavePieces) ? QStringLiteral("has pieces")
                                           : QStringLiteral("empty")));
}

// The board's cursor shows over the border lines and the box row too, so
// carried pieces stay in sight; the picture button and the bars keep theirs.
void TfrmPlayer::puzMainCursorChange(TCursor cursor) {
    puzMain->SetControlCursor(cursor);
    const QCursor shape = BoardCursorShape(cursor);
    shpBoarderTop->setCursor(shape);
    shpBoarderBottom->setCursor(shape);
    imgSortingBoxes->setCursor(shape);
    for (TG32_Btn32* button : FBoxButtons)
        button->setCursor(shape);
    btnShowPicture->setCursor(Qt::ArrowCursor);
    // Carrying begins or ends.
    UpdateProgress();
}

void TfrmPlayer::puzMainMgnPwrChange(TMgnPow power) {
    const TPlayerActions& a = *alMain;
    (power == mpTimes2   ? a.actZoomTimes2
     : power == mpTimes4 ? a.actZoomTimes4
                         : a.actZoomNone)
        ->setChecked(true);
}

// --- keeping the commands up to date -----------------------------------------

// The check mark shows whether sounds are on; an image beside it would take
// the check mark's place.
void TfrmPlayer::UpdateSoundsCommand() {
    QAction* action = alMain->actSoundsOnOff;
    action->setIcon(QIcon());
    action->setChecked(FSounds.On());
}

void TfrmPlayer::PictureVisibilityChanged(bool visible) {
    alMain->actShowPuzzlePicture->setChecked(visible);
    UpdatePictureButton();
}

void TfrmPlayer::UpdatePictureButton() {
    const TGlyphPair glyph =
        LoadGlyphPair(alMain->actShowPuzzlePicture->isChecked() ? "IMAGE_24" : "IMAGE_24_DIM");
    btnShowPicture->SetGlyph(glyph.Normal, glyph.Fine);
}

} // namespace jigsaws

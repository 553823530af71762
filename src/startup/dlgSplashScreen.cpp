#include "startup/dlgSplashScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "startup/BitmapResource.h"
#include "startup/BitmapView.h"
#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"

namespace jigsaws {

namespace {

constexpr int ButtonWidth = 113;
constexpr int ButtonHeight = 32;
constexpr int ButtonTop = 5;
constexpr int ButtonBarHeight = 42;

struct TButtonState {
    const char* Caption;
    const char* Glyph;
    int GlyphCount;
};

// Indexed by the state number; 0 is never set.
constexpr TButtonState PrevStates[] = {{"", "", 0},
                                       {"&Previous", "ARROW_PREV_X_4_24", 4},
                                       {"&Cancel", "CANCEL_24", 1}};
constexpr TButtonState NextStates[] = {{"", "", 0},
                                       {"&Next", "ARROW_NEXT_X_4_24", 4},
                                       {"&Start", "PLAY_24", 1},
                                       {"E&xit", "EXIT_24", 1}};

// The caption follows the state every time; the glyph only when the state
// differs from the one the button shows.
void SetButtonState(QPushButton& button, int& tag, const TButtonState* states, int state) {
    button.setText(QString::fromLatin1(states[state].Caption));
    if (tag == state)
        return;
    button.setIcon(GlyphIcon(states[state].Glyph,
                             states[state].GlyphCount));
    button.setIconSize(QSize(24, 24));
    tag = state;
}

QPushButton* MakeButton(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setFixedSize(ButtonWidth, ButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TdlgSplashScreen::TdlgSplashScreen(const TPuzzlePackage& package, QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FPackage(package), FMainWindow(mainWindow) {
    setObjectName(QStringLiteral("dlgSplashScreen"));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(19);
    setFont(font);
    setMinimumSize(200, 200);
    setAccessibleName(QStringLiteral("Picture pages"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlMain = new QWidget(this);
    pnlMain->setAutoFillBackground(true);
    outer->addWidget(pnlMain);

    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    imgSplashImage = new TBitmapView(TBitmapFit::ShrinkOnly, pnlMain);
    imgSplashImage->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(imgSplashImage, 1);
    shpBoarderBottom = new QFrame(pnlMain);
    shpBoarderBottom->setFrameShape(QFrame::HLine);
    shpBoarderBottom->setFixedHeight(1);
    layout->addWidget(shpBoarderBottom);
    imgButtonsHolder = new TTiledView("PUZZLE_WATERMARK", pnlMain);
    imgButtonsHolder->setFixedHeight(ButtonBarHeight);
    layout->addWidget(imgButtonsHolder);

    bntPrev = MakeButton("&Previous", imgButtonsHolder);
    bntNext = MakeButton("&Next", imgButtonsHolder);
    bntNext->setDefault(true);
    connect(bntPrev, &QPushButton::clicked, this, [this] { RunCommand([this] { bntPrevClick(); }); });
    connect(bntNext, &QPushButton::clicked, this, [this] { RunCommand([this] { bntNextClick(); }); });

    // The whole screen, from its top left corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowState(Qt::WindowMaximized);
    PlaceButtons();
}

int TdlgSplashScreen::ShowStartPages() { return ShowSeries(FPackage.StartPages); }

int TdlgSplashScreen::ShowEndPages() { return ShowSeries(FPackage.EndPages); }

int TdlgSplashScreen::ShowSeries(const TResPointerList& pages) {
    if (pages.empty())
        return mrNone;
    FPages = &pages;
    FPageIndex = 0;
    const QPointer<QWidget> active = QApplication::activeWindow();
    const int result = exec();
    // Without a window manager nobody hands the keyboard back.
    if (QWidget* window = active.data(); window != nullptr && window->isVisible())
        window->activateWindow();
    return result;
}

void TdlgSplashScreen::ShowPage() {
    imgSplashImage->setFocus();
    const int count = PageCount();
    const TResPointer* page =
        FPageIndex >= 0 && FPageIndex < count ? (*FPages)[static_cast<std::size_t>(FPageIndex)].get() : nullptr;
    // A page that does not decode keeps the previous picture and its error
    // goes on to the caller, but only after the buttons follow the page, so
    // the user can still page past it.
    std::exception_ptr failure;
    if (page != nullptr) {
        try {
            page->LoadPicture(imgSplashImage->Bitmap());
        } catch (...) {
            failure = std::current_exception();
        }
        imgSplashImage->Changed();
        // The page is a picture; a screen reader says which one it is.
        imgSplashImage->setAccessibleName(QStringLiteral("%1 page %2 of %3")
                                              .arg(IsStartSeries() ? QStringLiteral("Start")
                                                                   : QStringLiteral("End"))
                                              .arg(FPageIndex + 1)
                                              .arg(count));
        QPalette palette = pnlMain->palette();
        palette.setColor(QPalette::Window, QColorOf(page->Header.Color));
        pnlMain->setPalette(palette);
    }

    bntPrev->setEnabled(!(FPageIndex <= 0 && IsStartSeries()));
    SetButtonState(*bntPrev, FPrevTag, PrevStates, FPageIndex > 0 || IsStartSeries() ? 1 : 2);
    const int nextState = FPageIndex < count - 1 ? 1 : IsStartSeries() ? 2 : 3;
    SetButtonState(*bntNext, FNextTag, NextStates, nextState);
    if (failure)
        std::rethrow_exception(failure);
}

void TdlgSplashScreen::bntPrevClick() {
    if (FPrevTag == 1) {
        FPageIndex = std::max(0, FPageIndex - 1);
        ShowPage();
    } else {
        done(mrCancel);
    }
}

void TdlgSplashScreen::bntNextClick() {
    if (FNextTag == 1) {
        FPageIndex = std::min(PageCount() - 1, FPageIndex + 1);
        ShowPage();
        return;
    }
    // Shown now, not modally, so the main window stands ready behind the
    // closing pages and has done its first-show work.
    if (IsStartSeries() && FMainWindow != nullptr)
        FMainWindow->show();
    done(mrOk);
}

void TdlgSplashScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        RunCommand([this] { ShowPage(); });
}

void TdlgSplashScreen::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    imgSplashImage->Bitmap().SetSize(0, 0);
}

void TdlgSplashScreen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceButtons();
}

void TdlgSplashScreen::closeEvent(QCloseEvent* event) {
    // Closed by the window system (Alt+F4): the same as a cancel.
    event->accept();
    done(mrCancel);
}

// From the right edge; the buttons' distance from the top of the bar is also
// their margin at the right and between them.
void TdlgSplashScreen::PlaceButtons() {
    const int nextLeft = width() - ButtonWidth - ButtonTop;
    bntNext->move(nextLeft, ButtonTop);
    bntPrev->move(nextLeft - ButtonWidth - ButtonTop, ButtonTop);
}

} // namespace jigsaws

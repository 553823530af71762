/*
 * Builds a small always-on-top tool window that shows the whole puzzle picture in a one-pixel
 * frame, with a bar holding Close and a size grip. When the program shows or hides it, it plays
 * the open or close sound unless FSilent is set and reports the new visibility to
 * FOnVisibleChange. The event filter on the picture turns any press into a window move: through
 * the window system when it can, otherwise by following the pointer with FDragOffset until every
 * button is released.
 */
#include "app/dlgPuzzleImage.h"

#include "startup/BitmapView.h"
#include "app/PuzzleSounds.h"
#include "resources/Resources.h"
#include "startup/BitmapResource.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSizeGrip>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace jigsaws {

namespace {

constexpr int BarHeight = 24;

QFrame* Line(QFrame::Shape shape, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    // A horizontal line is held to one pixel high and a vertical one to one pixel wide, so the
    // frame round the picture stays thin however the window grows.
    if (shape == QFrame::HLine)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

} // namespace

TdlgPuzzleImage::TdlgPuzzleImage(QWidget* owner, TPuzzleSounds& sounds)
    : QDialog(owner,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FSounds(sounds) {
    setObjectName(QStringLiteral("dlgPuzzleImage"));
    setWindowTitle(QStringLiteral("Puzzle Image"));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(13);
    font.setBold(true);
    setFont(font);
    setMinimumSize(130, 140);
    resize(130, 140);
    setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlMain = new QWidget(this);
    pnlMain->setAutoFillBackground(true);
    auto* frame = new QGridLayout(pnlMain);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    imgSplashImage = new TBitmapView(TBitmapFit::ShrinkOrEnlarge, pnlMain);
    imgSplashImage->setAccessibleName(QStringLiteral("The whole puzzle picture"));
    imgSplashImage->setCursor(Qt::SizeAllCursor);
    imgSplashImage->installEventFilter(this);
    // The grid is 3 x 3: the lines in rows 0 and 2 span all three columns, and the lines in
    // columns 0 and 2 flank the picture in the middle cell.
    frame->addWidget(Line(QFrame::HLine, pnlMain), 0, 0, 1, 3);
    frame->addWidget(Line(QFrame::VLine, pnlMain), 1, 0);
    frame->addWidget(imgSplashImage, 1, 1);
    frame->addWidget(Line(QFrame::VLine, pnlMain), 1, 2);
    frame->addWidget(Line(QFrame::HLine, pnlMain), 2, 0, 1, 3);
    layout->addWidget(pnlMain, 1);
    layout->addWidget(MakeBar());
}

TdlgPuzzleImage::~TdlgPuzzleImage() {
    // The owner is going too: it must hear nothing more.
    FOnVisibleChange = nullptr;
}

QWidget* TdlgPuzzleImage::MakeBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(BarHeight);
    QFont font = this->font();
    font.setPixelSize(11);
    bar->setFont(font);

    actClose =
        new QAction(resources::LoadIcon("EXIT"), QStringLiteral("&Close"), this);
    actClose->setToolTip(QStringLiteral("Close"));
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    miClose = new QToolButton(bar);
    miClose->setDefaultAction(actClose);
    miClose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    miClose->setAutoRaise(true);
    miClose->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch(1);
    layout->addWidget(miClose);
    // A tool window may come without a resizing border: the grip lets the
    // user size it anyway.
    layout->addWidget(new QSizeGrip(bar), 0, Qt::AlignBottom | Qt::AlignRight);
    return bar;
}

TBitmap32& TdlgPuzzleImage::Picture() {
    return imgSplashImage->Bitmap();
}

void TdlgPuzzleImage::SetPanelColor(TColor color) {
    QPalette palette = pnlMain->palette();
    palette.setColor(QPalette::Window, QColorOf(color));
    pnlMain->setPalette(palette);
}

void TdlgPuzzleImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window; only
    // shows and hides made by the program play a sound and are reported.
    if (event->spontaneous())
        return;
    if (!FSilent)
        FSounds.Play(sndPopOpen);
    if (FOnVisibleChange)
        FOnVisibleChange(true);
}

void TdlgPuzzleImage::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // Hiding the window drops any manual drag, so a move does not resume when the window is shown
    // again.
    FDragOffset.reset();
    if (!FSilent)
        FSounds.Play(sndPopClose);
    if (FOnVisibleChange)
        FOnVisibleChange(false);
}

// Any mouse button on the picture moves the window, as if its caption had
// been grabbed.
void TdlgPuzzleImage::imgSplashImageMouseDown(const QPoint& globalPosition) {
    // startSystemMove hands the move to the window system and returns false where it is not
    // supported. In that case the pointer's offset from the window's corner is kept for MouseMove.
    if (QWindow* window = windowHandle(); window != nullptr && window->startSystemMove())
        return;
    FDragOffset = globalPosition - pos();
}

bool TdlgPuzzleImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != imgSplashImage)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        imgSplashImageMouseDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // Every press is consumed, so the picture itself never receives it.
        return true;
    case QEvent::MouseMove:
        if (FDragOffset) {
            move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *FDragOffset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The drag ends only when no button is still held, so releasing one of two pressed buttons
        // keeps the window moving.
        if (FDragOffset && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            FDragOffset.reset();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace jigsaws

/*
 * A plain main window that receives the puzzle picture and settings records as a TPuzzleRecordSink
 * and holds them until it is first shown. It then loads them: the picture fills the window's
 * centre, and the settings colour its background and fill the status line. Its one menu command
 * and the window system's close both go through closeEvent, which lets the end pages cancel the
 * close.
 */
#include "app/PlayerStandIn.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "startup/BitmapResource.h"
#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"

namespace jigsaws {

TfrmPlayer::TfrmPlayer(TPlayerSession& session) : FSession(session) {
    setObjectName(QStringLiteral("frmPlayer"));
    setWindowTitle(QStringLiteral("Quolby Jigsaws"));
    FPicture = new QLabel(this);
    FPicture->setAlignment(Qt::AlignCenter);
    FPicture->setAutoFillBackground(true);
    setCentralWidget(FPicture);
    // Leaving asks the window to close, as the window system's close does.
    QAction* exit = menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Without a primary screen, the window keeps its default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

void TfrmPlayer::SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) {
    FPuzzlePictureRecord = std::move(record);
}

void TfrmPlayer::SetSettingsRecord(std::unique_ptr<TResPointer> record) {
    FSettingsRecord = std::move(record);
}

void TfrmPlayer::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The flag is cleared before the load, so later showings load nothing again.
    if (FFirstShow) {
        FFirstShow = false;
        RunCommand([this] { FirstShow(); });
    }
}

void TfrmPlayer::FirstShow() {
    if (FPuzzlePictureRecord) {
        TBitmap32 picture;
        FPuzzlePictureRecord->LoadPicture(picture);
        // A deep copy: the pixmap may otherwise share the bitmap's pixels.
        FPicture->setPixmap(QPixmap::fromImage(ImageOf(picture).copy()));
    }
    QString status = QStringLiteral("Puzzle package read");
    if (FSettingsRecord) {
        TPuzzleSettings settings;
        FSettingsRecord->LoadSettings(settings);
        QPalette palette = FPicture->palette();
        // The first settings entry gives the table colour; the remaining entries give the box
        // captions listed below.
        palette.setColor(QPalette::Window, QColorOf(settings.Entries[0].Color));
        FPicture->setPalette(palette);
        status += QStringLiteral("; boxes:");
        for (std::size_t i = 1; i < settings.Entries.size(); ++i)
            status += QLatin1Char(' ') + QString::fromLatin1(settings.Entries[i].Caption);
        // A non-zero format in the record's header is what marks auto-solve as offered.
        status += FSettingsRecord->Header.Format != 0 ? QStringLiteral("; auto-solve offered")
                                                      : QStringLiteral("; auto-solve hidden");
    }
    statusBar()->showMessage(status);
}

void TfrmPlayer::closeEvent(QCloseEvent* event) {
    // Cancelling on the end pages keeps the window open; with no splash screen, the window closes
    // at once.
    if (FSession.SplashScreen && FSession.SplashScreen->ShowEndPages() == mrCancel)
        event->ignore();
    else
        event->accept();
}

} // namespace jigsaws

/*
 * Builds the real player window for widget tests and drives it the way a user would. Open packs a
 * package into a temporary file, reads it as the program start does, shows the window and waits
 * until it is active; OpenOwn does the same for a file that holds no package. The other helpers
 * send mouse and key events to the board, answer modal dialogs through WhenModal, and expose the
 * puzzle, the box buttons and the recorded sounds. Open or OpenOwn must run before any helper that
 * uses FWindow. After TearDown or Crash, Open can be called again.
 */
#include "MainWindowFixture.h"

#include "WidgetTestSupport.h"
#include "app/BoxButtonRow.h"
#include "app/G32_Btn32.h"
#include "app/PlayerActions.h"
#include "app/dlgDifficultySelector.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "package/PictureEncoder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace jigsaws::testing {

TPackageContents SmallPuzzle() {
    TPackageContents contents;
    contents.PuzzlePicture =
        TPackagePicture{"picture", rfJpeg, EncodeJpeg(PatternBitmap(320, 240), false)};
    return contents;
}

TPuzzleSettings LetteredSettings() {
    TPuzzleSettings settings;
    // Entry 0 holds the table's colour, which the tests compare with the window's table colour;
    // entries from 1 on belong to boxes 0 upward.
    settings.Entries[0].Color = 0x00405060;
    for (std::size_t i = 1; i < settings.Entries.size(); ++i) {
        // Entry i gets the caption 'A'+i-1 and the colour 0x00E0E0E0 minus i times 0x00101000.
        // Entry 1 is "A" with 0x00D0D0E0, and entry 10 is "J" with 0x004040E0, so no two boxes
        // share a colour.
        settings.Entries[i].Caption = std::string(1, static_cast<char>('A' + i - 1));
        settings.Entries[i].Color = 0x00E0E0E0 - static_cast<TColor>(i) * 0x00101000;
    }
    return settings;
}

void MainWindowTest::Open(const TPackageContents& contents) {
    const auto file = Dir.File("player");
    WriteFile(file, BuildPuzzlePackage(contents));
    // Each test keeps its automatic saves to itself.
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString((Dir.Path() / "data").string())));
    // As the main block does it: the package first, its picture loading on a
    // thread of its own while the window is built.
    TRecordingSink records;
    // The window does not exist yet, so the package is read into a recording sink. Its picture and
    // settings records are kept and handed to the window once it is built.
    ReadPuzzlePackage(file, FSession.Package, records);
    // Only the first picture record starts decoding, and it starts before the window is
    // constructed, so decoding overlaps the building.
    if (!records.Pictures.empty())
        FSession.FirstPicture.Start(*records.Pictures.front());
    // The window starts its sounds through FSounds, which is where StartedSounds reads them.
    FWindow = std::make_unique<TfrmPlayer>(FSession, FSounds);
    FSession.SplashScreen = std::make_unique<TdlgSplashScreen>(FSession.Package, FWindow.get());
    // The kept records are moved into the window, pictures first and then settings.
    for (auto& record : records.Pictures)
        FWindow->SetPuzzlePictureRecord(std::move(record));
    for (auto& record : records.Settings)
        FWindow->SetSettingsRecord(std::move(record));
    FWindow->show();
    FWindow->activateWindow();
    // Shortcuts such as F10 and Ctrl+Plus reach only the active window, so the tests need this
    // wait. If the wait fails, Open ends with a fatal failure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    // Sounds started by the first show are dropped, so each test sees only the sounds its own
    // steps start.
    ForgetStartedSounds();
}

void MainWindowTest::OpenOwn(const std::function<void(TfrmPlayer&)>& choose) {
    const auto file = Dir.File("player");
    // The file holds plain text rather than a package, so the read finds no package and the window
    // gets its first game from `choose`.
    WriteFile(file, TextBytes("a player without a package"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString((Dir.Path() / "data").string())));
    // PieceCount is copied into the session before the window is created.
    FSession.PieceCount = PieceCount;
    FWindow = std::make_unique<TfrmPlayer>(FSession, FSounds);
    FSession.SplashScreen = std::make_unique<TdlgSplashScreen>(FSession.Package, FWindow.get());
    // Here the window already exists and is itself the sink given to the reader.
    ReadPuzzlePackage(file, FSession.Package, *FWindow);
    // `choose` runs before show, so the game it sets up is the one the first show displays.
    choose(*FWindow);
    FWindow->show();
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    ForgetStartedSounds();
}

void MainWindowTest::Crash() {
    // Destroying the window without close() sends it no close event, so nothing the window does on
    // closing runs. It goes before the splash screen and the package it was built on.
    FWindow.reset();
    FSession.SplashScreen.reset();
    FSession.Package = {};
}

// Tests also call this in the middle of a run, before opening again. Each reset leaves the fixture
// ready for another Open.
void MainWindowTest::TearDown() {
    // Popups and the picture window go with the window.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    FWindow.reset();
    FSession.SplashScreen.reset();
    FSession.Package = {};
    ForgetStartedSounds();
}

TPuzzle& MainWindowTest::Puzzle() {
    return FWindow->puzMain->Puzzle();
}

TG32_Btn32& MainWindowTest::BoxButton(int box) {
    // at() throws std::out_of_range for a box past the last button. Boxes count from 0: F3 toggles
    // box 2.
    return *FWindow->FBoxButtons.at(static_cast<std::size_t>(box));
}

void MainWindowTest::Play(int difficulty) {
    const QObject context;
    // The answer is set up before the command is triggered, so it is in place when the chooser
    // opens. It picks the challenge's radio button and then OK.
    WhenModal<TdlgDifficultySelector>(context, [difficulty](TdlgDifficultySelector& chooser) {
        chooser.rgDifficulty->button(difficulty)->click();
        chooser.btnOK->click();
    });
    FWindow->alMain->actPlay->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The local point is mapped to global coordinates as well. As Qt expects, `button` is the
    // button that changed and `buttons` is the state after the event, so a release passes
    // LeftButton with NoButton.
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so the widget has handled it before this returns.
    QApplication::sendEvent(&widget, &event);
}

QPoint MainWindowTest::PickUpAGroup() {
    TPuzzle& puzzle = Puzzle();
    const TPiece& piece = *puzzle.Table().FGroups.back()->Pieces(0);
    // The click lands at the centre of the group's first piece: a piece at (100, 50) of size 40 by
    // 30 is clicked at (120, 65). The point is returned so a caller can right-click there to put
    // the group down.
    const QPoint at(piece.FX + puzzle.PieceWidth() / 2, piece.FY + puzzle.PieceHeight() / 2);
    SendMouse(*FWindow->puzMain, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(*FWindow->puzMain, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return at;
}

void MainWindowTest::NudgeAGroup() {
    Nudge(*Puzzle().Table().FGroups.back()->Pieces(0));
}

void MainWindowTest::Nudge(const TPiece& piece) {
    DragBy(piece, QPoint(8, 8));
}

void MainWindowTest::DragBy(const TPiece& piece, QPoint by) {
    DragOnBoard(*FWindow->puzMain, piece, by);
}

void DragOnBoard(TG32_CustomPuzzle& board, const TPiece& piece, QPoint by) {
    const TPuzzle& puzzle = board.Puzzle();
    const QPoint from(piece.FX + puzzle.PieceWidth() / 2, piece.FY + puzzle.PieceHeight() / 2);
    SendMouse(board, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        SendMouse(board, QEvent::MouseMove, from + by * i / 4, Qt::NoButton, Qt::LeftButton);
    SendMouse(board, QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
}

void MainWindowTest::KeyClick(int key) {
    QTest::keyClick(FWindow.get(), static_cast<Qt::Key>(key));
    // Processing events afterwards lets anything the key queued happen before the test checks.
    Flush();
}

void MainWindowTest::Flush() {
    QApplication::processEvents();
}

// Two answers are set up before the command runs: one picks the file in the file window after
// `look` has seen it, and one records and accepts a following message box. `message` stays empty
// when no box opens.
QString MainWindowTest::RunAnsweringFile(QAction* command, const std::filesystem::path& file,
                                         const std::function<void(QFileDialog&)>& look) {
    const QObject context;
    QString message;
    WhenModal<QFileDialog>(context, [&look, &file](QFileDialog& dialog) {
        if (look)
            look(dialog);
        ChooseFile(dialog, file);
    });
    WhenModal<QMessageBox>(context, [&message](QMessageBox& box) {
        message = box.text();
        box.accept();
    });
    command->trigger();
    Flush();
    return message;
}

} // namespace jigsaws::testing

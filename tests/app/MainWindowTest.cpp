// The main window over a package: its first showing, its commands and its
// answers to the board's events.

#include "BitmapMatch.h"
#include "MainWindowFixture.h"
#include "PieceLookup.h"
#include "WidgetTestSupport.h"
#include "app/G32_Btn32.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/PuzzleSounds.h"
#include "app/dlgAbout.h"
#include "app/dlgDifficultySelector.h"
#include "app/dlgHowToPlay.h"
#include "board/BoardTypes.h"
#include "model/GameRules.h"
#include "app/dlgPuzzleImage.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "startup/ModalResult.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QScrollBar>
#include <QTextBrowser>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>
#include <utility>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;
using Sounds = std::vector<std::string_view>;

// The fixture gets its own name so the tests read as MainWindow.<test>.
class MainWindow : public MainWindowTest {};

TEST_F(MainWindow, FirstShowDealsAnEasyGameOnThePackagePicture) {
    Open();
    EXPECT_EQ(Window().puzMain->Difficulty(), dfEasy);
    // An easy game on the 320 by 240 package picture deals 30 groups.
    EXPECT_EQ(Puzzle().GroupCount(), 30);
    // The picture window holds the picture and opens at half its size.
    EXPECT_EQ(Window().FPuzzleImage->Picture().Width(), 320);
    // Half the picture, 160 by 120, plus 2 and 26: the window is expected at 162 by 146.
    EXPECT_EQ(Window().FPuzzleImage->size(), QSize(320 / 2 + 2, 240 / 2 + 26));
    EXPECT_FALSE(Window().FPuzzleImage->isVisible());
}

// The picture decodes on a thread while the window is built; when it is
// damaged, the first show says so with the decoder's own words, as a load on
// the spot did, and no game is dealt.
TEST_F(MainWindow, ADamagedPackagePictureIsReportedAtTheFirstShow) {
    TPackageContents contents = SmallPuzzle();
    // Cutting the JPEG data to half its length leaves a picture the decoder cannot finish.
    contents.PuzzlePicture->Data.resize(contents.PuzzlePicture->Data.size() / 2);
    const QObject context;
    QString message;
    // The box opens during Open, so the answer has to be in place before Open is called.
    WhenModal<QMessageBox>(context, [&message](QMessageBox& box) {
        message = box.text();
        box.accept();
    });
    Open(contents);
    // Only the start of the text is checked; the decoder may add more after it.
    EXPECT_TRUE(message.startsWith(QStringLiteral("the JPEG picture cannot be decoded"))) << message.toStdString();
    EXPECT_EQ(Puzzle().GroupCount(), 0);
}

TEST_F(MainWindow, SettingsRecordRenamesAndColoursTheBoxesAndTheTable) {
    TPackageContents contents = SmallPuzzle();
    contents.Settings = LetteredSettings();
    Open(contents);

    // Box b takes entry b+1, and entry 0 colours the table, the board and the Show Picture button.
    const TPuzzleSettings settings = LetteredSettings();
    for (int box = 0; box < 10; ++box) {
        const TBoxSetting& entry = settings.Entries[static_cast<std::size_t>(box) + 1];
        EXPECT_EQ(BoxButton(box).Caption(), QString::fromStdString(entry.Caption)) << "box " << box;
        EXPECT_EQ(BoxButton(box).Color(), entry.Color) << "box " << box;
        EXPECT_EQ(Puzzle().Container(box)->FCaption, entry.Caption) << "box " << box;
    }
    EXPECT_EQ(Window().TableColor(), settings.Entries[0].Color);
    EXPECT_EQ(Window().puzMain->Color(), settings.Entries[0].Color);
    EXPECT_EQ(Window().btnShowPicture->Color(), settings.Entries[0].Color);

    // The hidden box's button shows its new caption when its game comes.
    EXPECT_TRUE(BoxButton(9).isHidden());
    // Box 9's button stays hidden until a Hidden game is dealt; it then shows the caption the
    // settings gave it.
    Play(dfHidden);
    EXPECT_TRUE(BoxButton(9).isVisible());
    EXPECT_EQ(BoxButton(9).Caption(), QStringLiteral("J"));
}

// One case of the Auto Solve menu entry. HasSettings says whether a settings record is packed,
// AutoSolve is the flag the package carries, and Shown is the visibility expected.
struct AutoSolveCase {
    const char* Name;
    bool HasSettings;
    bool AutoSolve;
    bool Shown;
};

// gtest prints the case by its name instead of its bytes.
void PrintTo(const AutoSolveCase& c, std::ostream* out) {
    *out << c.Name;
}

class AutoSolveCommand : public MainWindowTest,
                         public ::testing::WithParamInterface<AutoSolveCase> {};

TEST_P(AutoSolveCommand, IsOfferedAsTheSettingsRecordSays) {
    TPackageContents contents = SmallPuzzle();
    if (GetParam().HasSettings)
        contents.Settings = LetteredSettings();
    contents.AutoSolve = GetParam().AutoSolve;
    Open(contents);
    EXPECT_EQ(Window().bmMain->miAutoSolve->isVisible(), GetParam().Shown);
}

// With no settings record the command is shown. A record with AutoSolve false hides it, and one
// with AutoSolve true shows it. The last argument names each case, as in
// AutoSolveCommand.IsOfferedAsTheSettingsRecordSays/Format0.
INSTANTIATE_TEST_SUITE_P(MainWindow, AutoSolveCommand,
                         ::testing::Values(AutoSolveCase{"NoSettings", false, false, true},
                                           AutoSolveCase{"Format0", true, false, false},
                                           AutoSolveCase{"Format1", true, true, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(MainWindow, F10TogglesTheHiddenBoxOnlyWhenItIsEnabled) {
    Open();
    Play(dfHidden);
    TCollectionContainer& hidden = *Puzzle().Container(HiddenBoxID);
    // At the start of a Hidden game the hidden box is disabled.
    ASSERT_FALSE(hidden.Enabled());

    // While the box is disabled, F10 neither opens it, plays a sound nor puts the menu bar into
    // use.
    KeyClick(Qt::Key_F10);
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_EQ(Window().bmMain->MainMenu->activeAction(), nullptr) << "F10 entered the menu bar";
    EXPECT_EQ(StartedSounds(), Sounds{});

    // Every other piece joined: the box may be opened and closed.
    hidden.SetEnabled(true);
    KeyClick(Qt::Key_F10);
    EXPECT_TRUE(hidden.IsVisible());
    KeyClick(Qt::Key_F10);
    EXPECT_FALSE(hidden.IsVisible());
    // Each real toggle plays its own sound: POPOPEN on opening, POPCLOSE on closing.
    EXPECT_EQ(StartedSounds(), (Sounds{"POPOPEN", "POPCLOSE"}));
    EXPECT_EQ(Window().bmMain->MainMenu->activeAction(), nullptr);
}

TEST_F(MainWindow, FunctionKeysToggleTheirBoxesAndTheButtonGlyphsFollow) {
    Open();
    // The glyph is copied before the toggle so that it can be compared with the glyph of the open
    // box.
    const TBitmap32 closedGlyph = BoxButton(2).Glyph();
    KeyClick(Qt::Key_F3);
    EXPECT_TRUE(Puzzle().Container(2)->IsVisible());
    EXPECT_NE(BoxButton(2).Glyph().Width(), 0);
    EXPECT_FALSE(SameBitmap(BoxButton(2).Glyph(), closedGlyph))
        << "the glyph of an open box looks like that of a closed one";
    KeyClick(Qt::Key_F3);
    EXPECT_FALSE(Puzzle().Container(2)->IsVisible());
    // Only box 2 may be open after the round trip; every other box stays closed.
    for (int box : {0, 1, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(Puzzle().Container(box)->IsVisible()) << "box " << box;
}

TEST_F(MainWindow, CompletionHidesThePictureSilentlyAppplaudsAndOpensNoMenu) {
    Open();
    // F11 opens the picture window, which is the only sound checked before completion.
    KeyClick(Qt::Key_F11);
    ASSERT_TRUE(Window().FPuzzleImage->isVisible());
    EXPECT_EQ(StartedSounds(), Sounds{"POPOPEN"});
    Window().alMain->actZoomTimes2->trigger();
    // With Auto Solve on, a single nudge of any group finishes the puzzle, as the check of one
    // group shows.
    Window().alMain->actAutoSolve->trigger();
    // The sounds of the setup are dropped, so only applause should follow.
    ForgetStartedSounds();

    NudgeAGroup();
    Flush();

    ASSERT_EQ(Puzzle().GroupCount(), 1);
    EXPECT_FALSE(Window().FPuzzleImage->isVisible());
    EXPECT_FALSE(Window().alMain->actShowPuzzlePicture->isChecked());
    EXPECT_EQ(StartedSounds(), Sounds{"APPLAUSE"});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Completion turns the magnifier off, and its command follows.
    EXPECT_TRUE(Window().alMain->actZoomNone->isChecked());
    Window().bmMain->mnuFile->close();
}

TEST_F(MainWindow, WithSoundsOffNothingPlays) {
    Open();
    Window().alMain->actSoundsOnOff->trigger();
    EXPECT_FALSE(Window().Sounds().On());
    EXPECT_FALSE(Window().alMain->actSoundsOnOff->isChecked());
    // Picture, help, sort, Auto Solve and completion would each normally start a sound; with
    // sounds off the list must stay empty.
    KeyClick(Qt::Key_F11);
    KeyClick(Qt::Key_F1);
    Window().alMain->actSortTable->trigger();
    Window().alMain->actAutoSolve->trigger();
    NudgeAGroup();
    ASSERT_EQ(Puzzle().GroupCount(), 1);
    EXPECT_EQ(StartedSounds(), Sounds{});

    Window().alMain->actSoundsOnOff->trigger();
    EXPECT_TRUE(Window().Sounds().On());
    // The command's text follows its state: after the second trigger it reads "&On".
    EXPECT_EQ(Window().alMain->actSoundsOnOff->text(), QStringLiteral("&On"));
    Window().bmMain->mnuFile->close();
}

TEST_F(MainWindow, JoiningAndSortingPlayTheirSounds) {
    Open();
    Window().alMain->actSortTable->trigger();
    EXPECT_EQ(StartedSounds(), Sounds{"SORT"});
    ForgetStartedSounds();
    // Two pieces side by side in their places join.
    TPuzzle& puzzle = Puzzle();
    // These are the pieces at cells (0, 0) and (1, 0).
    TPiece* left = &PieceAt(puzzle, 0, 0);
    TPiece* right = &PieceAt(puzzle, 1, 0);
    // The right piece goes on top, exactly beside the left one, then is
    // nudged by the mouse within snapping distance.
    right->FGroup->BringToFront();
    // The right piece is placed exactly one piece width to the right of the left piece's corner,
    // the spot where it joins.
    PlaceCell(*right, left->FX + puzzle.PieceWidth(), left->FY);
    Nudge(*right);
    EXPECT_EQ(left->FGroup, right->FGroup);
    // Sorting played SORT, and these sounds were cleared before the join, so SLASH is the only
    // one.
    EXPECT_EQ(StartedSounds(), Sounds{"SLASH"});
}

// A pointer to a member of TPlayerActions, so one loop can trigger each display command and check
// the kinds it shows.
struct PieceDisplayCase {
    QAction* TPlayerActions::*Action;
    TPieceKinds Kinds;
};

TEST_F(MainWindow, PieceDisplayCommandsLimitTheBoardToTheirPieces) {
    Open();
    for (const PieceDisplayCase& c :
         {PieceDisplayCase{&TPlayerActions::actShowEdgePieces, pkEdge},
          PieceDisplayCase{&TPlayerActions::actShowCenterPieces, pkCentre},
          PieceDisplayCase{&TPlayerActions::actShowAllPieces, pkBoth}}) {
        // .* applies the member pointer to the window's actions object.
        QAction* action = (*Window().alMain).*c.Action;
        action->trigger();
        EXPECT_EQ(Puzzle().ShowKinds(), c.Kinds) << action->objectName().toStdString();
        // The three commands form an exclusive group, and the one just triggered must be its
        // checked action.
        EXPECT_EQ(Window().alMain->PieceDisplayGroup->checkedAction(), action);
    }
}

TEST_F(MainWindow, SortMethodAndZoomCommandsReachTheBoardAndFollowIt) {
    Open();
    Window().alMain->actSortByColour->trigger();
    EXPECT_EQ(Puzzle().SortMode(), smColour);
    EXPECT_FALSE(Window().alMain->actSortByShape->isChecked());
    Window().alMain->actSortByShape->trigger();
    EXPECT_EQ(Puzzle().SortMode(), smShape);

    Window().alMain->actZoomTimes4->trigger();
    EXPECT_EQ(Window().puzMain->MgnPow(), mpTimes4);
    // A change the board makes by itself checks the matching command.
    Window().puzMain->SetMgnPow(mpTimes2);
    EXPECT_TRUE(Window().alMain->actZoomTimes2->isChecked());
    EXPECT_FALSE(Window().alMain->actZoomTimes4->isChecked());
    Window().alMain->actZoomNone->trigger();
    EXPECT_EQ(Window().puzMain->MgnPow(), mpNone);
}

TEST_F(MainWindow, ChallengeChooserOpensOnTheRunningChallengeAndCancelKeepsTheGame) {
    Open();
    Play(dfMedium);
    // The first group's address is kept; if it is the same after Cancel, no new game was dealt.
    const TPieceCollection* firstGroup = Puzzle().Table().FGroups.front().get();
    const int groups = Puzzle().GroupCount();

    int shownChallenge = -1;
    const QObject context;
    WhenModal<TdlgDifficultySelector>(context, [&](TdlgDifficultySelector& chooser) {
        // The chooser opens with the running challenge already checked, which this records.
        shownChallenge = chooser.rgDifficulty->checkedId();
        chooser.btnCancel->click();
    });
    Window().alMain->actPlay->trigger();

    EXPECT_EQ(shownChallenge, dfMedium);
    EXPECT_EQ(Window().puzMain->Difficulty(), dfMedium);
    EXPECT_EQ(Puzzle().GroupCount(), groups);
    EXPECT_EQ(Puzzle().Table().FGroups.front().get(), firstGroup);
}

TEST_F(MainWindow, AboutShowsTheAgreementOnlyWhenThePackageHasOne) {
    // Each pass opens its own window and ends with TearDown, so the second pass starts clean.
    // gtest calls TearDown once more after the test.
    for (const bool withAgreement : {false, true}) {
        SCOPED_TRACE(withAgreement ? "with agreement" : "without agreement");
        TPackageContents contents = SmallPuzzle();
        if (withAgreement)
            contents.Agreement = TPackageAgreement{"{A}", "Play fair.\r\nCaf\xE9."};
        Open(contents);

        QString shown;
        QString agreement;
        const QObject context;
        WhenModal<QDialog>(context, [&](QDialog& about) {
            shown = about.objectName();
            if (auto* licensed = dynamic_cast<TdlgAboutWithLicense*>(&about)) {
                agreement = licensed->memLicense->toPlainText();
                EXPECT_TRUE(licensed->memLicense->isReadOnly());
            }
            // A reference dynamic_cast throws std::bad_cast if the dialog is not an about window.
            dynamic_cast<TAboutWindow&>(about).btnOK->click();
        });
        Window().alMain->actAbout->trigger();

        EXPECT_EQ(shown, withAgreement ? QStringLiteral("dlgAboutWithLicense")
                                       : QStringLiteral("dlgAbout"));
        // The CRLF is shown as a single newline, and 0xE9 is read as U+00E9.
        EXPECT_EQ(agreement, withAgreement ? QStringLiteral("Play fair.\nCaf\u00E9.") : QString());
        TearDown();
    }
}

TEST_F(MainWindow, ClosingAsksTheEndPagesWhoseCancelKeepsTheWindow) {
    TPackageContents contents = SmallPuzzle();
    contents.EndPages.push_back({"end", rfJpeg, EncodeJpeg(PatternBitmap(20, 10), false)});
    Open(contents);

    const QObject context;
    // In the end pages, bntPrev cancels the closing and the window stays; bntNext below lets the
    // window close.
    WhenModal<TdlgSplashScreen>(context, [](TdlgSplashScreen& pages) { pages.bntPrev->click(); });
    Window().alMain->actExit->trigger();
    EXPECT_TRUE(Window().isVisible());

    WhenModal<TdlgSplashScreen>(context, [](TdlgSplashScreen& pages) { pages.bntNext->click(); });
    Window().alMain->actExit->trigger();
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(MainWindow, ANewWindowShowsAllPiecesSortsByShapeAndHasNoMagnifier) {
    Open();
    const TPlayerActions& a = *Window().alMain;
    EXPECT_TRUE(a.actShowAllPieces->isChecked());
    EXPECT_TRUE(a.actSortByShape->isChecked());
    EXPECT_TRUE(a.actZoomNone->isChecked());
    EXPECT_FALSE(a.actAutoSolve->isChecked());
}

TEST_F(MainWindow, ZoomKeysAndTheWheelMoveTheViewAndTheBarShowsTheZoom) {
    Open();
    TG32_CustomPuzzle& board = *Window().puzMain;
    QLabel& shown = *Window().findChild<QLabel*>(QStringLiteral("lblViewZoom"));
    ASSERT_TRUE(board.ShowsWholeTable());
    // The zoom that fits the whole table is the base for every later check. The zoom label shows
    // only when that zoom is not 1.
    const double fit = board.View().Zoom();
    EXPECT_EQ(shown.isVisible(), fit != 1.0);

    QTest::keyClick(&Window(), Qt::Key_Plus, Qt::ControlModifier);
    Flush();
    // One Ctrl+Plus multiplies the zoom by ZoomStep exactly.
    EXPECT_DOUBLE_EQ(board.View().Zoom(), fit * TBoardView::ZoomStep);
    EXPECT_FALSE(board.ShowsWholeTable());
    EXPECT_TRUE(shown.isVisible());
    // The label shows the zoom as a rounded percentage: a zoom of 1.25 reads "Zoom 125 %".
    EXPECT_EQ(shown.text(), QStringLiteral("Zoom %1 %").arg(qRound(board.View().Zoom() * 100)));

    // Ctrl+wheel zooms about the pointer: the table point under it stays.
    const QPointF at(40, 30);
    const TPoint under = board.ControlToTable(at);
    // An angle delta of 120 is one wheel notch forward.
    QWheelEvent closer(at, board.mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&board, &closer);
    EXPECT_GT(board.View().Zoom(), fit * TBoardView::ZoomStep);
    const TPoint after = board.ControlToTable(at);
    // The table point under the pointer may move by at most 1 after the zoom.
    EXPECT_NEAR(after.X, under.X, 1);
    EXPECT_NEAR(after.Y, under.Y, 1);

    // Zoomed in, the plain wheel scrolls: the pointer shows the table further down.
    QWheelEvent roll(at, board.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&board, &roll);
    // A notch back without Ctrl scrolls rather than zooms, so the same pointer position now lies
    // over a greater table Y.
    EXPECT_GT(board.ControlToTable(at).Y, after.Y);

    QTest::keyClick(&Window(), Qt::Key_0, Qt::ControlModifier);
    Flush();
    EXPECT_TRUE(board.ShowsWholeTable());
    // Ctrl+0 brings back the exact fitting zoom, and with it the label's first visibility.
    EXPECT_DOUBLE_EQ(board.View().Zoom(), fit);
    EXPECT_EQ(shown.isVisible(), fit != 1.0);
}

// A published puzzle starts filling the screen without a frame; Full Screen
// lets it play in a window and back.
TEST_F(MainWindow, APublishedPuzzleStartsFullScreenAndFullScreenSwitchesToAWindow) {
    Open();
    const auto frameless = [this] {
        return Window().windowFlags().testFlag(Qt::FramelessWindowHint);
    };
    QAction& fullScreen = *Window().alMain->actFullScreen;
    EXPECT_TRUE(frameless());
    EXPECT_TRUE(fullScreen.isChecked());
    EXPECT_EQ(Window().FHintStrip, nullptr) << "a published puzzle shows no hint";
    EXPECT_EQ(fullScreen.shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    // Full screen means the window's geometry equals the whole screen's.
    EXPECT_EQ(Window().geometry(), Window().screen()->geometry());
    fullScreen.trigger();
    Flush();
    EXPECT_FALSE(frameless());
    EXPECT_TRUE(Window().isVisible());
    // Once in a window, it has a frame and is narrower than the screen.
    EXPECT_LT(Window().width(), Window().screen()->geometry().width());
    fullScreen.trigger();
    Flush();
    EXPECT_TRUE(frameless());
    EXPECT_EQ(Window().geometry(), Window().screen()->geometry());
}

// While groups are carried the bar says how many pieces and what puts them
// down, and the board shows the carrying cursor; putting them down brings
// the progress back.
TEST_F(MainWindow, CarryingShowsOnTheBarAndAsTheCursor) {
    Open();
    QLabel& bar = *Window().bmMain->lblProgress;
    const QString progress = bar.text();
    const QPoint at = PickUpAGroup();
    Flush();
    // How many pieces the click picked up depends on the group; the test requires only that it is
    // more than none.
    const int carried = CarriedPieces(Puzzle());
    ASSERT_GT(carried, 0);
    EXPECT_EQ(bar.text(), QString::fromStdString(CarryingText(carried)));
    EXPECT_EQ(Window().puzMain->BoardCursor(), crCarryPiece);
    // The box buttons take the board's cursor shape while pieces are carried.
    EXPECT_EQ(Window().FBoxButtons.front()->cursor().shape(),
              Window().puzMain->cursor().shape());

    // A right click at the point of pickup puts everything down.
    QTest::mouseClick(Window().puzMain, Qt::RightButton, {}, at);
    Flush();
    EXPECT_EQ(CarriedPieces(Puzzle()), 0);
    EXPECT_EQ(bar.text(), progress);
    EXPECT_EQ(Window().puzMain->BoardCursor(), crPuzzleNormal);
}

// In a window as narrow as it goes, the bar's texts show whole: the maker's
// notice and then the zoom make room for what is carried; a wide window has
// room for all of them.
TEST_F(MainWindow, TheBarsTextsShowWholeInANarrowWindow) {
    Open();
    TPlayerBars& bars = *Window().bmMain;
    const auto whole = [](const QLabel& label) {
        // A label shows whole when it is at least as wide as its size hint.
        return label.width() >= label.sizeHint().width();
    };
    const auto inside = [&bars](const QWidget& item) {
        // A widget is inside when its rectangle, mapped into the bars, lies within the bars' own
        // rectangle.
        const QRect at(item.mapTo(&bars, QPoint(0, 0)), item.size());
        return bars.rect().contains(at);
    };
    // Picking up a group first puts the carrying text on the bar, so the narrow layout is checked
    // with that text.
    PickUpAGroup();
    // A published puzzle starts full screen; Full Screen again makes it a window.
    Window().alMain->actFullScreen->trigger();
    Window().showNormal();
    // The window is shrunk to its minimum size, the narrowest the layout allows.
    Window().resize(Window().minimumSize());
    Flush();
    ASSERT_GT(CarriedPieces(Puzzle()), 0);
    EXPECT_TRUE(whole(*bars.lblProgress)) << bars.lblProgress->text().toStdString();
    // The progress text must end before the quick buttons start.
    EXPECT_LE(bars.lblProgress->geometry().right(), bars.QuickButtons->geometry().left());
    EXPECT_TRUE(inside(*bars.QuickButtons));
    // In a narrow window these labels may be hidden to make room; they are checked only when they
    // show.
    for (const QLabel* label : {bars.lblViewZoom, bars.miQuolbyLabel})
        if (label->isVisibleTo(&bars)) {
            EXPECT_TRUE(whole(*label)) << label->text().toStdString();
            EXPECT_TRUE(inside(*label)) << label->text().toStdString();
        }
    if (bars.lblViewZoom->isVisibleTo(&bars)) {
        EXPECT_LE(bars.lblViewZoom->geometry().right(), bars.lblProgress->geometry().left());
    }

    // At 1800 wide, the maker's notice shows again, and the zoom label follows the rule of the
    // first show.
    Window().resize(1800, Window().minimumHeight());
    Flush();
    EXPECT_TRUE(bars.miQuolbyLabel->isVisibleTo(&bars));
    EXPECT_TRUE(whole(*bars.miQuolbyLabel));
    EXPECT_TRUE(bars.lblViewZoom->isVisibleTo(&bars) == (Window().puzMain->View().Zoom() != 1.0));
}

TEST(CarryingText, CountsThePiecesInTheirNumber) {
    // Nothing carried gives an empty text; one piece takes "piece" and "it", and more take
    // "pieces" and "them".
    EXPECT_EQ(CarryingText(0), "");
    EXPECT_EQ(CarryingText(1), "Carrying 1 piece - right click to put it down");
    EXPECT_EQ(CarryingText(3), "Carrying 3 pieces - right click to put them down");
}

// A command that cannot be chosen now (Undo before the first move) is drawn
// greyed in its menu, not in the colour of those that can.
TEST_F(MainWindow, MenuCommandsThatCannotBeChosenAreGreyed) {
    Open();
    QMenu& tools = *Window().bmMain->mnuTools;
    QAction& undo = *Window().alMain->actUndo;
    QAction& sort = *Window().alMain->actSortTable;
    ASSERT_FALSE(undo.isEnabled());
    ASSERT_TRUE(sort.isEnabled());
    // The menu is never shown, so adjustSize gives it its size before grab draws it.
    tools.adjustSize();
    const QImage shown = tools.grab().toImage();
    // actionGeometry is in logical pixels while the image is in device pixels. With a ratio of 2,
    // a row whose top is 10 starts at image row 20.
    const qreal ratio = shown.devicePixelRatio();
    const QRgb text = tools.palette().color(QPalette::Active, QPalette::Text).rgb();
    // Pixels of the menu's text colour on the row of an action, past its image.
    const auto textPixels = [&](const QAction& action) {
        const QRect row = tools.actionGeometry(const_cast<QAction*>(&action));
        int count = 0;
        for (int y = qRound(row.top() * ratio); y < qRound((row.bottom() + 1) * ratio); ++y)
            for (int x = qRound((row.left() + 28) * ratio); x < qRound(row.right() * ratio); ++x)
                count += (shown.pixel(x, y) & 0xFFFFFF) == (text & 0xFFFFFF) ? 1 : 0;
        return count;
    };
    EXPECT_GT(textPixels(sort), 0);
    // A greyed command draws no pixel in the active text colour.
    EXPECT_EQ(textPixels(undo), 0) << "Undo is drawn like a command that can be chosen";
}

// How to Play is in the Help menu and tells every control; its window fits
// a small screen, can be resized and scrolls.
TEST_F(MainWindow, HowToPlayTellsTheControlsInAWindowThatFitsTheScreen) {
    Open();
    EXPECT_TRUE(Window().bmMain->mnuHelp->actions().contains(Window().alMain->actHowToPlay));
    const QObject context;
    QString page;
    QSize size;
    bool scrolls = false;
    WhenModal<TdlgHowToPlay>(context, [&](TdlgHowToPlay& dialog) {
        page = dialog.txtControls->toPlainText();
        size = dialog.size();
        // A maximum above 0 means the page is taller than its view and scrolls.
        scrolls = dialog.txtControls->verticalScrollBar()->maximum() > 0;
        EXPECT_TRUE(dialog.isSizeGripEnabled());
        EXPECT_FALSE(dialog.accessibleName().isEmpty());
        // The Close button of the button box answers the dialog, so trigger can return.
        dialog.btnClose->button(QDialogButtonBox::Close)->click();
    });
    Window().alMain->actHowToPlay->trigger();
    Flush();
    // An empty page means the answer never ran, so no How to Play window opened.
    ASSERT_FALSE(page.isEmpty()) << "How to Play showed no window";
    const QSize screen = Window().screen()->availableGeometry().size();
    EXPECT_LE(size.width(), screen.width());
    EXPECT_LE(size.height(), screen.height());
    EXPECT_TRUE(scrolls) << "the whole page fits an 800 by 600 screen: no test of the scrolling";
    // Each listed control must appear by name in the page's plain text.
    for (const char* control :
         {"Drag", "Click", "Right click", "rubber band", "F1", "F9", "F10", "F11", "Ctrl+Z",
          "Ctrl+Shift+Z", "Ctrl+0", "Home", "Page Up", "Page Down", "Ctrl+Shift+F", "Tab",
          "Shift+Tab", "Space", "Shift+arrows", "Ctrl+Shift+arrows", "Enter", "Escape",
          "Magnifier", "Sort Table"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(control))) << control;
}

TEST_F(MainWindow, TheTitleAndTheHintsCallTheProgramByItsFullName) {
    Open();
    const TPlayerActions& a = *Window().alMain;
    // Each pair holds the text shown and the text expected.
    const std::pair<QString, const char*> texts[] = {
        {Window().windowTitle(), "Quolby Jigsaws"},
        {a.actExit->statusTip(), "Close Quolby Jigsaws"},
        {a.actExit->toolTip(), "Close Quolby Jigsaws (Ctrl+X)"},
        {a.actAbout->statusTip(), "About Quolby Jigsaws"},
        {a.actInternet->statusTip(), "Visit Quolby Jigsaws on the internet"},
        {a.actPlay->statusTip(), "Start a new game"},
    };
    for (const auto& [shown, expected] : texts)
        EXPECT_EQ(shown, QString::fromLatin1(expected));
}

} // namespace
} // namespace jigsaws

// The player without a puzzle of its own plays the user's pictures: opened
// before the first showing, from the File menu, dropped on the window or
// taken from the recent files; and a game of one is saved with its picture.
// A packed puzzle's menus stay as they were.

#include "BitmapMatch.h"
#include "FolderBytes.h"
#include "MainWindowFixture.h"
#include "WidgetTestSupport.h"
#include "app/AutoSave.h"
#include "app/BestTimes.h"
#include "app/EndingMessage.h"
#include "app/GameKeeper.h"
#include "app/HintStrip.h"
#include "app/dlgHowToPlay.h"
#include "model/GameRules.h"
#include "app/PictureGameFile.h"
#include "app/PlayerActions.h"
#include "app/PlayerBars.h"
#include "app/dlgPieceCount.h"
#include "app/dlgPuzzleImage.h"
#include "board/PuzzleBoard.h"
#include "model/PieceGrid.h"
#include "model/Puzzle.h"
#include "model/SavedGame.h"
#include "platform/FileBytes.h"
#include "startup/RecentFiles.h"

#include <QAction>
#include <QToolButton>
#include <QApplication>
#include <QFileDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QUrl>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

QString Name(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QImage Photo(int width, int height, int blue) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, blue));
    return image;
}

bool SamePixels(const TBitmap32& a, const QImage& b) {
    if (a.Width() != b.width() || a.Height() != b.height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

QStringList MenuTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

class OwnPicture : public MainWindowTest {
protected:
    std::filesystem::path SavePhoto(const char* name, int blue = 100) {
        const std::filesystem::path file = Dir.File(name);
        EXPECT_TRUE(Photo(320, 240, blue).save(Name(file)));
        return file;
    }

    // Runs the command and answers its file window with the path, keeping
    // the extension the window proposes.
    QString RunWithFile(QAction* command, const std::filesystem::path& path) {
        return RunAnsweringFile(command, path,
                                [this](QFileDialog& dialog) { Suffix = dialog.defaultSuffix(); });
    }

    // Drops the file on the window as a file manager would; the text of a
    // message box that follows, if any.
    QString Drop(const std::filesystem::path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Name(file))});
        const QPoint at(Window().width() / 2, Window().height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the window takes no dropped file";
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Window(), &drop);
        const QObject context;
        QString message;
        WhenModal<QMessageBox>(context, [&message](QMessageBox& box) {
            message = box.text();
            box.accept();
        });
        for (int i = 0; i < 5; ++i)
            Flush();
        return message;
    }

    TBitmap32& ShownPicture() { return Window().FPuzzleImage->Picture(); }

    // What the last file dialog adds to a name typed without an extension.
    QString Suffix;
};

TEST_F(OwnPicture, AnOpenedPictureIsDealtAsAnEasyGameOfIt) {
    const auto photo = SavePhoto("photo.png");
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 100)));
    EXPECT_EQ(Puzzle().Difficulty(), dfEasy);
    EXPECT_EQ(ProgressOf(Puzzle()).Total, 30);
    EXPECT_EQ(Puzzle().GroupCount(), 30);
    const QStringList file = MenuTexts(*Window().bmMain->mnuFile);
    EXPECT_TRUE(file.contains(QStringLiteral("Open &Picture…"))) << file.join('|').toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("Open &Recent"))) << file.join('|').toStdString();
    EXPECT_TRUE(Window().acceptDrops());
    EXPECT_FALSE(Window().bmMain->miAutoSolve->isVisibleTo(&Window()));
}

// The size dialog, driven as the player would: the counts a 320 x 240
// picture allows, the one chosen last shown first.
TEST_F(OwnPicture, ThePlayerChoosesHowManyPiecesAndTheChoiceIsRemembered) {
    PieceCount = 0;
    const auto photo = SavePhoto("photo.png");
    const int most = MostPiecesFor(320, 240);
    ASSERT_GT(most, 2000);
    ASSERT_LT(most, 5000);
    const QObject context;
    QStringList offered;
    WhenModal<TdlgPieceCount>(context, [&](TdlgPieceCount& dialog) {
        for (const int count : PieceCountChoices)
            if (dialog.findChild<QPushButton*>(QStringLiteral("btnPieces%1").arg(count)) != nullptr)
                offered << QString::number(count);
        EXPECT_EQ(dialog.edtPieces->maximum(), most);
        dialog.findChild<QPushButton*>(QStringLiteral("btnPieces300"))->click();
        EXPECT_TRUE(dialog.lblGrid->text().startsWith(QStringLiteral("20 x 15 = 300 pieces")))
            << dialog.lblGrid->text().toStdString();
        dialog.accept();
    });
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    EXPECT_EQ(offered.join(' '), QStringLiteral("24 48 100 300 500 1000 2000"));
    EXPECT_EQ(Puzzle().Grid(), (TGridSize{20, 15}));
    EXPECT_EQ(Puzzle().GroupCount(), 300);
    EXPECT_EQ(ProgressOf(Puzzle()).Total, 300);

    // Play offers the dialog again, on the last count; its Cancel keeps the game.
    const TSavedGame dealt = CaptureSavedGame(Puzzle());
    int shown = 0;
    WhenModal<TdlgPieceCount>(context, [&](TdlgPieceCount& dialog) {
        shown = dialog.edtPieces->value();
        dialog.reject();
    });
    Window().alMain->actPlay->trigger();
    Flush();
    EXPECT_EQ(shown, 300);
    EXPECT_EQ(CaptureSavedGame(Puzzle()), dealt);

    WhenModal<TdlgPieceCount>(context, [&](TdlgPieceCount& dialog) {
        dialog.edtPieces->setValue(1234);
        dialog.accept();
    });
    Window().alMain->actPlay->trigger();
    Flush();
    EXPECT_EQ(Puzzle().Grid(), GridForPieces(1234, 320, 240));
    EXPECT_NEAR(Puzzle().GroupCount(), 1234, 60);
}

// A game of a count of one's own, saved with its picture and opened again,
// is the very game: its grid, its pieces and where they lie.
TEST_F(OwnPicture, AGameOfAnyCountIsSavedAndResumedExactly) {
    PieceCount = 500;
    const auto photo = SavePhoto("photo.png");
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    ASSERT_EQ(Puzzle().Grid(), GridForPieces(500, 320, 240));
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(37, 21));
    Flush();
    const TSavedGame played = CaptureSavedGame(Puzzle());
    const auto file = Dir.File("five hundred.jigsaw");
    EXPECT_EQ(RunWithFile(Window().alMain->actSave, file), QString());

    std::filesystem::remove(photo);
    Crash();
    // The count asked for now is for new games only.
    PieceCount = 48;
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureGameFile(Name(file)); });
    EXPECT_EQ(CaptureSavedGame(Puzzle()), played);
    EXPECT_EQ(Puzzle().Grid(), GridForPieces(500, 320, 240));
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 100)));
}

// The board tells the window how far a deal's cut has come: the window keeps
// a progress dialog for it, whose Cancel stops a deal that may stop, and
// which is gone once the deal ends either way.
TEST_F(OwnPicture, ADealsProgressIsShownAndItsCancelStopsTheDeal) {
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(SavePhoto("photo.png"))); });
    const auto& progress = Window().puzMain->OnDealProgress;
    ASSERT_TRUE(progress);
    const auto dialog = [this] { return Window().findChild<QProgressDialog*>(); };
    const auto cancelShown = [](QProgressDialog& d) {
        const auto* cancel = d.findChild<QPushButton*>();
        return cancel != nullptr && !cancel->isHidden();
    };

    EXPECT_TRUE(progress(0, 1000, true));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->labelText().contains(QStringLiteral("1,000"))) << dialog()->labelText().toStdString();
    EXPECT_TRUE(cancelShown(*dialog()));
    EXPECT_TRUE(progress(400, 1000, true));
    EXPECT_EQ(dialog()->value(), 400);
    dialog()->cancel();
    EXPECT_FALSE(progress(500, 1000, true));
    EXPECT_EQ(dialog(), nullptr);

    // A deal that cannot stop has nothing to cancel, and its end closes it.
    EXPECT_TRUE(progress(0, 1000, false));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(cancelShown(*dialog()));
    EXPECT_TRUE(progress(1000, 1000, false));
    EXPECT_EQ(dialog(), nullptr);
}

// A picture dropped while a game stands: its first deal shows Cancel, and
// the Cancel leaves the game before as the player had it, its picture,
// document, bar and automatic save, and the new picture nowhere: not in the
// recent files, not in the automatic saves.
TEST_F(OwnPicture, ANewPicturesDealCancelledLeavesTheGameBefore) {
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(SavePhoto("first.png", 10))); });
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(37, 21));
    Flush();
    ASSERT_EQ(RunWithFile(Window().alMain->actSave, Dir.File("first.jigsaw")), QString());
    const std::filesystem::path save = Window().Keeper().AutoSave()->GameFile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(save); }));
    Window().Keeper().FinishAutoSave();
    const TSavedGame played = CaptureSavedGame(Puzzle());
    const TBitmap32 picture = ShownPicture();
    const TGameDocument* document = Window().Keeper().Document();
    const QString bar = Window().bmMain->lblProgress->text();
    const QString zoom = Window().bmMain->lblViewZoom->text();
    const QStringList recent = RecentFiles();
    const auto saves = FolderBytes(save.parent_path());

    // The window's own progress, whose dialog the player cancels once it
    // shows how far the cut has come.
    auto& progress = Window().puzMain->OnDealProgress;
    bool cancelOffered = false;
    progress = [&cancelOffered, this, shown = progress](int done, int total, bool mayStop) {
        if (auto* dialog = Window().findChild<QProgressDialog*>(); dialog != nullptr && done > 0) {
            const auto* cancel = dialog->findChild<QPushButton*>();
            cancelOffered = cancel != nullptr && !cancel->isHidden();
            dialog->cancel();
        }
        return shown(done, total, mayStop);
    };
    EXPECT_EQ(Drop(SavePhoto("second.png", 200)), QString());
    EXPECT_TRUE(cancelOffered);
    EXPECT_EQ(Window().findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(CaptureSavedGame(Puzzle()), played);
    EXPECT_TRUE(SameBitmap(ShownPicture(), picture));
    EXPECT_EQ(Window().puzMain->PictureBitmap(), &ShownPicture());
    EXPECT_EQ(Window().Keeper().Document(), document);
    EXPECT_EQ(Window().Keeper().Document()->SuggestedName(), QStringLiteral("first"));
    EXPECT_EQ(Window().bmMain->lblProgress->text(), bar);
    EXPECT_EQ(Window().bmMain->lblViewZoom->text(), zoom);
    EXPECT_EQ(RecentFiles(), recent);
    EXPECT_EQ(FolderBytes(save.parent_path()), saves);
    EXPECT_TRUE(Window().Keeper().CanUndo());
}

// The dialogs start in the user's folders, or at home where there are none,
// and never with a folder's name for the file: Open Picture with an empty
// name, Save with the picture's.
TEST_F(OwnPicture, TheFileDialogsStartInTheUsersFoldersWithTheRightName) {
    const QByteArray home = qgetenv("HOME");
    const std::filesystem::path myHome = Dir.Path() / "home";
    std::filesystem::create_directories(myHome);
    qputenv("HOME", QFile::encodeName(Name(myHome)));
    const auto photo = SavePhoto("holiday.png");
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    auto* openPicture = Window().findChild<QAction*>(QStringLiteral("actOpenPicture"));
    ASSERT_NE(openPicture, nullptr);

    struct Seen {
        QString Folder;
        QString Name;
    };
    const auto look = [this](QAction* command) {
        Seen seen;
        const QObject context;
        WhenModal<QFileDialog>(context, [&seen](QFileDialog& dialog) {
            seen.Folder = dialog.directory().absolutePath();
            const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            seen.Name = field != nullptr ? field->text() : QStringLiteral("<no name field>");
            dialog.reject();
        });
        command->trigger();
        Flush();
        return seen;
    };
    struct Case {
        QAction* Command;
        std::filesystem::path Folder;
        QString Name;
    };
    const Case withoutFolders[] = {
        {openPicture, myHome, QString()},
        {Window().alMain->actSave, myHome, QStringLiteral("holiday.jigsaw")},
    };
    for (const Case& c : withoutFolders) {
        const Seen seen = look(c.Command);
        EXPECT_EQ(seen.Folder, Name(c.Folder)) << c.Command->objectName().toStdString();
        EXPECT_EQ(seen.Name, c.Name) << c.Command->objectName().toStdString();
    }
    std::filesystem::create_directories(myHome / "Pictures");
    const Seen pictures = look(openPicture);
    EXPECT_EQ(pictures.Folder, Name(myHome / "Pictures"));
    EXPECT_EQ(pictures.Name, QString());
    qputenv("HOME", home);
}

// Each picture and size keeps its own best time; only a faster game replaces
// it.
TEST(BestTimes, AreKeptPerPictureAndSizeAndOnlyAFasterGameBeatsThem) {
    struct Step {
        const char* Key;
        int Pieces;
        std::int64_t Ms;
        std::optional<std::int64_t> Before;
        bool NewBest;
        std::int64_t Best;
    };
    const Step steps[] = {
        {"best-a", 30, 90000, std::nullopt, true, 90000},
        {"best-a", 30, 95000, 90000, false, 90000},
        {"best-a", 30, 90000, 90000, false, 90000},
        {"best-a", 130, 200000, std::nullopt, true, 200000},
        {"best-b", 30, 120000, std::nullopt, true, 120000},
        {"best-a", 30, 80000, 90000, true, 80000},
        {"best-a", 30, 85000, 80000, false, 80000},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << i++);
        const TBestTime best = RecordPlayingTime(QString::fromLatin1(step.Key), step.Pieces, step.Ms);
        EXPECT_EQ(best.BeforeMs, step.Before);
        EXPECT_EQ(best.NewBest, step.NewBest);
        EXPECT_EQ(best.BestMs, step.Best);
    }
}

// The ending of a game of one's own picture leaves the picture in sight and
// says the time against the best one so far.
TEST_F(OwnPicture, TheEndingTellsTheBestTimeForThePictureAtItsSize) {
    const auto photo = SavePhoto("best.png", 37);
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    const auto complete = [this] {
        Window().alMain->actAutoSolve->setChecked(true);
        Window().puzMain->SetAutoSolve(true);
        NudgeAGroup();
        Flush();
        ASSERT_EQ(Puzzle().GroupCount(), 1);
    };
    complete();
    const TEndingMessage& message = *Window().FEndingMessage;
    ASSERT_TRUE(message.isVisible());
    EXPECT_TRUE(message.text().contains(QStringLiteral("30 pieces in 0:00:")));
    EXPECT_TRUE(message.text().contains(QStringLiteral("Your first time for this picture at 30 pieces.")))
        << message.text().toStdString();
    // At the foot of the board, off the middle where the picture lies.
    EXPECT_GT(message.geometry().top(), Window().puzMain->height() / 2);

    // A best that cannot be beaten.
    RecordPlayingTime(TAutoSave::KeyOf(ShownPicture()), 30, 0);
    Play(dfEasy);
    complete();
    EXPECT_TRUE(message.text().contains(
        QStringLiteral("Your best time for this picture at 30 pieces: 0:00:00.")))
        << message.text().toStdString();
}

// The player of one's own pictures is a window of the desktop: framed, where
// it was left, as large and as maximised; the board refits it; Full Screen
// fills the screen and comes back to the window.
TEST_F(OwnPicture, PlaysInAWindowThatKeepsItsPlaceAndSize) {
    const auto photo = SavePhoto("window.png");
    const auto open = [&] { OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); }); };
    const auto framed = [this] {
        return !Window().windowFlags().testFlag(Qt::FramelessWindowHint);
    };
    open();
    EXPECT_TRUE(framed());
    // The first time, over the whole room of the screen.
    EXPECT_TRUE(Window().isMaximized());
    EXPECT_FALSE(Window().alMain->actFullScreen->isChecked());
    // A game dealt on the whole screen, then a smaller window.
    Window().showMaximized();
    Flush();
    Play(dfEasy);
    const double maximisedZoom = Window().puzMain->View().Zoom();
    Window().showNormal();
    const QRect place(60, 40, 700, 600);
    Window().setGeometry(place);
    Flush();
    EXPECT_TRUE(Window().puzMain->ShowsWholeTable());
    EXPECT_LT(Window().puzMain->View().Zoom(), maximisedZoom) << "the board did not refit the window";
    Window().close();
    ASSERT_FALSE(Window().isVisible());
    TearDown();
    open();
    EXPECT_EQ(Window().geometry(), place);

    Window().showMaximized();
    Flush();
    Window().close();
    TearDown();
    open();
    EXPECT_TRUE(Window().isMaximized());
    EXPECT_TRUE(framed());

    Window().alMain->actFullScreen->trigger();
    Flush();
    EXPECT_FALSE(framed());
    EXPECT_TRUE(Window().alMain->actFullScreen->isChecked());
    EXPECT_EQ(Window().geometry().size(), Window().screen()->geometry().size());
    Window().alMain->actFullScreen->trigger();
    Flush();
    EXPECT_TRUE(framed());
    EXPECT_TRUE(Window().isMaximized());
}

// The first games of one's own pictures show how to begin, under the board,
// until the player closes the hint; a published puzzle shows none.
TEST_F(OwnPicture, TheHintStripShowsUntilItIsClosedForGood) {
    const auto photo = SavePhoto("hint.png");
    const auto open = [&] { OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); }); };
    open();
    ASSERT_NE(Window().FHintStrip, nullptr);
    THintStrip& hint = *Window().FHintStrip;
    EXPECT_TRUE(hint.isVisible());
    EXPECT_TRUE(hint.lblHint->text().contains(QStringLiteral("right click")));
    EXPECT_GT(hint.geometry().top(), Window().pnlPuzzle->geometry().bottom()) << "not under the board";
    const int boardHeight = Window().puzMain->height();

    // Its button opens How to Play.
    const QObject context;
    bool shown = false;
    WhenModal<TdlgHowToPlay>(context, [&shown](TdlgHowToPlay& page) {
        shown = true;
        page.reject();
    });
    hint.btnHowToPlay->click();
    Flush();
    EXPECT_TRUE(shown);

    hint.btnClose->click();
    Flush();
    EXPECT_FALSE(hint.isVisible());
    EXPECT_GT(Window().puzMain->height(), boardHeight) << "the board did not take the room";
    Window().close();
    TearDown();
    open();
    EXPECT_TRUE(Window().FHintStrip == nullptr || !Window().FHintStrip->isVisible());
}

TEST_F(OwnPicture, TheDemoPictureIsBuiltIn) {
    OpenOwn([](TfrmPlayer& w) { w.OpenDemoPicture(); });
    EXPECT_EQ(ShownPicture().Width(), 1000);
    EXPECT_EQ(ShownPicture().Height(), 750);
    EXPECT_EQ(ProgressOf(Puzzle()).Total, 30);
}

TEST_F(OwnPicture, SavedWithItsPictureTheGameResumesAfterThePictureIsGone) {
    const auto photo = SavePhoto("photo.png");
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(37, 21));
    Flush();
    const TSavedGame played = CaptureSavedGame(Puzzle());
    const auto file = Dir.File("my game.jigsaw");
    EXPECT_EQ(RunWithFile(Window().alMain->actSave, file), QString());
    EXPECT_EQ(Suffix, "jigsaw");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(Window().Keeper().GameChanged());

    std::filesystem::remove(photo);
    Crash();
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureGameFile(Name(file)); });
    EXPECT_EQ(CaptureSavedGame(Puzzle()), played);
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 100)));
    // Saved again, it is the same file.
    std::filesystem::rename(file, Dir.File("first.jigsaw"));
    EXPECT_EQ(RunWithFile(Window().alMain->actSave, file), QString());
    EXPECT_EQ(ReadFileBytes(file, 1 << 24), ReadFileBytes(Dir.File("first.jigsaw"), 1 << 24));
}

TEST_F(OwnPicture, TheAutomaticSaveKeepsThePictureAndTheLastGameResumesWithoutIt) {
    const auto photo = SavePhoto("photo.png", 60);
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    EXPECT_FALSE(Window().CanResumeLastGame());
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(41, 13));
    // The first change of a game goes to the automatic save at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().Keeper().AutoSave()->Exists(); }));
    EXPECT_EQ(Window().Keeper().AutoSave()->GameFile().extension(), ".jigsaw");
    const TSavedGame played = CaptureSavedGame(Puzzle());

    std::filesystem::remove(photo);
    Crash();
    OpenOwn([](TfrmPlayer& w) {
        ASSERT_TRUE(w.CanResumeLastGame());
        w.ResumeLastGame();
    });
    EXPECT_EQ(CaptureSavedGame(Puzzle()), played);
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 60)));
    // It goes on in the same automatic save, which holds it already.
    EXPECT_FALSE(Window().Keeper().GameChanged());
}

TEST_F(OwnPicture, TheLastGameResumedInASecondWindowIsShownButNeverSavedAutomatically) {
    const auto photo = SavePhoto("photo.png", 60);
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(41, 13));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().Keeper().AutoSave()->Exists(); }));
    const std::filesystem::path save = Window().Keeper().AutoSave()->GameFile();
    const TSavedGame played = CaptureSavedGame(Puzzle());
    Crash();
    const std::vector<std::uint8_t> bytes = ReadFileBytes(save, 1 << 24);
    // The first window, still playing: it holds the save's lock.
    TAutoSave firstWindow(save.parent_path(), QString::fromStdString(save.stem().string()));
    ASSERT_TRUE(firstWindow.Claim());

    QString told;
    const QObject context;
    WhenModal<QMessageBox>(context, [&told](QMessageBox& box) {
        told = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    OpenOwn([](TfrmPlayer& w) { w.ResumeLastGame(); });
    ASSERT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }));
    EXPECT_TRUE(told.contains(QStringLiteral("another window"))) << told.toStdString();
    EXPECT_EQ(CaptureSavedGame(Puzzle()), played);
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(-30, 22));
    Window().Keeper().AutoSaveNow(true);
    Crash();
    EXPECT_EQ(ReadFileBytes(save, 1 << 24), bytes);
}

TEST_F(OwnPicture, ADamagedLastGameIsSetAsideAndNotOfferedAgain) {
    const auto photo = SavePhoto("photo.png", 90);
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    DragBy(*Puzzle().Table().FGroups.front()->Pieces(0), QPoint(41, 13));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().Keeper().AutoSave()->Exists(); }));
    const std::filesystem::path save = Window().Keeper().AutoSave()->GameFile();
    ASSERT_TRUE(std::filesystem::exists(save));
    std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);
    ASSERT_TRUE(Window().CanResumeLastGame());
    const TSavedGame running = CaptureSavedGame(Puzzle());
    EXPECT_THROW(Window().ResumeLastGame(), EInvalidPictureGame);
    EXPECT_EQ(CaptureSavedGame(Puzzle()), running);
    EXPECT_FALSE(Window().CanResumeLastGame());
    EXPECT_FALSE(std::filesystem::exists(save));
}

TEST_F(OwnPicture, ADroppedPictureStartsAGameOfItAndADamagedOneKeepsTheGame) {
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(SavePhoto("first.png", 10))); });
    const TSavedGame before = CaptureSavedGame(Puzzle());
    WriteFile(Dir.File("broken.png"), TextBytes("\x89PNG\r\n\x1a\n and nothing more"));
    const QString message = Drop(Dir.File("broken.png"));
    EXPECT_TRUE(message.contains(QStringLiteral("broken.png"))) << message.toStdString();
    EXPECT_EQ(CaptureSavedGame(Puzzle()), before);
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 10)));

    EXPECT_EQ(Drop(SavePhoto("second.png", 200)), QString());
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 200)));
    EXPECT_EQ(ProgressOf(Puzzle()).Total, 30);
    EXPECT_EQ(RecentFiles().value(0), Name(Dir.File("second.png")));
}

TEST_F(OwnPicture, OpenRecentListsTheLastFilesAndOpensThem) {
    const auto first = SavePhoto("first.png", 10);
    const auto second = SavePhoto("second.png", 200);
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(first)); });
    RememberRecentFile(Name(first));
    RememberRecentFile(Name(second));
    RememberRecentFile(Name(Dir.File("gone.png")));
    QMenu& file = *Window().bmMain->mnuFile;
    emit file.aboutToShow();
    QMenu* recent = nullptr;
    for (QAction* action : file.actions())
        if (action->menu() != nullptr && action->text() == QStringLiteral("Open &Recent"))
            recent = action->menu();
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(MenuTexts(*recent), (QStringList{Name(second), Name(first)}));
    recent->actions().at(0)->trigger();
    Flush();
    EXPECT_TRUE(SamePixels(ShownPicture(), Photo(320, 240, 200)));
}

// The user's pictures may deal in rows, none covering another, as the
// Tools menu chose last; a packed puzzle always scatters.
TEST_F(OwnPicture, DealInRowsIsAChoiceOfOwnPicturesThatTheNextWindowRemembers) {
    // Play deals own pictures at the count asked for: 130 pieces, 13 x 10.
    PieceCount = 130;
    const std::filesystem::path photo = SavePhoto("rows.png");
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    const auto rowsChoice = [this] {
        return Window().findChild<QAction*>(QStringLiteral("actDealInRows"));
    };
    QAction* rows = rowsChoice();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(MenuTexts(*Window().bmMain->mnuTools).contains(QStringLiteral("&Deal in Rows")));
    EXPECT_FALSE(rows->isChecked());
    rows->trigger();
    Window().alMain->actPlay->trigger();
    Flush();
    // Every piece's image clear of every other's.
    std::vector<TRect> images;
    for (const auto& group : Puzzle().Table().FGroups)
        images.push_back(RoundRect(group->Location()));
    ASSERT_EQ(images.size(), 130u);
    int overlaps = 0;
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            overlaps += !Intersect(images[i], images[j]).IsEmpty();
    EXPECT_EQ(overlaps, 0);

    Crash();
    OpenOwn([&](TfrmPlayer& w) { w.OpenPictureFile(Name(photo)); });
    ASSERT_NE(rowsChoice(), nullptr);
    EXPECT_TRUE(rowsChoice()->isChecked());
    EXPECT_TRUE(Window().puzMain->DealInRows());
    rowsChoice()->trigger();
    Crash();
    Open();
    EXPECT_EQ(rowsChoice(), nullptr);
    EXPECT_FALSE(Window().puzMain->DealInRows());
}

TEST_F(OwnPicture, APackedPuzzleKeepsItsFileMenuAndTakesNoDrops) {
    Open();
    EXPECT_EQ(MenuTexts(*Window().bmMain->mnuFile),
              (QStringList{"&Play", "-", "&Open...", "&Save...", "-", "E&xit"}));
    EXPECT_FALSE(Window().acceptDrops());
    EXPECT_FALSE(Window().PlaysOwnPicture());
}

} // namespace
} // namespace jigsaws

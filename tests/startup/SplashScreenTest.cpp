// The picture pages window: paging and the button states of both series.

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "WidgetTestSupport.h"
#include "startup/BitmapView.h"
#include "startup/ModalResult.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "startup/dlgSplashScreen.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// Page i is (10 + i) pixels wide on a background colour of its own.
TColor PageColor(int i) { return 0x00102030u + static_cast<TColor>(i) * 0x00010101u; }

class SplashScreen : public ::testing::Test {
protected:
    void Pack(int startPages, int endPages) {
        TPackageContents contents;
        for (int i = 0; i < startPages; ++i)
            contents.StartPages.push_back({"s", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(10 + i, 5)), PageColor(i)});
        for (int i = 0; i < endPages; ++i)
            contents.EndPages.push_back({"e", rfJpeg, EncodeJpeg(PatternBitmap(10 + i, 5), false), PageColor(i)});
        Read = ReadBytesAsPackage(Dir, BuildPuzzlePackage(contents));
        Splash = std::make_unique<TdlgSplashScreen>(Read->Package, &MainWindow);
    }

    int Show(bool start, const std::function<void(TdlgSplashScreen&)>& drive) {
        return DriveModal<TdlgSplashScreen>(
            [&] { return start ? Splash->ShowStartPages() : Splash->ShowEndPages(); }, drive);
    }

    TTempDir Dir;
    std::unique_ptr<TReadPackage> Read;
    QWidget MainWindow;
    std::unique_ptr<TdlgSplashScreen> Splash;
};

// What the window shows: captions, Previous enabled, picture width, colour.
struct TShown {
    QString Prev;
    bool PrevEnabled;
    QString Next;
    int PictureWidth;
    friend bool operator==(const TShown&, const TShown&) = default;
};

std::ostream& operator<<(std::ostream& out, const TShown& s) {
    return out << s.Prev.toStdString() << (s.PrevEnabled ? " (enabled) / " : " (disabled) / ")
               << s.Next.toStdString() << " / picture " << s.PictureWidth;
}

TShown Shown(TdlgSplashScreen& w) {
    return {w.bntPrev->text(), w.bntPrev->isEnabled(), w.bntNext->text(), w.imgSplashImage->Bitmap().Width()};
}

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

TEST_F(SplashScreen, OneStartPageOffersStartAndShowsTheMainWindow) {
    Pack(1, 0);
    bool mainShownBeforeEnd = false;
    const int result = Show(true, [&](TdlgSplashScreen& w) {
        EXPECT_EQ(Shown(w), (TShown{"&Previous", false, "&Start", 10}));
        EXPECT_EQ(w.pnlMain->palette().color(QPalette::Window), QColor(0x30, 0x20, 0x10));
        Click(w.bntNext);
        mainShownBeforeEnd = MainWindow.isVisible();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(mainShownBeforeEnd);
    // The decoded page is released once the window hides.
    EXPECT_TRUE(Splash->imgSplashImage->Bitmap().Empty());
}

TEST_F(SplashScreen, ThreeStartPagesPageForwardAndBack) {
    Pack(3, 0);
    const int result = Show(true, [&](TdlgSplashScreen& w) {
        EXPECT_EQ(Shown(w), (TShown{"&Previous", false, "&Next", 10}));
        Click(w.bntNext);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "&Next", 11}));
        EXPECT_EQ(w.pnlMain->palette().color(QPalette::Window), QColor(0x31, 0x21, 0x11));
        Click(w.bntNext);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "&Start", 12}));
        Click(w.bntPrev);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "&Next", 11}));
        Click(w.bntPrev);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", false, "&Next", 10}));
        EXPECT_FALSE(MainWindow.isVisible());
        Click(w.bntNext);
        Click(w.bntNext);
        Click(w.bntNext);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(MainWindow.isVisible());
}

TEST_F(SplashScreen, OneEndPageOffersCancelAndExit) {
    Pack(0, 1);
    EXPECT_EQ(Show(false,
                   [&](TdlgSplashScreen& w) {
                       EXPECT_EQ(Shown(w), (TShown{"&Cancel", true, "E&xit", 10}));
                       Click(w.bntPrev);
                   }),
              mrCancel);
    EXPECT_EQ(Show(false, [&](TdlgSplashScreen& w) { Click(w.bntNext); }), mrOk);
    // Exit on the end pages leaves the main window as it was.
    EXPECT_FALSE(MainWindow.isVisible());
}

TEST_F(SplashScreen, ThreeEndPagesTurnCancelIntoPreviousAndBack) {
    Pack(0, 3);
    const int result = Show(false, [&](TdlgSplashScreen& w) {
        EXPECT_EQ(Shown(w), (TShown{"&Cancel", true, "&Next", 10}));
        Click(w.bntNext);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "&Next", 11}));
        Click(w.bntNext);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "E&xit", 12}));
        Click(w.bntPrev);
        Click(w.bntPrev);
        EXPECT_EQ(Shown(w), (TShown{"&Cancel", true, "&Next", 10}));
        Click(w.bntPrev);
    });
    EXPECT_EQ(result, mrCancel);
}

TEST_F(SplashScreen, EachShowingStartsAtTheFirstPage) {
    Pack(0, 2);
    Show(false, [&](TdlgSplashScreen& w) {
        Click(w.bntNext);
        Click(w.bntNext);
    });
    Show(false, [&](TdlgSplashScreen& w) {
        EXPECT_EQ(Shown(w), (TShown{"&Cancel", true, "&Next", 10}));
        Click(w.bntPrev);
    });
}

TEST_F(SplashScreen, EscapeDoesNotEndTheWindow) {
    Pack(0, 1);
    const int result = Show(false, [&](TdlgSplashScreen& w) {
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        Click(w.bntNext);
    });
    EXPECT_EQ(result, mrOk);
}

TEST_F(SplashScreen, DamagedPageIsReportedAndCanBePagedPast) {
    TPackageContents contents;
    contents.StartPages = {{"bad", rfJpeg, TextBytes("no JPEG here"), PageColor(0)},
                           {"good", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(12, 5)), PageColor(1)}};
    Read = ReadBytesAsPackage(Dir, BuildPuzzlePackage(contents));
    Splash = std::make_unique<TdlgSplashScreen>(Read->Package, &MainWindow);

    // The message box comes while the window shows its first page; once it is
    // gone, the pages window goes on with its buttons up to date.
    QString message;
    const QObject context;
    WhenModal<QMessageBox>(context, [&](QMessageBox& box) {
        message = box.text();
        box.accept();
        WhenModal<TdlgSplashScreen>(context, [](TdlgSplashScreen& pages) {
            EXPECT_EQ(Shown(pages), (TShown{"&Previous", false, "&Next", 0}));
            Click(pages.bntNext);
            EXPECT_EQ(Shown(pages), (TShown{"&Previous", true, "&Start", 12}));
            Click(pages.bntNext);
            if (pages.isVisible())
                pages.done(-1);
        });
    });
    const int result = Splash->ShowStartPages();
    EXPECT_TRUE(message.contains("JPEG")) << message.toStdString();
    EXPECT_EQ(result, mrOk);
}

TEST_F(SplashScreen, EmptySeriesShowsNothing) {
    Pack(0, 0);
    EXPECT_EQ(Splash->ShowStartPages(), mrNone);
    EXPECT_EQ(Splash->ShowEndPages(), mrNone);
    EXPECT_FALSE(MainWindow.isVisible());
}

TEST_F(SplashScreen, ButtonsSitAtTheRightOfTheBar) {
    Pack(1, 0);
    Show(true, [&](TdlgSplashScreen& w) {
        const int width = w.width();
        EXPECT_EQ(w.bntNext->geometry(), QRect(width - 113 - 5, 5, 113, 32));
        EXPECT_EQ(w.bntPrev->geometry(), QRect(width - 2 * 113 - 2 * 5, 5, 113, 32));
        EXPECT_EQ(w.imgButtonsHolder->height(), 42);
        EXPECT_EQ(w.imgButtonsHolder->geometry().bottom(), w.height() - 1);
        Click(w.bntNext);
    });
}

} // namespace
} // namespace jigsaws

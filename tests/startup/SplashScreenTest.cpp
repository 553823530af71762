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
#include "BitmapMatch.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// Page i is (10 + i) pixels wide on a background colour of its own.
TColor PageColor(int i) { return 0x00102030u + static_cast<TColor>(i) * 0x00010101u; }

// Builds a package from pages, reads it back from bytes into a temporary directory and opens the
// pages window over MainWindow, whose visibility the tests check.
class SplashScreen : public ::testing::Test {
protected:
    // Start pages are stored as deflated bitmaps and end pages as JPEGs, so both decoders are
    // used; page i is 10 + i pixels wide, which lets Shown tell the pages apart by width.
    void Pack(int startPages, int endPages) {
        TPackageContents contents;
        for (int i = 0; i < startPages; ++i)
            contents.StartPages.push_back({"s", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(10 + i, 5)), PageColor(i)});
        for (int i = 0; i < endPages; ++i)
            contents.EndPages.push_back({"e", rfJpeg, EncodeJpeg(PatternBitmap(10 + i, 5), false), PageColor(i)});
        Read = ReadBytesAsPackage(Dir, BuildPuzzlePackage(contents));
        Splash = std::make_unique<TdlgSplashScreen>(Read->Package, &MainWindow);
    }

    // Start pages of the given pictures, each on the colour PageColor(0).
    void PackStartPages(const std::vector<TBitmap32>& pictures) {
        TPackageContents contents;
        for (const TBitmap32& picture : pictures)
            contents.StartPages.push_back({"s", rfDeflatedBitmap, EncodeDeflatedBitmap(picture), PageColor(0)});
        Read = ReadBytesAsPackage(Dir, BuildPuzzlePackage(contents));
        Splash = std::make_unique<TdlgSplashScreen>(Read->Package, &MainWindow);
    }

    // Runs one series modally with drive acting on the open window; DriveModal gives -2 when no
    // window opened.
    int Show(bool start, const std::function<void(TdlgSplashScreen&)>& drive) {
        return DriveModal<TdlgSplashScreen>(
            [&] { return start ? Splash->ShowStartPages() : Splash->ShowEndPages(); }, drive);
    }

    // Members are destroyed in reverse order, so Splash goes before MainWindow, which it was
    // given, and before the package it reads.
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
    // The defaulted equality serves EXPECT_EQ, and the stream operator below makes a failed
    // comparison readable.
    friend bool operator==(const TShown&, const TShown&) = default;
};

std::ostream& operator<<(std::ostream& out, const TShown& s) {
    return out << s.Prev.toStdString() << (s.PrevEnabled ? " (enabled) / " : " (disabled) / ")
               << s.Next.toStdString() << " / picture " << s.PictureWidth;
}

// The width is that of the decoded picture; a page that failed to decode shows 0.
TShown Shown(TdlgSplashScreen& w) {
    return {w.bntPrev->text(), w.bntPrev->isEnabled(), w.bntNext->text(), w.imgSplashImage->Bitmap().Width()};
}

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// PageColor(0) is 0x00102030; its lowest byte is red, so the panel shows red 0x30, green 0x20,
// blue 0x10.
TEST_F(SplashScreen, OneStartPageOffersStartAndShowsTheMainWindow) {
    Pack(1, 0);
    bool mainShownBeforeEnd = false;
    const int result = Show(true, [&](TdlgSplashScreen& w) {
        EXPECT_EQ(Shown(w), (TShown{"&Previous", false, "&Start", 10}));
        EXPECT_EQ(w.pnlMain->palette().color(QPalette::Window), QColor(0x30, 0x20, 0x10));
        Click(w.bntNext);
        // Read inside drive, before the modal loop returns, so it shows the main window is shown
        // by the Start click itself.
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
        // PageColor(1) = 0x00102030 + 0x00010101 = 0x00112131, which is red 0x31, green 0x21, blue
        // 0x11.
        EXPECT_EQ(w.pnlMain->palette().color(QPalette::Window), QColor(0x31, 0x21, 0x11));
        Click(w.bntNext);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "&Start", 12}));
        Click(w.bntPrev);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", true, "&Next", 11}));
        Click(w.bntPrev);
        EXPECT_EQ(Shown(w), (TShown{"&Previous", false, "&Next", 10}));
        EXPECT_FALSE(MainWindow.isVisible());
        // From the first page, two clicks reach the last page and the third, on Start, ends the
        // window.
        Click(w.bntNext);
        Click(w.bntNext);
        Click(w.bntNext);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(MainWindow.isVisible());
}

// On the end pages, Previous on the first page reads Cancel and ends with mrCancel, while Next
// reads Exit and ends with mrOk.
TEST_F(SplashScreen, OneEndPageOffersCancelAndExit) {
    Pack(0, 1);
    EXPECT_EQ(Show(false,
                   [&](TdlgSplashScreen& w) {
                       EXPECT_EQ(Shown(w), (TShown{"&Cancel", true, "E&xit", 10}));
                       Click(w.bntPrev);
                   }),
              mrCancel);
    // The same window object is shown a second time.
    EXPECT_EQ(Show(false, [&](TdlgSplashScreen& w) { Click(w.bntNext); }), mrOk);
    // Exit on the end pages leaves the main window as it was.
    EXPECT_FALSE(MainWindow.isVisible());
}

// Previous reads Cancel only on the first page; elsewhere it steps back.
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

// The first showing ends past the last page, yet the second begins again at page 0.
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

// Escape leaves the window open, so a Next click is needed to end it.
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
    // Both timers are tied to context; the inner wait is set up only after the box is accepted and
    // finds the pages window once the box's loop has ended.
    const QObject context;
    WhenModal<QMessageBox>(context, [&](QMessageBox& box) {
        message = box.text();
        box.accept();
        WhenModal<TdlgSplashScreen>(context, [](TdlgSplashScreen& pages) {
            // Width 0: the damaged page shows no picture, but the buttons are set as for any first
            // page.
            EXPECT_EQ(Shown(pages), (TShown{"&Previous", false, "&Next", 0}));
            Click(pages.bntNext);
            EXPECT_EQ(Shown(pages), (TShown{"&Previous", true, "&Start", 12}));
            Click(pages.bntNext);
            // Ended only if still open, so a failed expectation cannot hang the test; the Start
            // click alone gives mrOk.
            if (pages.isVisible())
                pages.done(-1);
        });
    });
    const int result = Splash->ShowStartPages();
    EXPECT_TRUE(message.contains("JPEG")) << message.toStdString();
    EXPECT_EQ(result, mrOk);
}

// Without pages, each series returns mrNone at once and the main window stays hidden.
TEST_F(SplashScreen, EmptySeriesShowsNothing) {
    Pack(0, 0);
    EXPECT_EQ(Splash->ShowStartPages(), mrNone);
    EXPECT_EQ(Splash->ShowEndPages(), mrNone);
    EXPECT_FALSE(MainWindow.isVisible());
}

// Red grows left to right and green top to bottom, so any point of the
// picture tells where in the page it lies.
TBitmap32 GradientPage(int width, int height) {
    // Red is 255 * x / (width - 1), so x = 0 gives 0 and x = width - 1 gives 255; width and height
    // must be at least 2.
    TBitmap32 page(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            page.SetPixel(x, y, Color32(static_cast<std::uint8_t>(255 * x / (width - 1)),
                                        static_cast<std::uint8_t>(255 * y / (height - 1)), 0x80));
    return page;
}

QImage Screen(QWidget& widget) {
    // grab renders the widget as it is painted; ARGB32 makes pixel() give QRgb values that can be
    // compared directly.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// 2400 x 1350 is 16:9; the ratio may stray by 24 pixels of width, one percent, through rounding.
TEST_F(SplashScreen, APageLargerThanTheWindowIsShrunkWholeKeepingItsProportions) {
    PackStartPages({GradientPage(2400, 1350)});
    Show(true, [&](TdlgSplashScreen& w) {
        const QRect room = w.imgSplashImage->rect();
        ASSERT_LT(room.width(), 2400);
        const QRect shown = w.imgSplashImage->PictureRect();
        EXPECT_TRUE(room.contains(shown));
        // Scaled to fit, the picture fills the room in at least one direction.
        EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height());
        EXPECT_NEAR(shown.width() * 1350.0 / shown.height(), 2400.0, 24.0);
        // Every part of the page is on the screen where it belongs.
        const QImage screen = Screen(*w.imgSplashImage);
        // 25 sample points; 0.99 rather than 1.0 keeps them inside the shown rectangle, and a
        // tolerance of 6 allows for smoothing.
        for (const double fx : {0.01, 0.25, 0.5, 0.75, 0.99})
            for (const double fy : {0.01, 0.25, 0.5, 0.75, 0.99}) {
                const QPoint at = shown.topLeft() + QPoint(static_cast<int>(fx * shown.width()),
                                                           static_cast<int>(fy * shown.height()));
                const QRgb pixel = screen.pixel(at);
                EXPECT_NEAR(qRed(pixel), 255 * fx, 6) << "at " << fx << ", " << fy;
                EXPECT_NEAR(qGreen(pixel), 255 * fy, 6) << "at " << fx << ", " << fy;
            }
        Click(w.bntNext);
    });
}

TEST_F(SplashScreen, APageThatFitsIsCentredOneToOne) {
    const TBitmap32 page = PatternBitmap(60, 40);
    PackStartPages({page});
    Show(true, [&](TdlgSplashScreen& w) {
        const QSize room = w.imgSplashImage->size();
        // Integer halving: a room 301 wide gives (301 - 60) / 2 = 120.
        const QPoint origin((room.width() - 60) / 2, (room.height() - 40) / 2);
        EXPECT_EQ(w.imgSplashImage->PictureRect(), QRect(origin, QSize(60, 40)));
        const QImage screen = Screen(*w.imgSplashImage);
        TBitmap32 shown(60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                shown.SetPixel(x, y, screen.pixel(origin + QPoint(x, y)));
        EXPECT_TRUE(SameBitmap(shown, page));
        // Around it, the page's colour.
        EXPECT_EQ(screen.pixel(origin - QPoint(1, 1)), QColor(0x30, 0x20, 0x10).rgb());
        EXPECT_EQ(screen.pixel(origin + QPoint(60, 40)), QColor(0x30, 0x20, 0x10).rgb());
        Click(w.bntNext);
    });
}

// Buttons of 113 x 32 with 5-pixel gaps: Next at width - 118, Previous at width - 236, and a bar
// 32 + 2 * 5 = 42 high along the bottom.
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

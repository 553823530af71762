// The picture window, the challenge chooser and the About windows on their
// own, and the picture window with its command.

#include "BitmapMatch.h"
#include "MainWindowFixture.h"
#include "WidgetTestSupport.h"
#include "startup/BitmapView.h"
#include "app/G32_Btn32.h"
#include "app/PlayerActions.h"
#include "app/PuzzleSounds.h"
#include "app/dlgAbout.h"
#include "app/dlgDifficultySelector.h"
#include "app/dlgPuzzleImage.h"
#include "startup/ModalResult.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;
using Sounds = std::vector<std::string_view>;

// The fixture gives access to the picture window and a copy of the picture button's glyph, which
// is used to tell the lit button from the dim one.
class PictureWindow : public MainWindowTest {
protected:
    TdlgPuzzleImage& Picture() { return *Window().FPuzzleImage; }
    const TBitmap32& PictureButtonGlyph() { return Window().btnShowPicture->Glyph(); }
};

TEST_F(PictureWindow, F11ShowsAndHidesItWithItsSoundsAndTheCommandFollows) {
    Open();
    // The glyph is copied while the picture is closed, giving the dim reference to compare
    // against.
    const TBitmap32 dim = PictureButtonGlyph();
    KeyClick(Qt::Key_F11);
    EXPECT_TRUE(Picture().isVisible());
    EXPECT_TRUE(Window().alMain->actShowPuzzlePicture->isChecked());
    EXPECT_FALSE(SameBitmap(PictureButtonGlyph(), dim)) << "the picture button is not lit";
    KeyClick(Qt::Key_F11);
    EXPECT_FALSE(Picture().isVisible());
    EXPECT_FALSE(Window().alMain->actShowPuzzlePicture->isChecked());
    EXPECT_TRUE(SameBitmap(PictureButtonGlyph(), dim));
    // Exactly one open sound and one close sound are started, in that order.
    EXPECT_EQ(StartedSounds(), (Sounds{"POPOPEN", "POPCLOSE"}));
}

TEST_F(PictureWindow, ItsCloseButtonUnchecksTheCommandAndDimsThePictureButton) {
    Open();
    const TBitmap32 dim = PictureButtonGlyph();
    QTest::mouseClick(Window().btnShowPicture, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(Picture().isVisible());
    // Closing from the window's own item must keep the command's check mark and the button's glyph
    // in step, just as F11 does.
    Picture().miClose->click();
    EXPECT_FALSE(Picture().isVisible());
    EXPECT_FALSE(Window().alMain->actShowPuzzlePicture->isChecked());
    EXPECT_TRUE(SameBitmap(PictureButtonGlyph(), dim));
}

TEST_F(PictureWindow, DraggingThePictureWithTheRightButtonMovesTheWindow) {
    Open();
    KeyClick(Qt::Key_F11);
    QWidget& image = *Picture().imgSplashImage;
    const QPoint before = Picture().pos();
    // The events are built by hand with their global position, so the move can report the right
    // button as held. The window then moves by (40 − 10, 30 − 10) = (30, 20).
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(image.mapToGlobal(at)), b, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&image, &event);
    };
    send(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, {40, 30}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(Picture().pos(), before + QPoint(30, 20));
}

TEST_F(PictureWindow, ResizingRescalesThePictureKeepingItsProportions) {
    Open();
    KeyClick(Qt::Key_F11);
    // The room sizes are wide, tall and close to four to three, so the picture has to fill the
    // height in one case and the width in another.
    for (const QSize size : {QSize(400, 200), QSize(150, 400), QSize(722, 566)}) {
        Picture().resize(size);
        Flush();
        const QRect shown = Picture().imgSplashImage->PictureRect();
        const QSize room = Picture().imgSplashImage->size();
        // 320 by 240: four to three, filling the room one way.
        EXPECT_NEAR(shown.width() * 3.0 / shown.height(), 4.0, 0.05)
            << shown.width() << "x" << shown.height();
        // For a 400 by 200 room, the picture is about 267 by 200: it fills the height and sits
        // about 66 pixels from each side.
        EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height());
        EXPECT_TRUE(QRect(QPoint(), room).contains(shown));
        EXPECT_LE(std::abs(shown.center().x() - room.width() / 2), 1);
        EXPECT_LE(std::abs(shown.center().y() - room.height() / 2), 1);
    }
}

// Execute opens the chooser with the current challenge's button checked. DriveModal runs it and
// handles the shown dialog.
TEST(ChallengeChooser, ReturnsTheChosenChallengeOrFourWhenCancelled) {
    struct Case {
        int Current;
        int Choice; // -1: cancel
        int Result;
    };
    // Each cancel case returns 4, whatever the current challenge is. The chosen cases return the
    // chosen button's id.
    for (const Case c : {Case{0, -1, 4}, Case{1, 3, 3}, Case{3, 2, 2}, Case{2, -1, 4}}) {
        TdlgDifficultySelector chooser(nullptr);
        int selectedAtOpening = -1;
        const int result = DriveModal<TdlgDifficultySelector>(
            [&] { return chooser.Execute(c.Current); },
            [&](TdlgDifficultySelector& shown) {
                selectedAtOpening = shown.rgDifficulty->checkedId();
                if (c.Choice < 0) {
                    shown.btnCancel->click();
                } else {
                    shown.rgDifficulty->button(c.Choice)->click();
                    shown.btnOK->click();
                }
            });
        EXPECT_EQ(selectedAtOpening, c.Current);
        EXPECT_EQ(result, c.Result);
    }
}

// The button ids 0 to 3 follow the challenge order Easy, Harder, Medium, Hidden, not the piece
// counts.
TEST(ChallengeChooser, NamesTheChallengesWithTheirPieceCounts) {
    TdlgDifficultySelector chooser(nullptr);
    const QStringList expected{QStringLiteral("Easy (30)"), QStringLiteral("Harder (450)"),
                               QStringLiteral("Medium (130)"), QStringLiteral("Hidden (450)")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chooser.rgDifficulty->button(i)->text(), expected[i]);
}

TEST(AboutWindow, ShowsTheFourPartVersionOfTheBuild) {
    // The version must be four dot-separated numbers, and the window shows it after "Version ".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(GetProgramVersion())
                    .hasMatch())
        << GetProgramVersion().toStdString();
    TdlgAbout about(nullptr);
    EXPECT_EQ(about.Version->text(), QStringLiteral("Version ") + GetProgramVersion());
    EXPECT_EQ(about.ProductName->text(), QStringLiteral("Quolby Jigsaws Player"));
    EXPECT_EQ(about.size(), QSize(209, 159));
}

// Both About windows name the program's licence in full sight, inside the
// window, and its link shows the whole text with the authors.
TEST(AboutWindow, NamesTheProgramsLicenceAndShowsItsText) {
    TdlgAbout small(nullptr);
    TdlgAboutWithLicense wide(nullptr, nullptr);
    // Both windows are checked through their common TAboutWindow base. For each, the licence label
    // must lie inside the window, be no smaller than its size hint and not overlap the OK button.
    for (TAboutWindow* about : {static_cast<TAboutWindow*>(&small), static_cast<TAboutWindow*>(&wide)}) {
        SCOPED_TRACE(about->objectName().toStdString());
        const QLabel& licence = *about->Licence;
        EXPECT_TRUE(licence.accessibleName().startsWith(QStringLiteral("MIT licence")));
        const QRect inWindow(licence.mapTo(about, QPoint(0, 0)), licence.size());
        EXPECT_TRUE(about->rect().contains(inWindow));
        EXPECT_LE(licence.sizeHint().width(), licence.width()) << "the licence is cut";
        EXPECT_LE(licence.sizeHint().height(), licence.height()) << "the licence is cut";
        EXPECT_FALSE(inWindow.intersects(QRect(about->btnOK->mapTo(about, QPoint(0, 0)),
                                               about->btnOK->size())));
    }
    EXPECT_TRUE(wide.Licence->accessibleName().contains(QStringLiteral("The Quolby Jigsaws authors")));

    const QObject context;
    QString shown;
    // The handler is registered before the link is activated because the message box is modal. It
    // copies the text, then closes the box so that the emit below returns.
    WhenModal<QMessageBox>(context, [&shown](QMessageBox& box) {
        shown = box.text() + QLatin1Char('\n') + box.informativeText();
        box.close();
    });
    emit small.Licence->linkActivated(QStringLiteral("#licence"));
    EXPECT_TRUE(shown.contains(QStringLiteral("MIT licence"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("The Quolby Jigsaws authors")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Permission is hereby granted, free of charge")));
}

TEST(AboutWindow, WithLicenseWithoutAnAgreementShowsNothingAndCancels) {
    TdlgAboutWithLicense about(nullptr, nullptr);
    // Without an agreement, ShowModal returns mrCancel and never shows the window.
    EXPECT_EQ(about.ShowModal(), mrCancel);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
} // namespace jigsaws

// The row of box buttons: its layout, clicks, right clicks and the box popup.

#include "BitmapMatch.h"
#include "MainWindowFixture.h"
#include "app/BoxButtonRow.h"
#include "app/BoxPopup.h"
#include "app/G32_Btn32.h"
#include "board/BoardTypes.h"
#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QWidgetAction>
#include <algorithm>

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// Fixture helpers that read the row's positions, check its spacing, right-click a button and reach
// the window's box popup.
class BoxButtons : public MainWindowTest {
protected:
    // The shown buttons of the row, left to right.
    std::vector<const TG32_Btn32*> Row() {
        // Only visible box buttons are kept, so a challenge's hidden buttons take no part in the
        // size or spacing checks.
        std::vector<const TG32_Btn32*> row;
        for (const TG32_Btn32* b : Window().FBoxButtons)
            if (b->isVisible())
                row.push_back(b);
        // The picture button is added unconditionally, so every count Row returns includes it, and
        // so do the Shown counts in the cases below.
        row.push_back(Window().btnShowPicture);
        // Sorting by x follows the on-screen order rather than the order of FBoxButtons;
        // ExpectEqualGaps then requires the picture button to come last.
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        return row;
    }

    // Every gap between neighbours, and at both ends, is the same to a pixel.
    void ExpectEqualGaps() {
        const auto row = Row();
        const int rowWidth = Window().imgSortingBoxes->width();
        // For n buttons there are n + 1 gaps: from the row's left edge to the first button, one
        // between each pair of neighbours, and from the last button to the row's right edge.
        std::vector<int> gaps{row.front()->x()};
        for (std::size_t i = 1; i < row.size(); ++i)
            gaps.push_back(row[i]->x() - row[i - 1]->x() - row[i - 1]->width());
        gaps.push_back(rowWidth - row.back()->x() - row.back()->width());
        const auto [low, high] = std::minmax_element(gaps.begin(), gaps.end());
        // One pixel of slack allows for lefts that are truncated from fractional positions; in the
        // 1000-wide example below, the gaps come out as 26 or 27.
        EXPECT_LE(*high - *low, 1) << "row " << rowWidth << " wide";
        EXPECT_EQ(row.back(), Window().btnShowPicture);
    }

    void RightClick(TG32_Btn32& button) {
        // The point (20, 20) lies inside a button of the designed 62-pixel width. Flush lets
        // queued events run before the caller checks anything.
        QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(20, 20));
        Flush();
    }

    TBoxPopup& Popup() { return Window().SortingBoxesPopup(); }
};

// ButtonLefts is given the row width, the button width and the button count. It returns the left
// edge of each button.
TEST(ButtonLefts, SpreadTheButtonsAtEqualGapsRoundedToHundredths) {
    // (1000 - 11 * 62) / 12 = 26.5: the lefts are 26.5 + 88.5 i, truncated.
    EXPECT_EQ(ButtonLefts(1000, 62, 11),
              (std::vector<int>{26, 115, 203, 292, 380, 469, 557, 646, 734, 823, 911}));
    // Round2 lifts 0.995 and above to the next whole number before truncation.
    EXPECT_DOUBLE_EQ(Round2(2.996), 3.0);
    // Here the row is 133 wide and holds two 62-wide buttons, leaving 9 pixels for three gaps of
    // exactly 3. The lefts are then 3 and 3 + 62 + 3 = 68, so whole-number spacing comes through
    // unchanged.
    EXPECT_EQ(ButtonLefts(62 * 2 + 3 * 3, 62, 2), (std::vector<int>{3, 68}));
}

// The cases play one after another on a single window, going from ten to eleven and back to ten.
// This checks that the row drops the extra button again after the hidden game.
TEST_F(BoxButtons, TenInEveryGameButTheHiddenOneElevenInIt) {
    Open();
    struct Case {
        int Difficulty;
        std::size_t Shown;
    };
    for (const Case c :
         {Case{dfHarder, 10}, Case{dfHidden, 11}, Case{dfMedium, 10}, Case{dfEasy, 10}}) {
        Play(c.Difficulty);
        EXPECT_EQ(Row().size(), c.Shown) << "challenge " << c.Difficulty;
        ExpectEqualGaps();
    }
}

TEST_F(BoxButtons, KeepEqualGapsWhenTheWindowIsResized) {
    Open();
    Play(dfHidden);
    // At each width, the right-end gap is measured against the row's width, so the row has to
    // follow the window.
    for (const int width : {700, 1013, 1400}) {
        Window().resize(width, 700);
        Flush();
        // This assert checks that the row stretches to the full window width. Without it, the
        // equal-gaps check would be measuring against a stale width.
        ASSERT_EQ(Window().imgSortingBoxes->width(), width);
        ExpectEqualGaps();
    }
}

// On a laptop's screen (and on one at 200 %, 1280 logical pixels wide) every
// caption shows whole within its button's frame, a box renamed to the
// longest name too; where the designed row fits, as on a 1920 screen, the
// buttons keep their designed width.
TEST_F(BoxButtons, EveryCaptionFitsItsButtonOnALaptopScreen) {
    Open();
    Play(dfHidden);
    // For each button, this checks three things. Its caption's advance fits inside the width less
    // the three-pixel frame on each side. The button lies inside the row. It starts strictly right
    // of its neighbour's right edge, so neighbours keep at least a pixel between them.
    const auto expectCaptionsFit = [this] {
        const auto row = Row();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const TG32_Btn32& b = *row[i];
            const int text = b.fontMetrics().horizontalAdvance(b.Caption());
            // Inside the three-pixel frame.
            EXPECT_LE(text, b.width() - 2 * 3) << b.Caption().toStdString();
            EXPECT_GE(b.x(), 0);
            EXPECT_LE(b.x() + b.width(), Window().imgSortingBoxes->width());
            if (i > 0) {
                EXPECT_GT(b.x(), row[i - 1]->x() + row[i - 1]->width());
            }
        }
        ExpectEqualGaps();
    };
    // There are two laptop sizes. The second is 1280 by 720, the logical size of a larger screen
    // at 200 %.
    for (const auto& [width, height] : {std::pair{1366, 768}, {1280, 720}}) {
        SCOPED_TRACE(::testing::Message() << width << " x " << height);
        Window().resize(width, height);
        Flush();
        ASSERT_EQ(Window().imgSortingBoxes->width(), width);
        expectCaptionsFit();
        // With the default captions, the designed row fits at these widths, so every button stays
        // 62 wide.
        for (const TG32_Btn32* b : Row())
            EXPECT_EQ(b->width(), 62);
        // A twelve-character name, the most the rename field accepts, widens only its own button
        // beyond 62 while the row still fits.
        Puzzle().Container(3)->SetCaption("Blue Waters!");
        Flush();
        expectCaptionsFit();
        EXPECT_GT(BoxButton(3).width(), 62);
        // Restoring box 3's default caption, F4 (index plus one), lets the next size start from
        // the default captions.
        Puzzle().Container(3)->SetCaption("F4");
        Flush();
    }
    // After the long name is gone, the full-HD row returns to the designed width.
    Window().resize(1920, 1080);
    Flush();
    for (const TG32_Btn32* b : Row())
        EXPECT_EQ(b->width(), 62);
}

TEST_F(BoxButtons, ClickTogglesItsBox) {
    Open();
    // The first click must show box 4, so after Open the box starts hidden. The second click hides
    // it again.
    QTest::mouseClick(&BoxButton(4), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(Puzzle().Container(4)->IsVisible());
    QTest::mouseClick(&BoxButton(4), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(Puzzle().Container(4)->IsVisible());
}

TEST_F(BoxButtons, RightClickWhileCarryingPutsThePiecesIntoTheBoxAndOpensNoPopup) {
    Open();
    // Picking up a group puts exactly one group in the carried set. That group is what the
    // right-click below drops into box 2.
    PickUpAGroup();
    ASSERT_EQ(Puzzle().Carried().Count(), 1);
    // The carrying cursor shows over the box row too, not over the picture
    // button.
    EXPECT_EQ(BoxButton(2).cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(Window().btnShowPicture->cursor().shape(), Qt::ArrowCursor);

    // A right-click while carrying drops the carried group into the box instead of opening the
    // popup. The board cursor then goes back to its normal shape.
    RightClick(BoxButton(2));
    EXPECT_EQ(Puzzle().Carried().Count(), 0);
    EXPECT_EQ(Puzzle().Container(2)->Count(), 1);
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(Window().puzMain->BoardCursor(), crPuzzleNormal);
}

TEST_F(BoxButtons, RightClickWithoutCarryingOpensThePopupForTheBox) {
    Open();
    // With nothing carried, the popup opens with all three items. Its field holds box 6's default
    // caption F7 and has the focus, ready for typing.
    RightClick(BoxButton(6));
    ASSERT_TRUE(Popup().isVisible());
    EXPECT_TRUE(Popup().miSetBoxCaption->isVisible());
    EXPECT_TRUE(Popup().miSetBoxColor->isVisible());
    EXPECT_TRUE(Popup().miEmptySortBox->isVisible());
    EXPECT_EQ(Popup().edtBoxCaption->text(), QStringLiteral("F7"));
    EXPECT_TRUE(Popup().edtBoxCaption->hasFocus());
    // Opening renamed nothing.
    EXPECT_EQ(Puzzle().Container(6)->FCaption, "F7");
}

TEST_F(BoxButtons, TheHiddenBoxPopupOffersOnlyEmpty) {
    Open();
    Play(dfHidden);
    // In the hidden game, the popup for box 9 hides the rename and colour items and keeps only
    // Empty.
    RightClick(BoxButton(9));
    ASSERT_TRUE(Popup().isVisible());
    EXPECT_FALSE(Popup().miSetBoxCaption->isVisible());
    EXPECT_FALSE(Popup().miSetBoxColor->isVisible());
    EXPECT_TRUE(Popup().miEmptySortBox->isVisible());
}

TEST_F(BoxButtons, EmptyPutsTheBoxsPiecesBackOnTheTable) {
    Open();
    PickUpAGroup();
    RightClick(BoxButton(0));
    ASSERT_EQ(Puzzle().Container(0)->Count(), 1);
    // The piece is kept by reference because emptying can merge its group with a neighbour. The
    // final check therefore follows piece.FGroup rather than the old group.
    const TPiece& piece = *Puzzle().Container(0)->FGroups.front()->Pieces(0);
    // This second right-click carries nothing, so it opens the popup instead of dropping anything.
    RightClick(BoxButton(0));
    ASSERT_TRUE(Popup().isVisible());
    Popup().miEmptySortBox->trigger();
    EXPECT_EQ(Puzzle().Container(0)->Count(), 0);
    // Back where it lay, it joins a neighbour that the deal put beside it, as
    // any drop there would.
    EXPECT_EQ(piece.FGroup->FContainer, &Puzzle().Table());
}

TEST_F(BoxButtons, TypingRenamesTheBoxWithEveryKeystrokeUpToTwelveCharacters) {
    Open();
    RightClick(BoxButton(1));
    ASSERT_TRUE(Popup().isVisible());
    QLineEdit& field = *Popup().edtBoxCaption;
    const QString typed = QStringLiteral("Sky and clouds");
    // "Sky and clouds" is 14 characters. After the twelfth, further keys leave the field
    // unchanged, and at every step the button and the model match the field.
    for (const QChar c : typed) {
        // Every character here is ASCII, so toLatin1 yields the key to send.
        QTest::keyClick(&field, c.toLatin1());
        EXPECT_EQ(BoxButton(1).Caption(), field.text());
        EXPECT_EQ(Puzzle().Container(1)->FCaption, field.text().toStdString());
    }
    EXPECT_EQ(field.text(), typed.left(12));
    EXPECT_EQ(BoxButton(1).Caption(), QStringLiteral("Sky and clou"));
}

TEST_F(BoxButtons, TheRenameFieldHasALabelAndEnterKeepsTheNewName) {
    Open();
    RightClick(BoxButton(1));
    ASSERT_TRUE(Popup().isVisible());
    QLineEdit& field = *Popup().edtBoxCaption;
    // The label is looked up among the children of the field's parent, and its buddy must be the
    // field itself.
    const auto* label = field.parentWidget()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), &field);
    QTest::keyClicks(&field, QStringLiteral("Sky"));
    // Return closes the popup and keeps the name typed so far, which the keystrokes have already
    // stored.
    QTest::keyClick(&field, Qt::Key_Return);
    Flush();
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(Puzzle().Container(1)->FCaption, "Sky");
}

// A name is shown as typed: its "&" is a character, not the mark of an
// accelerator, on the button, in its tool tip and in the rename field when it
// opens again.
TEST_F(BoxButtons, ANameWithAnAmpersandShowsLiterally) {
    Open();
    RightClick(BoxButton(1));
    ASSERT_TRUE(Popup().isVisible());
    QTest::keyClicks(Popup().edtBoxCaption, QStringLiteral("Hills & sky"));
    QTest::keyClick(Popup().edtBoxCaption, Qt::Key_Return);
    Flush();
    ASSERT_EQ(Puzzle().Container(1)->FCaption, "Hills & sky");

    TG32_Btn32& button = BoxButton(1);
    // The same face with the ampersand doubled, as a label with accelerators
    // writes a literal one.
    TG32_Btn32 literal;
    literal.setFont(button.font());
    literal.resize(button.size());
    literal.SetGlyphLayout(button.GlyphLayout());
    literal.SetGlyphTextGap(button.GlyphTextGap());
    literal.SetGlyph(button.Glyph());
    literal.SetColor(button.Color());
    literal.SetCaption(QStringLiteral("Hills && sky"));
    EXPECT_TRUE(SameBitmap(button.PaintBuffer(), literal.PaintBuffer()));

    QTextDocument tip;
    // The tool tip is parsed as HTML, so an escaped ampersand compares as a plain "&".
    tip.setHtml(button.toolTip());
    EXPECT_TRUE(tip.toPlainText().startsWith(QStringLiteral("Hills & sky:")))
        << button.toolTip().toStdString();

    // Reopening the popup must load the stored name unchanged, with a single ampersand.
    RightClick(BoxButton(1));
    EXPECT_EQ(Popup().edtBoxCaption->text(), QStringLiteral("Hills & sky"));
    Popup().close();
}

TEST_F(BoxButtons, EscapeInTheRenameFieldBringsTheOldNameBack) {
    Open();
    RightClick(BoxButton(4));
    ASSERT_TRUE(Popup().isVisible());
    QLineEdit& field = *Popup().edtBoxCaption;
    // Typing renames live, so the model already holds "Trees" before Escape.
    QTest::keyClicks(&field, QStringLiteral("Trees"));
    ASSERT_EQ(Puzzle().Container(4)->FCaption, "Trees");
    // Escape closes the popup and restores the name the box had when the popup opened, in both the
    // model and the button.
    QTest::keyClick(&field, Qt::Key_Escape);
    Flush();
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(Puzzle().Container(4)->FCaption, "F5");
    EXPECT_EQ(BoxButton(4).Caption(), QStringLiteral("F5"));
}

TEST_F(BoxButtons, AnEmptiedRenameFieldLeavesTheBoxItsLastName) {
    Open();
    RightClick(BoxButton(2));
    ASSERT_TRUE(Popup().isVisible());
    QLineEdit& field = *Popup().edtBoxCaption;
    QTest::keyClicks(&field, QStringLiteral("Sea"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&field, Qt::Key_Backspace);
    // The field goes "S", "Se", "Sea", then back to "Se", "S", an empty string, and finally a
    // single space. The model keeps "S", so neither the empty field nor the blank one renamed the
    // box.
    QTest::keyClick(&field, Qt::Key_Space);
    EXPECT_EQ(Puzzle().Container(2)->FCaption, "S");
    QTest::keyClick(&field, Qt::Key_Return);
    Flush();
    EXPECT_EQ(BoxButton(2).Caption(), QStringLiteral("S"));
}

TEST_F(BoxButtons, EveryButtonSaysWhatItDoesAndThatARightClickOpensTheMenu) {
    Open();
    // Each of the ten box buttons has a tool tip naming its key, F1 to F10 (index plus one), and
    // mentioning the right-click menu.
    for (int box = 0; box < 10; ++box) {
        const QString tip = BoxButton(box).toolTip();
        EXPECT_TRUE(tip.contains(QStringLiteral("F%1").arg(box + 1))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QStringLiteral("Right-click"))) << tip.toStdString();
    }
    EXPECT_FALSE(Window().btnShowPicture->toolTip().isEmpty());
}

// A double-click on a box window's title opens the same popup as its
// button, its name ready to be typed over; the name shows as typed.
TEST_F(BoxButtons, ADoubleClickOnTheBoxWindowsTitleRenamesTheBox) {
    Open();
    TG32_CustomPuzzle& board = *Window().puzMain;
    TCollectionContainer& box = *Puzzle().Container(3);
    // Box 3 starts hidden, so this toggle shows its window on the board.
    box.ToggleVisible();
    Flush();
    // The caption rectangle is in table coordinates. A point 10 right of and 5 below its top-left
    // is mapped through the board's view to widget coordinates for the double-click.
    const TRect title = Window().puzMain->WindowOf(box)->Layout().Caption;
    const TFloatPoint at = board.View().TableToControl(
        TFloatPoint{static_cast<float>(title.Left + 10), static_cast<float>(title.Top + 5)});
    QTest::mouseDClick(&board, Qt::LeftButton, {}, QPoint(static_cast<int>(at.X), static_cast<int>(at.Y)));
    Flush();
    ASSERT_TRUE(Popup().isVisible());
    QLineEdit& field = *Popup().edtBoxCaption;
    EXPECT_EQ(field.text(), QStringLiteral("F4"));
    EXPECT_TRUE(field.hasFocus());
    QTest::keyClicks(&field, QStringLiteral("Hills & sky"));
    QTest::keyClick(&field, Qt::Key_Return);
    Flush();
    EXPECT_FALSE(Popup().isVisible());
    EXPECT_EQ(box.FCaption, "Hills & sky");
    // The double-click renamed the box without toggling its window.
    EXPECT_TRUE(box.IsVisible());
}

} // namespace
} // namespace jigsaws

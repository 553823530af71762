// The glyph button: caption colour, painting and the mouse.

#include "app/G32_Btn32.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace jigsaws {
namespace {

constexpr TColor32 Grey = 0xFF7F7F7F;

struct FaceCase {
    TColor Face;
    int Sum;
    TColor Caption;
};

void PrintTo(const FaceCase& c, std::ostream* out) {
    *out << "sum " << c.Sum;
}

class GlyphButtonFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(GlyphButtonFace, LightFacesGetBlackCaptionsAndDarkOnesWhite) {
    TG32_Btn32 button;
    button.SetColor(GetParam().Face);
    const TColor f = GetParam().Face;
    ASSERT_EQ(static_cast<int>((f & 0xFF) + ((f >> 8) & 0xFF) + ((f >> 16) & 0xFF)),
              GetParam().Sum);
    EXPECT_EQ(button.TextColor(), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(Sums, GlyphButtonFace,
                         ::testing::Values(FaceCase{0x0080807F, 383, 0x00FFFFFF},
                                           FaceCase{0x00808080, 384, 0x00000000},
                                           FaceCase{0x0032D9E7, 498, 0x00000000},
                                           FaceCase{0x00404040, 192, 0x00FFFFFF}),
                         [](const auto& test) { return "Sum" + std::to_string(test.param.Sum); });

// A button that counts its clicks and remembers its mouse-down buttons.
class GlyphButton : public ::testing::Test {
protected:
    void SetUp() override {
        button.resize(62, 50);
        button.OnClick = [this] { ++clicks; };
        button.OnMouseDown = [this](Qt::MouseButton b, const QPoint&) { downs.push_back(b); };
        button.show();
    }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(button.mapToGlobal(at)), b, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }

    TG32_Btn32 button;
    int clicks = 0;
    std::vector<Qt::MouseButton> downs;
};

TEST_F(GlyphButton, PressMoveOutAndReleaseOutsideGivesNoClick) {
    Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button.Pressed());
    Send(QEvent::MouseMove, {100, 10}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button.Pressed()) << "the face stays down outside";
    Send(QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(button.Pressed()) << "the face does not go down again inside";
    Send(QEvent::MouseMove, {20, 60}, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {20, 60}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.Pressed());

    // A release inside after a press inside clicks, once.
    Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {11, 11}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    // A release with no press on the button does nothing.
    Send(QEvent::MouseButtonRelease, {11, 11}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GlyphButton, RightClickRaisesMouseDownAndNoClick) {
    Send(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(button.Pressed());
    Send(QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(downs, std::vector<Qt::MouseButton>{Qt::RightButton});
    EXPECT_EQ(clicks, 0);
}

TEST_F(GlyphButton, FrameIsThreeGreyRingsWithRoundedCorners) {
    button.SetColor(0x00FFFFFF);
    const TBitmap32& b = button.PaintBuffer();
    const int r = b.Width() - 1;
    const int bottom = b.Height() - 1;
    // Outer corners white, with their neighbours along the edges.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {1, 0}, {0, 1}, {r, 0}, {r - 1, 0}, {r, bottom}, {0, bottom}})
        EXPECT_EQ(b.Pixel(x, y), clWhite32) << x << "," << y;
    for (const auto& [x, y] :
         {std::pair{2, 0}, {0, 2}, {1, 1}, {2, 2}, {r - 2, bottom}, {30, 2}, {r - 2, 25}})
        EXPECT_EQ(b.Pixel(x, y), Grey) << x << "," << y;
    // The inside corner of the rings is rounded by one grey pixel.
    EXPECT_EQ(b.Pixel(3, 3), Grey);
    EXPECT_EQ(b.Pixel(r - 3, bottom - 3), Grey);
    EXPECT_EQ(b.Pixel(4, 3), 0xFFFFFFFF);
    EXPECT_EQ(b.Pixel(30, 25), 0xFFFFFFFF);
}

TEST_F(GlyphButton, TheAcceleratorOfTheCaptionClicksWhileEnabled) {
    button.SetCaption(QStringLiteral("&Go"));
    button.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
    QTest::keyClick(&button, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    QTest::keyClick(&button, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
}

// The glyph sits centred across and, without a caption, centred down.
TEST_F(GlyphButton, GlyphWithoutCaptionIsCentredAndGoesDownWhenPressed) {
    TBitmap32 glyph(10, 8);
    glyph.Clear(0xFF0000FF);
    button.SetGlyph(glyph);
    button.SetGlyphTextGap(0);
    button.SetColor(0x00FFFFFF);
    const TBitmap32& up = button.PaintBuffer();
    // (62 - 10 + 1) div 2 = 26, (50 - 8 + 1) div 2 = 21.
    EXPECT_EQ(up.Pixel(26, 21), 0xFF0000FF);
    EXPECT_EQ(up.Pixel(25, 21), 0xFFFFFFFF);
    EXPECT_EQ(up.Pixel(35, 28), 0xFF0000FF);
    EXPECT_EQ(up.Pixel(36, 29), 0xFFFFFFFF);

    Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    const TBitmap32& down = button.PaintBuffer();
    EXPECT_EQ(down.Pixel(26, 21), 0xFFFFFFFF);
    EXPECT_EQ(down.Pixel(27, 22), 0xFF0000FF);

    // Disabled, the glyph does not move, pressed or not.
    button.setEnabled(false);
    EXPECT_EQ(button.PaintBuffer().Pixel(26, 21), 0xFF0000FF);
}

// A caption wider than its button ends in an ellipsis within the frame
// instead of running under it on both sides; one that fits is drawn whole.
TEST_F(GlyphButton, ACaptionTooWideForTheButtonIsShortenedWithinTheFrame) {
    button.SetColor(0x00FFFFFF);
    // Columns just inside the frame on either side, between its rounded
    // inner corners.
    const auto marginsClear = [this] {
        const TBitmap32& b = button.PaintBuffer();
        for (int y = 4; y < b.Height() - 4; ++y)
            for (const int x : {3, 4, b.Width() - 5, b.Width() - 4})
                if (b.Pixel(x, y) != 0xFFFFFFFF)
                    return false;
        return true;
    };
    button.SetCaption(QStringLiteral("Blue Waters and Sky"));
    ASSERT_GT(button.CaptionWidth(), button.width());
    EXPECT_TRUE(marginsClear());
    button.SetCaption(QStringLiteral("Picture"));
    ASSERT_LE(button.CaptionWidth(), button.width());
    EXPECT_TRUE(marginsClear());
}

} // namespace
} // namespace jigsaws

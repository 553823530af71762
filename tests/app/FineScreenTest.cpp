// The program's own pictures on a screen of two device pixels per logical
// pixel: this program runs with QT_SCALE_FACTOR=2, so the pictures drawn at
// scale 2 must be the ones shown, one device pixel to one.

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/G32_Btn32.h"
#include "app/PlayerActions.h"
#include "resources/Resources.h"
#include "startup/BitmapResource.h"
#include "startup/BitmapView.h"

namespace jigsaws {
namespace {

QImage Screen(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(FineScreen, RunsAtTwoDevicePixelsPerLogicalPixel) {
    QWidget window;
    window.show();
    ASSERT_EQ(window.devicePixelRatioF(), 2.0);
}

// A fine glyph whose every device pixel differs from its neighbours: an
// enlarged ordinary glyph cannot pass for it.
TBitmap32 Checkered(int width, int height) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, (x + y) % 2 == 0 ? 0xFF2060C0 : 0xFFE0A020);
    return bitmap;
}

// A white button of 62 by 50 on which the glyph alone shows.
void WhiteButton(TG32_Btn32& button) {
    button.resize(62, 50);
    button.SetColor(0x00FFFFFF);
}

// An ordinary glyph of 10 by 8 in one colour.
TBitmap32 PlainGlyph() {
    TBitmap32 glyph(10, 8);
    glyph.Clear(0xFF2060C0);
    return glyph;
}

TEST(FineScreen, GlyphButtonShowsTheFineGlyphPixelForPixel) {
    TG32_Btn32 button;
    WhiteButton(button);
    const TBitmap32 glyph = PlainGlyph();
    const TBitmap32 fine = Checkered(20, 16);
    button.SetGlyph(glyph, fine);
    button.SetGlyphTextGap(0);
    button.show();
    const QImage screen = Screen(button);
    ASSERT_EQ(screen.size(), QSize(124, 100));
    // The glyph's place as on an ordinary screen, (26, 21), in device pixels.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(screen.pixel(52 + x, 42 + y), fine.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(screen.pixel(51, 42), 0xFFFFFFFF);
    EXPECT_EQ(screen.pixel(72, 58), 0xFFFFFFFF);
}

TEST(FineScreen, GlyphButtonWithoutAFineGlyphShowsTheOrdinaryOne) {
    TG32_Btn32 button;
    WhiteButton(button);
    const TBitmap32 glyph = PlainGlyph();
    button.SetGlyph(glyph);
    button.SetGlyphTextGap(0);
    button.show();
    const QImage screen = Screen(button);
    EXPECT_EQ(screen.pixel(53, 43), 0xFF2060C0);
    EXPECT_EQ(screen.pixel(71, 57), 0xFF2060C0);
    EXPECT_EQ(screen.pixel(50, 40), 0xFFFFFFFF);
}

// The frame's rings are drawn as wide as a logical pixel, its rounding in
// squares of that size; the caption is written in device pixels, so it
// shows detail finer than a logical pixel, which an enlarged face has not.
TEST(FineScreen, GlyphButtonFrameAndCaptionAreDrawnInDevicePixels) {
    TG32_Btn32 button;
    WhiteButton(button);
    button.SetCaption(QStringLiteral("Picture"));
    button.show();
    const QImage screen = Screen(button);
    ASSERT_EQ(screen.size(), QSize(124, 100));
    const QRgb grey = 0xFF7F7F7F;
    const QRgb white = 0xFFFFFFFF;
    const int r = screen.width() - 1;
    const int b = screen.height() - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {3, 0}, {0, 3}, {2, 1}, {r, b}, {r - 3, b}})
        EXPECT_EQ(screen.pixel(x, y), white) << x << "," << y;
    for (const auto& [x, y] :
         {std::pair{4, 0}, {0, 4}, {2, 2}, {5, 5}, {6, 6}, {7, 7}, {60, 5}, {r - 5, 50}})
        EXPECT_EQ(screen.pixel(x, y), grey) << x << "," << y;
    EXPECT_EQ(screen.pixel(8, 6), white);
    EXPECT_EQ(screen.pixel(60, 6), white);
    // Some square of two by two device pixels in the caption is not of one
    // colour.
    int finerThanALogicalPixel = 0;
    for (int y = 6; y + 1 < b - 6; y += 2)
        for (int x = 6; x + 1 < r - 6; x += 2) {
            const QRgb c = screen.pixel(x, y);
            if (screen.pixel(x + 1, y) != c || screen.pixel(x, y + 1) != c ||
                screen.pixel(x + 1, y + 1) != c)
                ++finerThanALogicalPixel;
        }
    EXPECT_GT(finerThanALogicalPixel, 20);
}

TEST(FineScreen, CommandImagesComeFromTheirFinePictures) {
    QWidget window;
    const TPlayerActions actions(&window);
    for (int index = 0; index < static_cast<int>(resources::CommandImageNames.size()); ++index) {
        const QImage fine = resources::LoadCommandImage(index, 2);
        const QImage shown = actions.Image(index)
                                 .pixmap(QSize(16, 16), 2.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown.size(), QSize(32, 32)) << "index " << index;
        EXPECT_TRUE(shown == fine) << "index " << index;
    }
}

// The dialogs' buttons: the normal and the disabled look, each from its
// frame of the strip drawn at scale 2.
TEST(FineScreen, DialogGlyphsComeFromTheFineStrip) {
    const QImage strip = resources::LoadBitmap("ARROW_NEXT_X_4_24", 2);
    const QIcon icon = GlyphIcon("ARROW_NEXT_X_4_24", 4);
    for (const auto& [mode, frame] : {std::pair{QIcon::Normal, 0}, std::pair{QIcon::Disabled, 1}}) {
        const QImage shown = icon.pixmap(QSize(24, 24), 2.0, mode)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(shown == strip.copy(frame * 48, 0, 48, 48)) << "frame " << frame;
    }
}

TEST(FineScreen, WatermarkTilesFromItsFinePicture) {
    TTiledView view("PUZZLE_WATERMARK");
    view.resize(150, 60);
    view.show();
    const QImage fine = resources::LoadBitmap("PUZZLE_WATERMARK", 2);
    const QImage screen = Screen(view);
    ASSERT_EQ(screen.size(), QSize(300, 120));
    // The tile and the start of its repetition to the right.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(screen.pixel(x, y), fine.pixel(x % fine.width(), y)) << x << "," << y;
}

} // namespace
} // namespace jigsaws

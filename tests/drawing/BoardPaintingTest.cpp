#include <gtest/gtest.h>

#include "drawing/BoardPainting.h"

using namespace jigsaws;

TEST(Background, ThePictureAreaIsDarkOnLightTablesAndLightOnDarkOnes) {
    struct Case {
        TColor table;
        TColor32 inside; // the table blended with grey at alpha 64
    };
    const Case cases[] = {
        {0xFFFFFF, BlendColor(0xFF404040, 0xFFFFFFFF, 0x40)},
        {0x000000, BlendColor(0xFFC0C0C0, 0xFF000000, 0x40)},
        // (0x80 + 0x80 + 0x80) / 3 = 128 counts as light
        {0x808080, BlendColor(0xFF404040, 0xFF808080, 0x40)},
        // 127.67 truncates to 127: dark
        {0x7F8080, BlendColor(0xFFC0C0C0, 0xFF80807F, 0x40)},
    };
    for (const Case& c : cases) {
        TBitmap32 buffer(100, 80);
        PaintBackground(buffer, c.table, 40, 20);
        EXPECT_EQ(buffer.Pixel(0, 0), ColorToColor32(c.table)) << std::hex << c.table;
        // The area is centred: 30..70 x 30..50.
        EXPECT_EQ(buffer.Pixel(30, 30), c.inside) << std::hex << c.table;
        EXPECT_EQ(buffer.Pixel(69, 49), c.inside);
        EXPECT_EQ(buffer.Pixel(70, 49), ColorToColor32(c.table));
        EXPECT_EQ(buffer.Pixel(29, 30), ColorToColor32(c.table));
    }
}

TEST(Background, WithoutAPictureTheTableIsPlain) {
    TBitmap32 buffer(50, 50);
    PaintBackground(buffer, 0x123456, 0, 0);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(buffer.Pixel(x, y), 0xFF563412u);
}

TEST(Background, APictureLargerThanTheBoardCoversItAll) {
    TBitmap32 buffer(60, 40);
    PaintBackground(buffer, 0xFFFFFF, 100, 100);
    EXPECT_EQ(buffer.Pixel(0, 0), BlendColor(0xFF404040, 0xFFFFFFFF, 0x40));
    EXPECT_EQ(buffer.Pixel(59, 39), BlendColor(0xFF404040, 0xFFFFFFFF, 0x40));
}

TEST(Background, OnlyTheClipRectangleIsPainted) {
    TBitmap32 buffer(60, 40);
    buffer.Clear(0xFF0000FF);
    buffer.SetClipRect({10, 10, 20, 20});
    PaintBackground(buffer, 0xFFFFFF, 0, 0);
    EXPECT_EQ(buffer.Pixel(10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(buffer.Pixel(9, 10), 0xFF0000FFu);
    EXPECT_EQ(buffer.Pixel(20, 19), 0xFF0000FFu);
}

namespace {

// A board of one colour, a hand of one opaque pixel at its fingertip, and a
// magnifier window of 80 x 40 showing a source of 20 x 10 at four times.
struct TMagnifierScene {
    TBitmap32 buffer{200, 100};
    TBitmap32 hand{1, 1};
    TMagnifierView view;
    TMagnifierScene() {
        buffer.Clear(0xFF202020);
        hand.SetPixel(0, 0, 0xFFFF0000);
        hand.SetDrawMode(TDrawMode::dmBlend);
        view.Window = {100, 50, 180, 90};
        view.SourceRect = {10, 10, 30, 20};
        view.SourceHalfWidth = 10;
        view.SourceHalfHeight = 5;
        view.MagnifierWidth = 80;
        view.MagnifierHeight = 40;
        view.Power = 4;
    }
};

} // namespace

TEST(Magnifier, TheHandMarksThePointerAndIsClampedToTheSource) {
    struct Case {
        TPoint pointer;
        TPoint hand; // where the red pixel lands on the board, if inside
    };
    // Inside the window the hand image's corner lies at (4 hx - 20, 4 hy - 4).
    const Case cases[] = {
        {{20, 15}, {100 + 4 * 10 - 20, 50 + 4 * 5 - 4}},
        {{500, 15}, {100 + 4 * 20 - 20, 50 + 4 * 5 - 4}}, // clamped to the right edge
    };
    for (const Case& c : cases) {
        TMagnifierScene scene;
        scene.view.Pointer = c.pointer;
        PaintMagnifier(scene.buffer, scene.view, scene.hand);
        EXPECT_EQ(scene.buffer.Pixel(c.hand.X, c.hand.Y), 0xFFFF0000u)
            << c.pointer.X << "," << c.pointer.Y;
    }
}

TEST(Magnifier, TheWindowIsFramedInBlackWithABevelInside) {
    TMagnifierScene scene;
    PaintMagnifier(scene.buffer, scene.view, scene.hand);
    EXPECT_EQ(scene.buffer.Pixel(100, 70), 0xFF000000u);
    EXPECT_EQ(scene.buffer.Pixel(179, 70), 0xFF000000u);
    // The outermost ring: white at 230 on the left, black at 114 on the right.
    EXPECT_EQ(scene.buffer.Pixel(101, 70), BlendColor(0xFFFFFFFF, 0xFF202020, 230));
    EXPECT_EQ(scene.buffer.Pixel(178, 70), BlendColor(0xFF000000, 0xFF202020, 114));
    // The middle shows the board enlarged: the board's colour.
    EXPECT_EQ(scene.buffer.Pixel(140, 60), 0xFF202020u);
    // Outside the window nothing changed.
    EXPECT_EQ(scene.buffer.Pixel(99, 70), 0xFF202020u);
}

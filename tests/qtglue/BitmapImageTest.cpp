// Our bitmaps seen by Qt, and Qt's images copied into bitmaps: every channel,
// the alpha, the rows and a part's place must come through as they were.

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BitmapMatch.h"
#include "qtglue/BitmapImage.h"

namespace jigsaws {
namespace {

using testing::SameBitmap;

// Each channel, alpha too, differs from pixel to pixel, so a swapped
// channel, a lost alpha, a row read at the wrong length or a shifted column
// shows. Odd sizes, so that formats of fewer bytes a pixel pad their rows.
TBitmap32 Pattern(int width = 7, int height = 5) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y,
                            Color32(static_cast<std::uint8_t>(x * 37 + y * 5),
                                    static_cast<std::uint8_t>(y * 53 + x),
                                    static_cast<std::uint8_t>(x * y + 91),
                                    static_cast<std::uint8_t>(255 - x * 20 - y * 9)));
    return bitmap;
}

// The bitmap as Qt itself reads the image, pixel by pixel (0xAARRGGBB).
TBitmap32 AsQtReadsIt(const QImage& image) {
    TBitmap32 bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bitmap.SetPixel(x, y, image.pixel(x, y));
    return bitmap;
}

TBitmap32 PartOf(const TBitmap32& bitmap, const TRect& part) {
    TBitmap32 copy(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            copy.SetPixel(x, y, bitmap.Pixel(part.Left + x, part.Top + y));
    return copy;
}

TBitmap32 Opaque(TBitmap32 bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, WithAlpha(bitmap.Pixel(x, y), 0xFF));
    return bitmap;
}

TEST(BitmapImage, AViewShowsTheBitmapsOwnPixelsAndCopiesBackUnchanged) {
    const TBitmap32 bitmap = Pattern();
    const QImage view = ImageOf(bitmap);
    EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(bitmap.Bits()));
    EXPECT_TRUE(SameBitmap(AsQtReadsIt(view), bitmap));
    EXPECT_TRUE(SameBitmap(BitmapOf(view), bitmap));
    // Seen as opaque, the colours stay and the alpha is ignored.
    const QImage opaque = OpaqueImageOf(bitmap);
    EXPECT_EQ(opaque.constBits(), reinterpret_cast<const uchar*>(bitmap.Bits()));
    EXPECT_TRUE(SameBitmap(AsQtReadsIt(opaque), Opaque(bitmap)));
}

TEST(BitmapImage, APartIsSeenInPlaceAndCutToTheBitmap) {
    const TBitmap32 bitmap = Pattern();
    struct Case {
        const char* What;
        TRect Part;
        TRect Seen;
    };
    const Case cases[] = {
        {"inside", {2, 1, 6, 4}, {2, 1, 6, 4}},
        {"one row", {0, 4, 7, 5}, {0, 4, 7, 5}},
        {"reaching out", {5, 3, 20, 20}, {5, 3, 7, 5}},
        {"before the corner", {-3, -2, 2, 2}, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_TRUE(SameBitmap(AsQtReadsIt(ImageOf(bitmap, c.Part)), PartOf(bitmap, c.Seen)));
        EXPECT_TRUE(SameBitmap(AsQtReadsIt(OpaqueImageOf(bitmap, c.Part)),
                               Opaque(PartOf(bitmap, c.Seen))));
        // A copy of a part is the part alone, whatever its rows' length in the view.
        EXPECT_TRUE(SameBitmap(BitmapOf(ImageOf(bitmap, c.Part)), PartOf(bitmap, c.Seen)));
    }
    EXPECT_TRUE(ImageOf(bitmap, {7, 0, 9, 5}).isNull());
    EXPECT_TRUE(OpaqueImageOf(bitmap, {2, 2, 2, 4}).isNull());
}

TEST(BitmapImage, AnEmptyBitmapIsANullImageAndBack) {
    TBitmap32 empty;
    EXPECT_TRUE(ImageOf(empty).isNull());
    EXPECT_TRUE(OpaqueImageOf(empty).isNull());
    EXPECT_TRUE(PaintableImageOf(empty).isNull());
    EXPECT_TRUE(BitmapOf(QImage()).Empty());
    EXPECT_TRUE(OpaqueBitmapOf(QImage()).Empty());
}

TEST(BitmapImage, WhatAPainterPaintsOnTheViewLandsInTheBitmap) {
    TBitmap32 bitmap = Pattern();
    const TBitmap32 before = bitmap;
    {
        QImage view = PaintableImageOf(bitmap);
        QPainter painter(&view);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(1, 2, 3, 2), QColor::fromRgba(0xFF102030));
    }
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool painted = x >= 1 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(bitmap.Pixel(x, y), painted ? 0xFF102030u : before.Pixel(x, y))
                << "at " << x << "," << y;
        }
}

TEST(BitmapImage, ACopyReadsAnyFormatAsQtDoes) {
    // Opaque, so that a premultiplied format holds the colours exactly.
    const QImage original = ImageOf(Opaque(Pattern())).copy();
    const QImage::Format formats[] = {
        QImage::Format_ARGB32,     QImage::Format_ARGB32_Premultiplied,
        QImage::Format_RGB32,      QImage::Format_RGB888,
        QImage::Format_RGBA8888,   QImage::Format_Grayscale8,
        QImage::Format_Indexed8,   QImage::Format_RGB16,
    };
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(format);
        const QImage image = original.convertToFormat(format);
        EXPECT_TRUE(SameBitmap(BitmapOf(image), AsQtReadsIt(image)));
        EXPECT_TRUE(SameBitmap(OpaqueBitmapOf(image),
                               AsQtReadsIt(image.convertToFormat(QImage::Format_RGB32))));
    }
}

TEST(BitmapImage, AnImageOverRowsLongerThanItsWidthIsCopiedRowByRow) {
    const TBitmap32 bitmap = Pattern(5, 4);
    // Three pixels of something else after each row.
    constexpr int RowPixels = 8;
    std::vector<TColor32> memory(static_cast<std::size_t>(RowPixels) * 4, 0xDEADBEEF);
    for (int y = 0; y < 4; ++y)
        std::memcpy(memory.data() + y * RowPixels, bitmap.ScanLine(y), 5 * sizeof(TColor32));
    const QImage image(reinterpret_cast<const uchar*>(memory.data()), 5, 4,
                       RowPixels * static_cast<qsizetype>(sizeof(TColor32)), QImage::Format_ARGB32);
    EXPECT_TRUE(SameBitmap(BitmapOf(image), bitmap));
    EXPECT_TRUE(SameBitmap(OpaqueBitmapOf(image), Opaque(bitmap)));
}

TEST(BitmapImage, AnOpaqueCopyKeepsTheColoursAndDropsTheAlpha) {
    QImage image(4, 1, QImage::Format_ARGB32);
    const QRgb pixels[] = {0xFF336699, 0x00FFFFFF, 0x00000000, 0x80FF0000};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, pixels[x]);
    const TBitmap32 opaque = OpaqueBitmapOf(image);
    const TBitmap32 kept = BitmapOf(image);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(opaque.Pixel(x, 0), pixels[x] | 0xFF000000u) << "at " << x;
        EXPECT_EQ(kept.Pixel(x, 0), pixels[x]) << "at " << x;
    }
}

} // namespace
} // namespace jigsaws

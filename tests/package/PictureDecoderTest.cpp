// Decoding the picture records: deflated BMP and JPEG, and what damaged data
// do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PackageFixtures.h"
#include "package/PackageError.h"
#include "package/PictureDecoder.h"
#include "package/PictureEncoder.h"
#include "package/ResHeader.h"
#include "package/ZlibReader.h"
#include "platform/LittleEndian.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// ASSERT failures return only from this helper, not from the calling test; the first differing
// pixel stops the check and reports its coordinates.
void ExpectSamePixels(const TBitmap32& a, const TBitmap32& b) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << ", " << y;
}

// JPEG is lossy: each channel may drift a little, never a lot.
void ExpectClosePixels(const TBitmap32& a, const TBitmap32& b, int tolerance) {
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    // Holds the largest difference over red, green and blue across all pixels, so red 100 against
    // 108 makes it at least 8. The decoded picture's alpha must be opaque, while the expected
    // picture's alpha is not compared.
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const TColor32 p = a.Pixel(x, y);
            const TColor32 q = b.Pixel(x, y);
            ASSERT_EQ(AlphaComponent(q), 0xFF);
            worst = std::max({worst, std::abs(RedComponent(p) - RedComponent(q)),
                              std::abs(GreenComponent(p) - GreenComponent(q)),
                              std::abs(BlueComponent(p) - BlueComponent(q))});
        }
    EXPECT_LE(worst, tolerance);
}

TBitmap32 FlatBitmap(int width, int height, TColor32 color) {
    TBitmap32 b(width, height);
    // Clear sets every pixel to the colour.
    b.Clear(color);
    return b;
}

TEST(DecodePicture, DeflatedBitmapRoundTripsExactlyWithAndWithoutAlpha) {
    TBitmap32 opaque = PatternBitmap(37, 23);
    TBitmap32 translucent = PatternBitmap(5, 4);
    // One half-transparent pixel checks that the deflated format keeps alpha as well as colour.
    translucent.SetPixel(2, 1, Color32(10, 20, 30, 128));
    for (const TBitmap32* source : {&opaque, &translucent}) {
        TBitmap32 decoded;
        DecodePicture(rfDeflatedBitmap, decoded, EncodeDeflatedBitmap(*source));
        ExpectSamePixels(*source, decoded);
    }
}

// A BMP file padded with trailing bytes to exactly `size` bytes; decoders
// ignore what follows the pixels.
TBytes BmpOfExactSize(const TBitmap32& bitmap, std::size_t size) {
    TBytes bmp = EncodeBmp(bitmap);
    // Records a failure when the encoded BMP is already longer than size, since resize would then
    // cut it.
    EXPECT_LE(bmp.size(), size);
    bmp.resize(size, 0x5A);
    return bmp;
}

// The same picture stored top-down: a negative height, the rows in screen
// order.
TBytes TopDown(const TBytes& bmp, int height) {
    // The pixel data offset sits at byte 10 of the BMP file header, little-endian.
    const std::uint32_t pixelsAt = le::ReadU32(bmp, 10);
    // Assumes the pixels run to the end of the file in equal rows; for example, 2176 bytes of
    // pixels over 17 rows gives 128 bytes a row.
    const std::size_t rowBytes = (bmp.size() - pixelsAt) / static_cast<std::size_t>(height);
    TBytes out(bmp.begin(), bmp.begin() + pixelsAt);
    // Byte 22 holds the info header's height; the negated height written as unsigned is its two's
    // complement, which readers take as a top-down picture.
    le::WriteU32(out, 22, static_cast<std::uint32_t>(-height));
    // A bottom-up BMP stores the bottom row first, so copying the stored rows from last to first
    // puts the top row first.
    for (int y = height - 1; y >= 0; --y) {
        const auto row = bmp.begin() + static_cast<std::ptrdiff_t>(pixelsAt + rowBytes * static_cast<std::size_t>(y));
        out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return out;
}

TEST(DecodePicture, ATopDownBitmapDecodesLikeABottomUpOne) {
    // An odd width pads every row.
    const TBitmap32 picture = PatternBitmap(31, 17);
    const TBytes bmp = EncodeBmp(picture);
    TBitmap32 decoded;
    // The top-down BMP is deflated directly, so the decoder must accept a layout its own encoder
    // never produces.
    DecodePicture(rfDeflatedBitmap, decoded, DeflateZlibStream(TopDown(bmp, 17)));
    ExpectSamePixels(picture, decoded);
}

TEST(DecodePicture, InflatesByteForByteWhenTheLengthIsAMultipleOf1024) {
    const TBitmap32 picture = PatternBitmap(10, 10);
    // Each size pads the same 10 x 10 BMP to an exact multiple of 1024 bytes, so inflation ends
    // exactly on such a boundary.
    for (const std::size_t size : {1024u, 2048u, 3072u}) {
        const TBytes bmp = BmpOfExactSize(picture, size);
        const TBytes deflated = DeflateZlibStream(bmp);
        // The raw inflate must return the padded BMP unchanged, trailing bytes included, and the
        // bitmap loader must still find the same pixels.
        EXPECT_EQ(InflateZlibStream(deflated, 1 << 20), bmp) << size;
        TBitmap32 decoded;
        LoadDeflatedBitmap(decoded, deflated);
        ExpectSamePixels(picture, decoded);
    }
}

// Smooth enough for JPEG to keep; red runs along x, green along y, so a
// swapped channel or a flipped picture shows.
TBitmap32 GradientBitmap(int width, int height) {
    TBitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 255 / (width - 1)),
                                     static_cast<std::uint8_t>(y * 255 / (height - 1)), 60));
    return b;
}

TEST(DecodePicture, BaselineProgressiveAndGreyJpegDecode) {
    const TBitmap32 picture = GradientBitmap(40, 24);
    for (const bool progressive : {false, true}) {
        TBitmap32 decoded;
        DecodePicture(rfJpeg, decoded, EncodeJpeg(picture, progressive, false, 100));
        // Colour JPEGs at quality 100 may drift up to 12 a channel; the flat grey one at the
        // fixture's default quality may drift up to 2.
        ExpectClosePixels(picture, decoded, 12);
    }
    const TBitmap32 grey = FlatBitmap(9, 7, Color32(77, 77, 77));
    TBitmap32 decoded;
    // Grey encoding keeps the green channel, 77, and the decoder must spread it back to all three
    // channels.
    DecodePicture(rfJpeg, decoded, EncodeJpeg(grey, false, true));
    ExpectClosePixels(grey, decoded, 2);
}

// A larger picture costs more a scan, so it may have fewer.
TEST(DecodePicture, TheScansAProgressiveJpegMayHaveFallWithItsSize) {
    struct Case {
        int Width;
        int Height;
        int Repeats;
        bool Decodes;
    };
    // The small picture decodes with 250 repeats and fails with 1000, while the large one already
    // fails with 150, so the number of scans allowed falls as the picture grows.
    const Case cases[] = {
        {40, 30, 250, true},
        {40, 30, 1000, false},
        {1600, 1600, 100, true},
        {1600, 1600, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                     std::to_string(c.Repeats) + " scans more");
        // Flat colours keep the repeated scans, and so the fixture, small.
        TBitmap32 picture(c.Width, c.Height);
        picture.Clear(Color32(90, 140, 200));
        // Each repetition adds one more copy of the progressive JPEG's last scan before its end
        // marker.
        const TBytes jpeg = RepeatLastScan(EncodeJpeg(picture, true), c.Repeats);
        TBitmap32 decoded;
        if (c.Decodes) {
            DecodePicture(rfJpeg, decoded, jpeg);
            EXPECT_EQ(decoded.Width(), c.Width);
        } else {
            EXPECT_THROW(DecodePicture(rfJpeg, decoded, jpeg), EPackageError);
            // A refused JPEG leaves the default bitmap empty rather than partly filled.
            EXPECT_TRUE(decoded.Empty());
        }
    }
}

// The decoder writes libjpeg's output straight into the bitmap's own pixel
// layout; every pixel must be the one libjpeg's plain RGB output gives, for
// odd sizes (partial blocks, subsampled chroma), every scan kind and grey.
TEST(DecodePicture, JpegPixelsEqualLibjpegRgbOutputExactly) {
    struct TCase {
        const char* Name;
        int Width;
        int Height;
        bool Progressive;
        bool Grey;
    };
    const TCase cases[] = {
        {"baseline 37 x 21", 37, 21, false, false},
        {"progressive 50 x 33", 50, 33, true, false},
        {"grey 19 x 17", 19, 17, false, true},
        {"one pixel", 1, 1, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes jpeg = EncodeJpeg(PatternBitmap(c.Width, c.Height), c.Progressive, c.Grey, 80);
        // The target starts with another size and blend mode, so the test also shows that decoding
        // resizes it, keeps the draw mode and resets the clip rectangle to the new bounds.
        TBitmap32 decoded(3, 3);
        decoded.SetDrawMode(TDrawMode::dmBlend);
        DecodePicture(rfJpeg, decoded, jpeg);
        // The reference comes straight from libjpeg's RGB conversion, so any rounding or layout
        // difference in the decoder shows as an exact pixel mismatch.
        ExpectSamePixels(DecodeJpegAsRgb(jpeg), decoded);
        EXPECT_EQ(decoded.DrawMode(), TDrawMode::dmBlend);
        EXPECT_EQ(decoded.ClipRect(), decoded.BoundsRect());
    }
}

TEST(DecodePicture, OtherFormatsLeaveTheBitmapAsItWas) {
    const TBytes jpeg = EncodeJpeg(PatternBitmap(4, 4), false);
    // Other formats, rfRaw included, must neither throw, since an exception would fail the test,
    // nor change the bitmap.
    for (const std::uint8_t format : {std::uint8_t{rfRaw}, std::uint8_t{3}, std::uint8_t{255}}) {
        TBitmap32 bitmap = FlatBitmap(2, 3, clWhite32);
        DecodePicture(format, bitmap, jpeg);
        ExpectSamePixels(FlatBitmap(2, 3, clWhite32), bitmap);
    }
}

// Shortens a copy; keep must not exceed the length, or zeros would be appended.
TBytes Cut(TBytes bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

TBytes FlipLast(TBytes bytes) {
    // The last byte of a zlib stream belongs to its Adler-32 checksum, so flipping its bits spoils
    // only the check; the input must not be empty.
    bytes.back() ^= 0xFF;
    return bytes;
}

// A JPEG with the frame size in its SOF marker replaced.
TBytes JpegClaimingSize(int width, int height) {
    // Baseline encoding, so the frame header uses the FF C0 marker the loop searches for; a
    // progressive frame uses another code.
    TBytes jpeg = EncodeJpeg(PatternBitmap(8, 8), false);
    // Keeping i + 8 inside the data lets all four size bytes be written without leaving the
    // buffer.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // The marker is followed by a two-byte length and one precision byte, then height and
            // width big-endian; 60000 is written as 0xEA then 0x60.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return jpeg;
}

// One damaged input: its format byte, its bytes, and text the error message must contain.
struct DamagedCase {
    const char* What;
    std::uint8_t Format;
    TBytes Data;
    const char* MessagePart;
};

TEST(DecodePicture, DamagedDataRaiseAnErrorAndLeaveTheBitmapAsItWas) {
    const TBitmap32 picture = PatternBitmap(30, 20);
    const TBytes bmp = EncodeBmp(picture);
    const TBytes deflated = DeflateZlibStream(bmp);
    const TBytes jpeg = EncodeJpeg(picture, false);
    const TBytes progressive = EncodeJpeg(picture, true);
    // 100 x 100 pixels claimed, 10 MB of content delivered.
    TBytes bomb = EncodeBmp(PatternBitmap(100, 100));
    // Resizing fills the rest with zeros, so the BMP carries 10 MiB for pixels that need far less.
    bomb.resize(10 * 1024 * 1024);

    const DamagedCase cases[] = {
        {"zlib garbage", rfDeflatedBitmap, TextBytes("not a zlib stream at all"), "damaged"},
        {"zlib cut short", rfDeflatedBitmap, Cut(deflated, deflated.size() / 2), "ends before"},
        {"zlib checksum wrong", rfDeflatedBitmap, FlipLast(deflated), "damaged"},
        {"zlib empty", rfDeflatedBitmap, {}, "ends before"},
        {"inflates to text", rfDeflatedBitmap, DeflateZlibStream(TextBytes("hello")), "not a BMP"},
        {"BMP cut short", rfDeflatedBitmap, DeflateZlibStream(Cut(bmp, bmp.size() - 7)), "ends early"},
        {"BMP bomb", rfDeflatedBitmap, DeflateZlibStream(bomb), "more than"},
        {"JPEG garbage", rfJpeg, TextBytes("GIF89a is not a JPEG"), "JPEG"},
        {"JPEG empty", rfJpeg, {}, "empty"},
        {"JPEG cut short", rfJpeg, Cut(jpeg, jpeg.size() / 2), "JPEG"},
        {"progressive JPEG cut short", rfJpeg, Cut(progressive, progressive.size() / 2), "JPEG"},
        {"JPEG header only", rfJpeg, Cut(jpeg, 20), "JPEG"},
        {"progressive JPEG repeating its last scan", rfJpeg, RepeatLastScan(progressive, 1000),
         "scans"},
        {"JPEG claiming 60000 x 60000", rfJpeg, JpegClaimingSize(60000, 60000), "too large"},
    };
    for (const auto& c : cases) {
        // Each case starts from a 2 x 2 black bitmap that must be unchanged after the error.
        TBitmap32 bitmap = FlatBitmap(2, 2, clBlack32);
        try {
            DecodePicture(c.Format, bitmap, c.Data);
            // Reached only when nothing was thrown; an exception other than EPackageError escapes
            // and fails the test.
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EPackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.MessagePart), std::string::npos)
                << c.What << ": " << e.what();
        }
        ExpectSamePixels(FlatBitmap(2, 2, clBlack32), bitmap);
    }
}

} // namespace
} // namespace jigsaws

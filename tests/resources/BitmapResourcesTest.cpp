#include <gtest/gtest.h>

#include <QImage>

#include <link.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "resources/Resources.h"

using namespace jigsaws::resources;

namespace {

// What a bitmap must be made of, as the code that draws it relies on.
enum class Coverage {
    Mixed,  // transparent background, opaque drawing
    Soft,   // as Mixed, plus partly transparent edge pixels
    Opaque, // every pixel opaque
};

struct BitmapCase {
    const char* name;
    int width; // 0: the size is the picture's own choice
    int height;
    Coverage coverage;
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

constexpr std::array<BitmapCase, 44> Bitmaps = {{
    // The command images: drawn on a transparent background.
    {"PLAY", 16, 16, Coverage::Mixed},
    {"OPEN", 16, 16, Coverage::Mixed},
    {"SAVE", 16, 16, Coverage::Mixed},
    {"EXIT", 16, 16, Coverage::Mixed},
    {"IMAGE", 16, 16, Coverage::Mixed},
    {"COLOUR_SELECT", 16, 16, Coverage::Mixed},
    {"INTERNET", 16, 16, Coverage::Mixed},
    {"ABOUT", 16, 16, Coverage::Mixed},
    {"HELP", 16, 16, Coverage::Mixed},
    {"SPEAKER_ON", 16, 16, Coverage::Mixed},
    {"SPEAKER_OFF", 16, 16, Coverage::Mixed},
    {"PIECES_ALL", 16, 16, Coverage::Mixed},
    {"PIECES_EDGE", 16, 16, Coverage::Mixed},
    {"PIECES_CENTER", 16, 16, Coverage::Mixed},
    {"EMPTY", 16, 16, Coverage::Mixed},
    {"SORT", 16, 16, Coverage::Mixed},
    {"SORT_SHAPE", 16, 16, Coverage::Mixed},
    {"SORT_COLOUR", 16, 16, Coverage::Mixed},
    {"ZOOM", 16, 16, Coverage::Mixed},
    {"ZOOM_NONE", 16, 16, Coverage::Mixed},
    {"ZOOM_TIMES_2", 16, 16, Coverage::Mixed},
    {"ZOOM_TIMES_4", 16, 16, Coverage::Mixed},
    {"SPECIAL", 16, 16, Coverage::Mixed},
    // Box button glyphs, blended onto the button face.
    {"BOX_FULL", 28, 26, Coverage::Mixed},
    {"BOX_FULL_DIM", 28, 26, Coverage::Mixed},
    {"BOX_EMPTY", 28, 26, Coverage::Mixed},
    {"BOX_EMPTY_DIM", 28, 26, Coverage::Mixed},
    {"BOX_CLOSED_DIM", 28, 26, Coverage::Mixed},
    {"IMAGE_24", 24, 24, Coverage::Mixed},
    {"IMAGE_24_DIM", 24, 24, Coverage::Mixed},
    // Dialog button glyphs; the strips hold four 24 by 24 or 16 by 16 states.
    {"PLAY_24", 24, 24, Coverage::Mixed},
    {"CANCEL_24", 24, 24, Coverage::Mixed},
    {"EXIT_24", 24, 24, Coverage::Mixed},
    {"ARROW_PREV_X_4_24", 96, 24, Coverage::Mixed},
    {"ARROW_NEXT_X_4_24", 96, 24, Coverage::Mixed},
    {"CANCEL", 16, 16, Coverage::Mixed},
    {"ACCEPT_X_4", 64, 16, Coverage::Mixed},
    // The box windows' buttons load fully opaque, three frames each.
    {"SB_EMPTY", 69, 22, Coverage::Opaque},
    {"SB_CLOSE", 69, 22, Coverage::Opaque},
    {"SB_SORT", 69, 22, Coverage::Opaque},
    // The magnifier's hands: opaque hand, transparent around, soft edges.
    {"HAND_X2", 36, 46, Coverage::Soft},
    {"HAND_X4", 70, 90, Coverage::Soft},
    {"ICON_FLAT", 52, 52, Coverage::Soft},
    // Tiled behind text, so it must cover what lies beneath.
    {"PUZZLE_WATERMARK", 0, 0, Coverage::Opaque},
}};

struct AlphaCount {
    int transparent = 0;
    int partial = 0;
    int opaque = 0;
};

AlphaCount CountAlpha(const QImage& image) {
    AlphaCount count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            if (a == 0)
                ++count.transparent;
            else if (a == 255)
                ++count.opaque;
            else
                ++count.partial;
        }
    return count;
}

class Bitmap : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(Bitmap, LoadsAsArgbWithItsSize) {
    const BitmapCase& c = GetParam();
    const QImage image = LoadBitmap(c.name);
    ASSERT_FALSE(image.isNull()) << c.name << " does not load";
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    if (c.width != 0) {
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
    } else {
        EXPECT_GT(image.width(), 0);
        EXPECT_GT(image.height(), 0);
    }
}

void ExpectCoverage(const QImage& image, Coverage coverage) {
    const AlphaCount alpha = CountAlpha(image);
    switch (coverage) {
    case Coverage::Opaque:
        EXPECT_EQ(alpha.transparent + alpha.partial, 0);
        break;
    case Coverage::Soft:
        EXPECT_GT(alpha.partial, 0) << "no soft edge";
        [[fallthrough]];
    case Coverage::Mixed:
        EXPECT_GT(alpha.transparent, 0) << "no transparent background";
        EXPECT_GT(alpha.opaque, 0) << "nothing opaque drawn";
        break;
    }
}

TEST_P(Bitmap, HasTheCoverageItsUseNeedsAtEveryScale) {
    for (const int scale : BitmapScales) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ExpectCoverage(LoadBitmap(GetParam().name, scale), GetParam().coverage);
    }
}

// The picture for finer screens, shrunk back by averaging each two by two
// block, must be the same drawing as the ordinary one; and it must hold
// detail of its own, not be the ordinary one enlarged (every block alike).
// The mean difference of the pictures as drawn is below 3.2 of 255.
TEST_P(Bitmap, FinePictureIsTheSameDrawingAtTwiceTheResolution) {
    const BitmapCase& c = GetParam();
    const QImage normal = LoadBitmap(c.name);
    const QImage fine = LoadBitmap(c.name, 2);
    ASSERT_FALSE(fine.isNull()) << c.name << " has no fine picture";
    EXPECT_EQ(fine.format(), QImage::Format_ARGB32);
    EXPECT_EQ(fine.devicePixelRatio(), 2.0);
    ASSERT_EQ(fine.size(), normal.size() * 2);
    // The ordinary picture keeps one device pixel per logical pixel.
    EXPECT_EQ(normal.devicePixelRatio(), 1.0);

    const QImage normalPm = normal.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage finePm = fine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double difference = 0;
    int detailedBlocks = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            const std::array<QRgb, 4> block = {
                finePm.pixel(2 * x, 2 * y), finePm.pixel(2 * x + 1, 2 * y),
                finePm.pixel(2 * x, 2 * y + 1), finePm.pixel(2 * x + 1, 2 * y + 1)};
            if (std::any_of(block.begin(), block.end(), [&](QRgb p) { return p != block[0]; }))
                ++detailedBlocks;
            const QRgb n = normalPm.pixel(x, y);
            for (const int shift : {24, 16, 8, 0}) {
                auto channel = [shift](QRgb p) { return static_cast<int>((p >> shift) & 0xFF); };
                double mean = 0;
                for (const QRgb p : block)
                    mean += channel(p) / 4.0;
                difference += std::abs(mean - channel(n));
            }
        }
    const double meanDifference = difference / (4.0 * normal.width() * normal.height());
    EXPECT_LT(meanDifference, 5.0) << c.name << " differs from its fine picture";
    // Only a drawing of whole pixels alone (no soft edge) may look enlarged.
    if (CountAlpha(normal).partial > 0) {
        EXPECT_GT(detailedBlocks, 0) << c.name << " is only enlarged";
    }
}

INSTANTIATE_TEST_SUITE_P(Named, Bitmap, ::testing::ValuesIn(Bitmaps),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CommandImages, IndexesNameThePicturesOfTheActions) {
    constexpr std::array<const char*, 23> Expected = {
        "PLAY",         "OPEN",        "SAVE",       "EXIT",          "IMAGE",
        "COLOUR_SELECT", "INTERNET",   "ABOUT",      "HELP",          "SPEAKER_ON",
        "SPEAKER_OFF",  "PIECES_ALL",  "PIECES_EDGE", "PIECES_CENTER", "EMPTY",
        "SORT",         "SORT_SHAPE",  "SORT_COLOUR", "ZOOM",         "ZOOM_NONE",
        "ZOOM_TIMES_2", "ZOOM_TIMES_4", "SPECIAL"};
    for (int i = 0; i < static_cast<int>(Expected.size()); ++i) {
        ASSERT_TRUE(CommandImageName(i).has_value()) << "index " << i;
        EXPECT_EQ(*CommandImageName(i), Expected[static_cast<std::size_t>(i)]) << "index " << i;
        EXPECT_EQ(LoadCommandImage(i).size(), QSize(16, 16)) << "index " << i;
    }
    EXPECT_FALSE(CommandImageName(-1).has_value());
    EXPECT_FALSE(CommandImageName(23).has_value());
    EXPECT_TRUE(LoadCommandImage(23).isNull());
}

TEST(Bitmaps, ScreensGetTheFinestPictureTheyNeed) {
    for (const auto& [ratio, scale] : {std::pair{1.0, 1}, std::pair{0.75, 1}, std::pair{1.25, 2},
                                       std::pair{2.0, 2}, std::pair{3.0, 2}})
        EXPECT_EQ(BitmapScaleFor(ratio), scale) << "ratio " << ratio;
}

TEST(Bitmaps, IconsHoldEveryScale) {
    const QIcon icon = LoadIcon("EXIT");
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).devicePixelRatio(), 2.0);
    EXPECT_TRUE(LoadIcon("NO_SUCH_BITMAP").isNull());
}

TEST(Bitmaps, UnknownNameGivesNullImage) {
    EXPECT_TRUE(LoadBitmap("NO_SUCH_BITMAP").isNull());
    EXPECT_TRUE(LoadBitmap("NO_SUCH_BITMAP", 2).isNull());
    // A sound's name is not a bitmap's.
    EXPECT_TRUE(LoadBitmap("POPOPEN").isNull());
}

struct StripCase {
    const char* name;
    int frames;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class GlyphStrip : public ::testing::TestWithParam<StripCase> {};

// A strip whose frames were all alike would show no feedback at all.
TEST_P(GlyphStrip, EveryStateFrameLooksDifferent) {
    const QImage strip = LoadBitmap(GetParam().name);
    const int frames = GetParam().frames;
    ASSERT_EQ(strip.width() % frames, 0);
    const int w = strip.width() / frames;
    for (int a = 0; a < frames; ++a)
        for (int b = a + 1; b < frames; ++b)
            EXPECT_NE(strip.copy(a * w, 0, w, strip.height()),
                      strip.copy(b * w, 0, w, strip.height()))
                << "frames " << a << " and " << b;
}

INSTANTIATE_TEST_SUITE_P(Named, GlyphStrip,
                         ::testing::Values(StripCase{"SB_EMPTY", BoxWindowButtonFrames},
                                           StripCase{"SB_CLOSE", BoxWindowButtonFrames},
                                           StripCase{"SB_SORT", BoxWindowButtonFrames},
                                           StripCase{"ACCEPT_X_4", GlyphStripStates},
                                           StripCase{"ARROW_PREV_X_4_24", GlyphStripStates},
                                           StripCase{"ARROW_NEXT_X_4_24", GlyphStripStates}),
                         [](const auto& p) { return std::string(p.param.name); });

// The magnifier draws a hand at (k x, k y) - (5k, k) for the magnified pointer
// (k x, k y), k = 2 or 4: the fingertip must be there, not empty glass.
// At scale 2 every logical pixel is two device pixels each way.
TEST(HandImages, FingertipIsWhereTheMagnifierPutsThePointer) {
    for (const int scale : BitmapScales)
        for (const auto& [name, k] : {std::pair{"HAND_X2", 2}, std::pair{"HAND_X4", 4}}) {
            const QImage hand = LoadBitmap(name, scale);
            const int d = k * scale;
            const QPoint tip(5 * d, d);
            EXPECT_GT(qAlpha(hand.pixel(tip + QPoint(0, d))), 200)
                << name << " at scale " << scale << ": no finger at the tip";
            // Nothing of the hand above the fingertip.
            for (int y = 0; y < tip.y() - d / 2; ++y)
                for (int x = 0; x < hand.width(); ++x)
                    EXPECT_LT(qAlpha(hand.pixel(x, y)), 64)
                        << name << " at scale " << scale << " at " << x << ", " << y;
        }
}

// The shared objects of Qt's image-format plugins in the process now.
std::set<std::string> LoadedImageFormatPlugins() {
    std::set<std::string> plugins;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("/imageformats/") != std::string::npos)
                static_cast<std::set<std::string>*>(data)->insert(name);
            return 0;
        },
        &plugins);
    return plugins;
}

// Reading the program's own pictures must not load every image-format plugin
// installed, with its libraries: that cost the first window tens of
// milliseconds.
TEST(Bitmaps, ReadingThemLoadsNoImageFormatPlugin) {
    const std::set<std::string> before = LoadedImageFormatPlugins();
    for (const BitmapCase& c : Bitmaps)
        ASSERT_FALSE(LoadBitmap(c.name, 2).isNull()) << c.name;
    EXPECT_FALSE(LoadIcon("PLAY").isNull());
    EXPECT_TRUE(LoadCursor("NORMAL").has_value());
    EXPECT_EQ(LoadedImageFormatPlugins(), before);
}

} // namespace

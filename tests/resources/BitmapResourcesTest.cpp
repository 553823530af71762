#include <gtest/gtest.h>

#include <QImage>

#include <array>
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

TEST_P(Bitmap, HasTheCoverageItsUseNeeds) {
    const BitmapCase& c = GetParam();
    const AlphaCount alpha = CountAlpha(LoadBitmap(c.name));
    switch (c.coverage) {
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

TEST(Bitmaps, UnknownNameGivesNullImage) {
    EXPECT_TRUE(LoadBitmap("NO_SUCH_BITMAP").isNull());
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
TEST(HandImages, FingertipIsWhereTheMagnifierPutsThePointer) {
    for (const auto& [name, k] : {std::pair{"HAND_X2", 2}, std::pair{"HAND_X4", 4}}) {
        const QImage hand = LoadBitmap(name);
        const QPoint tip(5 * k, k);
        EXPECT_GT(qAlpha(hand.pixel(tip + QPoint(0, k))), 200) << name << ": no finger at the tip";
        // Nothing of the hand above the fingertip.
        for (int y = 0; y < tip.y() - k / 2; ++y)
            for (int x = 0; x < hand.width(); ++x)
                EXPECT_LT(qAlpha(hand.pixel(x, y)), 64) << name << " at " << x << ", " << y;
    }
}

} // namespace

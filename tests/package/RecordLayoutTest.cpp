// The trailer and the settings record are read and written at fixed byte
// offsets, little-endian; these fixtures spell the bytes out by hand.

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "package/PuzzleSettings.h"
#include "package/ResHeader.h"

namespace jigsaws {
namespace {

// A length byte of 3 with three name bytes, a stray byte after them, then each later field at its
// own offset: Size from 256, Kind at 264, Index from 265, Format at 269 and Color from 270.
TResHeaderBytes HandMadeTrailer() {
    TResHeaderBytes b{};
    b[0] = 3;
    b[1] = 'A';
    b[2] = 'b';
    b[3] = 0xE9; // an 8-bit character
    b[4] = 'X';  // behind the name: kept, not part of it
    // Size = 0x0000000100000002, a size past 4 GiB, little-endian at 256.
    b[256] = 0x02;
    // Byte 260 is the lowest of Size's upper four bytes, so it adds 1 << 32 to the 2 at byte 256.
    b[260] = 0x01;
    b[264] = 1;                                      // Kind
    b[265] = 0xFF, b[266] = 0xFF, b[267] = 0xFF, b[268] = 0xFF; // Index -1
    b[269] = 2;                                      // Format
    b[270] = 0x83, b[271] = 0x93, b[272] = 0xCA, b[273] = 0x00; // Color $00CA9383
    return b;
}

TEST(ResHeaderLayout, ReadsEveryFieldAtItsOffset) {
    const TResHeader h = ReadResHeader(HandMadeTrailer());
    // Only the three bytes the length byte counts make the name; 0xE9 comes back as that raw byte
    // and the 'X' is left out.
    EXPECT_EQ(h.NameText(), "Ab\xE9");
    EXPECT_EQ(h.Size, 0x0000000100000002LL);
    EXPECT_EQ(h.Kind, 1);
    EXPECT_EQ(h.Index, -1);
    EXPECT_EQ(h.Format, 2);
    EXPECT_EQ(h.Color, 0x00CA9383u);
}

TEST(ResHeaderLayout, WritesBackTheSameBytesIncludingTheNameTail) {
    const TResHeaderBytes bytes = HandMadeTrailer();
    // Comparing the whole array shows the write keeps the bytes past the name's length, such as
    // the 'X', instead of zeroing them.
    EXPECT_EQ(WriteResHeader(ReadResHeader(bytes)), bytes);
}

TEST(ResHeaderLayout, NegativeSizeReadsAsNegative) {
    TResHeaderBytes b{};
    // All eight Size bytes at 0xFF read as a signed 64-bit -1, not as a huge unsigned size.
    for (int i = 256; i < 264; ++i)
        b[static_cast<std::size_t>(i)] = 0xFF;
    EXPECT_EQ(ReadResHeader(b).Size, -1);
}

TEST(ResHeaderLayout, NameLongerThan255IsRefused) {
    TResHeader h;
    // One length byte counts at most 255 characters: 256 throws and 255 is stored whole.
    EXPECT_THROW(h.SetName(std::string(256, 'n')), std::length_error);
    h.SetName(std::string(255, 'n'));
    EXPECT_EQ(h.NameText().size(), 255u);
}

struct MarkerCase {
    const char* What;
    void (*Spoil)(TResHeader&);
    bool Valid;
};

void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.What; }

class ClosingMarker : public ::testing::TestWithParam<MarkerCase> {};

// Each case starts from MarkerHeader() and changes one thing: changing Format and Color still
// passes, while changing the name, its length byte, Size, Kind or Index fails.
TEST_P(ClosingMarker, IsValidatedOnNameSizeKindAndIndex) {
    TResHeader h = MarkerHeader();
    GetParam().Spoil(h);
    EXPECT_EQ(IsClosingMarker(h), GetParam().Valid) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosingMarker,
    ::testing::Values(
        MarkerCase{"as written", [](TResHeader&) {}, true},
        MarkerCase{"other format and colour", [](TResHeader& h) { h.Format = 7, h.Color = 0; }, true},
        MarkerCase{"lower case", [](TResHeader& h) { h.SetName("this is a marker"); }, false},
        MarkerCase{"longer name", [](TResHeader& h) { h.SetName("THIS IS A MARKER!"); }, false},
        MarkerCase{"length byte short", [](TResHeader& h) { h.Name[0] = 15; }, false},
        MarkerCase{"size in the high half", [](TResHeader& h) { h.Size = 1LL << 32; }, false},
        MarkerCase{"size 1", [](TResHeader& h) { h.Size = 1; }, false},
        MarkerCase{"index 1", [](TResHeader& h) { h.Index = 1; }, false},
        MarkerCase{"kind 4", [](TResHeader& h) { h.Kind = 4; }, false}));

// Each entry takes 17 bytes: a length byte, 12 caption bytes, then the colour as four
// little-endian bytes, so entry n starts at 17 * n and its colour at 17 * n + 13, e.g. 30 for
// entry 1 and 183 for entry 10.
TEST(PuzzleSettingsLayout, ReadsElevenEntriesOf17Bytes) {
    TPuzzleSettingsBytes b{};
    // Entry 1 at offset 17: "F1", colour $00D0FDEF.
    b[17] = 2, b[18] = 'F', b[19] = '1';
    b[30] = 0xEF, b[31] = 0xFD, b[32] = 0xD0, b[33] = 0x00;
    // Entry 10 at offset 170: "Hidden", colour $0032D9E7.
    b[170] = 6;
    for (int i = 0; i < 6; ++i)
        b[static_cast<std::size_t>(171 + i)] = static_cast<std::uint8_t>("Hidden"[i]);
    b[183] = 0xE7, b[184] = 0xD9, b[185] = 0x32, b[186] = 0x00;

    const TPuzzleSettings s = ReadPuzzleSettings(b);
    EXPECT_EQ(s.Entries[1], (TBoxSetting{"F1", 0x00D0FDEF}));
    EXPECT_EQ(s.Entries[10], (TBoxSetting{"Hidden", 0x0032D9E7}));
    EXPECT_EQ(s.Entries[0], (TBoxSetting{"", 0}));
    EXPECT_EQ(WritePuzzleSettings(s), b);
}

// Length 200 is more than the 12-byte field holds, so reading stops at 12; bytes 13 to 16, the
// colour, never end up in the caption.
TEST(PuzzleSettingsLayout, LengthByteAbove12ReadsTwelveCharacters) {
    TPuzzleSettingsBytes b{};
    b[0] = 200;
    for (int i = 1; i <= 16; ++i)
        b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>('a' + i - 1);
    EXPECT_EQ(ReadPuzzleSettings(b).Entries[0].Caption, "abcdefghijkl");
}

TEST(PuzzleSettingsLayout, CaptionLongerThan12IsRefused) {
    TPuzzleSettings s = DefaultPuzzleSettings();
    // Thirteen characters, one past the field, make the write throw instead of cutting the
    // caption.
    s.Entries[3].Caption = "Thirteen char";
    EXPECT_THROW(WritePuzzleSettings(s), std::length_error);
}

} // namespace
} // namespace jigsaws

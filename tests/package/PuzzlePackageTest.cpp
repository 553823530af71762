// The walk over the records behind the executable.

#include <gtest/gtest.h>

#include "PackageFixtures.h"
#include "package/PackageError.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// Stands for the player executable the package is appended to.
const TBytes Player = TextBytes("\x7F" "ELF pretend player image");

// Lists each record's header index in the order the walk produced the records.
std::vector<std::int32_t> Indexes(const TResPointerList& pages) {
    std::vector<std::int32_t> out;
    for (const auto& p : pages)
        out.push_back(p->Header.Index);
    return out;
}

TPackagePicture Page(std::string name, TColor color) {
    // A 3 x 2 patterned page stored as a deflated bitmap, with the given name and colour.
    return {std::move(name), rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(3, 2)), color};
}

TEST(ReadPuzzlePackage, EmptyPackageHasNothing) {
    TTempDir dir;
    // The player followed by a leading and a closing marker, with nothing between them.
    const auto read = ReadBytesAsPackage(dir, Concat(Player, Concat(Marker(), Marker())));
    EXPECT_TRUE(read->Package.StartPages.empty());
    EXPECT_TRUE(read->Package.EndPages.empty());
    EXPECT_FALSE(read->Package.AgreementRecord);
    EXPECT_TRUE(read->Sink.Pictures.empty());
    EXPECT_TRUE(read->Sink.Settings.empty());
}

TEST(ReadPuzzlePackage, FileWithoutPackageOrShorterThanATrailerIsEmpty) {
    TTempDir dir;
    // Empty, player-only and zero-filled files yield no records; 273 bytes is one byte short of a
    // marker, which the unknown-kind test shows to be 274 bytes long.
    for (const TBytes& bytes : {TBytes{}, Player, TBytes(273, 0), TBytes(274, 0)}) {
        const auto read = ReadBytesAsPackage(dir, bytes);
        EXPECT_TRUE(read->Package.StartPages.empty());
        EXPECT_TRUE(read->Sink.Pictures.empty());
    }
}

TEST(ReadPuzzlePackage, MissingFileRaisesAnError) {
    TTempDir dir;
    TPuzzlePackage package;
    TRecordingSink sink;
    // A missing file raises an error, whereas an empty or short file only yields an empty package.
    EXPECT_THROW(ReadPuzzlePackage(dir.File("absent"), package, sink), EPackageError);
}

TEST(ReadPuzzlePackage, WriterOrderListsPagesFirstPageFirstAndHandsOverTheRest) {
    TPackageContents contents;
    contents.Agreement = TPackageAgreement{"{9B1D1E0C-4A4B-4F57-8D59-5C3C0A1E7E11}", "Terms"};
    contents.StartPages = {Page("s0", 0x000000FF), Page("s1", 0x0000FF00), Page("s2", 0x00FF0000)};
    contents.PuzzlePicture = TPackagePicture{"picture", rfJpeg, EncodeJpeg(PatternBitmap(8, 8), false), clWhite};
    contents.EndPages = {Page("e0", 0x00123456), Page("e1", 0x00654321)};
    contents.Settings = DefaultPuzzleSettings();

    TTempDir dir;
    // The package follows player bytes, as in a real executable, so every data position is offset
    // by the player's length.
    const auto read = ReadBytesAsPackage(dir, Concat(Player, BuildPuzzlePackage(contents)));
    const TPuzzlePackage& p = read->Package;

    // The walk lists pages written in ascending order reversed, as the next test shows, so the
    // writer must append pages last index first for them to list as 0, 1, 2.
    EXPECT_EQ(Indexes(p.StartPages), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(p.StartPages[1]->Header.NameText(), "s1");
    EXPECT_EQ(p.StartPages[1]->Header.Color, 0x0000FF00u);
    EXPECT_EQ(Indexes(p.EndPages), (std::vector<std::int32_t>{0, 1}));
    ASSERT_TRUE(p.AgreementRecord);
    EXPECT_EQ(p.AgreementRecord->Header.NameText(), contents.Agreement->Name);
    ASSERT_EQ(read->Sink.Pictures.size(), 1u);
    // The puzzle picture goes to the sink with index -1 and not into a page list.
    EXPECT_EQ(read->Sink.Pictures[0]->Header.Index, -1);
    ASSERT_EQ(read->Sink.Settings.size(), 1u);

    // The agreement is the first record behind the leading marker.
    EXPECT_EQ(p.AgreementRecord->DataPosition,
              static_cast<std::int64_t>(Player.size() + TResHeader::ByteSize));
    // Loading a page from disk shows that its data position and size point at the real picture.
    TBitmap32 page;
    p.EndPages[1]->LoadPicture(page);
    EXPECT_EQ(page.Width(), 3);
}

TEST(ReadPuzzlePackage, PagesWrittenInAscendingOrderAreListedReversed) {
    TBytes bytes = Concat(Player, Marker());
    for (std::int32_t index = 0; index < 3; ++index)
        bytes = Concat(bytes, RawRecord(TBytes(5, 0), rkStartPage, index, rfDeflatedBitmap));
    bytes = Concat(bytes, Marker());
    TTempDir dir;
    // The walk starts at the closing marker and moves toward the start of the file, so the last
    // page written is met and listed first.
    EXPECT_EQ(Indexes(ReadBytesAsPackage(dir, bytes)->Package.StartPages),
              (std::vector<std::int32_t>{2, 1, 0}));
}

TEST(ReadPuzzlePackage, UnknownKindBetweenTwoPagesIsSkipped) {
    // In file order: end page 1, a record of kind 9, then end page 0. The walk meets page 0 first,
    // skips kind 9, then lists page 1.
    const TBytes bytes =
        Concat(Concat(Concat(Marker(), RawRecord(TBytes(7, 1), rkEndPage, 1)),
                      Concat(RawRecord(TBytes(11, 2), 9, 0), RawRecord(TBytes(3, 3), rkEndPage, 0))),
               Marker());
    TTempDir dir;
    const auto read = ReadBytesAsPackage(dir, bytes);
    ASSERT_EQ(Indexes(read->Package.EndPages), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(read->Package.EndPages[1]->Header.Size, 7);
    // Page 1 is the first record behind a leading marker at offset 0, so its seven data bytes
    // start at the marker's length, 274.
    EXPECT_EQ(read->Package.EndPages[1]->DataPosition, 274);
}

TEST(ReadPuzzlePackage, RecordNearerTheStartOfTheFileWinsForAgreement) {
    // Agreement A lies before B; reading from the end, the walk meets B first, yet A is kept.
    const TBytes bytes = Concat(Concat(Marker(), RawRecord(TextBytes("first"), rkAgreement, 0, 0, "A")),
                                Concat(RawRecord(TextBytes("second"), rkAgreement, 0, 0, "B"), Marker()));
    TTempDir dir;
    const auto read = ReadBytesAsPackage(dir, bytes);
    ASSERT_TRUE(read->Package.AgreementRecord);
    EXPECT_EQ(read->Package.AgreementRecord->Header.NameText(), "A");
}

TEST(ReadPuzzlePackage, LeadingMarkerIsRecognisedByItsKindAlone) {
    // A leading marker with index 77, format 3 and any name is still accepted, unlike the closing
    // marker checked below.
    TBytes leading = RawRecord({}, rkMarker, 77, 3, "anything");
    const TBytes bytes = Concat(Concat(leading, RawRecord(TBytes(4, 0), rkStartPage, 0)), Marker());
    TTempDir dir;
    EXPECT_EQ(ReadBytesAsPackage(dir, bytes)->Package.StartPages.size(), 1u);
}

struct InvisibleCase {
    const char* What;
    TResHeader Closing;
};

TEST(ReadPuzzlePackage, SpoiledClosingMarkerHidesTheWholePackage) {
    // Starts from a correct marker header and changes one field, so each case differs from a valid
    // closing marker in exactly that field.
    auto spoiled = [](void (*spoil)(TResHeader&)) {
        TResHeader h = MarkerHeader();
        spoil(h);
        return h;
    };
    const InvisibleCase cases[] = {
        {"lower-case name", spoiled([](TResHeader& h) { h.SetName("this is a marker"); })},
        {"nonzero size", spoiled([](TResHeader& h) { h.Size = 3; })},
        {"nonzero index", spoiled([](TResHeader& h) { h.Index = 1; })},
    };
    for (const auto& c : cases) {
        const TResHeaderBytes closing = WriteResHeader(c.Closing);
        // No closing marker is appended; the spoiled trailer takes its place.
        TBytes bytes = Concat(Concat(Marker(), RawRecord(TBytes(3, 0), rkStartPage, 0)),
                              RawRecord(TextBytes("text"), rkAgreement, 0));
        bytes.insert(bytes.end(), closing.begin(), closing.end());
        TTempDir dir;
        const auto read = ReadBytesAsPackage(dir, bytes);
        // With the closing marker spoiled, even the well-formed records before it are not found.
        EXPECT_TRUE(read->Package.StartPages.empty()) << c.What;
        EXPECT_FALSE(read->Package.AgreementRecord) << c.What;
    }
}

TEST(ReadPuzzlePackage, AgreementTextComesBackByteForByte) {
    // Bytes above 127 and CRLF line ends must come back as they were, with no character-set or
    // line-end conversion.
    const std::string text = "Licence \xA9 2024 Quolby\r\n\r\nCaf\xE9 \x80 \x93quoted\x94\r\nlast line";
    TPackageContents contents;
    contents.Agreement = TPackageAgreement{"{GUID}", text};
    TTempDir dir;
    const auto read = ReadBytesAsPackage(dir, BuildPuzzlePackage(contents));
    std::string loaded;
    read->Package.AgreementRecord->LoadText(loaded);
    EXPECT_EQ(loaded, text);
}

TEST(ReadPuzzlePackage, SettingsLongerThan187BytesLoadTheFirst187) {
    TPuzzleSettings settings = DefaultPuzzleSettings();
    settings.Entries[2].Caption = "Sky";
    const TPuzzleSettingsBytes bytes = WritePuzzleSettings(settings);
    TBytes data(bytes.begin(), bytes.end());
    // 187 bytes of settings plus 40 filler bytes make the header's size 227; loading reads only
    // the first 187.
    data.insert(data.end(), 40, 0xEE);
    TTempDir dir;
    const auto read = ReadBytesAsPackage(
        dir, Concat(Concat(Marker(), RawRecord(data, rkSettings, 0)), Marker()));
    ASSERT_EQ(read->Sink.Settings.size(), 1u);
    EXPECT_EQ(read->Sink.Settings[0]->Header.Size, 227);
    TPuzzleSettings loaded;
    read->Sink.Settings[0]->LoadSettings(loaded);
    EXPECT_EQ(loaded, settings);
}

TEST(ReadPuzzlePackage, AutoSolveSwitchIsTheSettingsTrailersFormatByte) {
    for (const bool autoSolve : {false, true}) {
        TPackageContents contents;
        contents.Settings = DefaultPuzzleSettings();
        contents.AutoSolve = autoSolve;
        TTempDir dir;
        const auto read = ReadBytesAsPackage(dir, BuildPuzzlePackage(contents));
        ASSERT_EQ(read->Sink.Settings.size(), 1u);
        // The switch lives only in the trailer's format byte, 1 for on and 0 for off; the settings
        // data load as the defaults either way.
        EXPECT_EQ(read->Sink.Settings[0]->Header.Format, autoSolve ? 1 : 0);
        TPuzzleSettings loaded;
        read->Sink.Settings[0]->LoadSettings(loaded);
        EXPECT_EQ(loaded, DefaultPuzzleSettings());
    }
}

TEST(ReadPuzzlePackage, LoadsCallTheBusyHandlerAroundEveryLoadEvenWhenItFails) {
    std::vector<bool> calls;
    // The handler records each call's busy flag in order.
    SetLoadBusyHandler([&](bool busy) { calls.push_back(busy); });
    TResPointer broken;
    broken.Header.Format = rfJpeg;
    broken.Header.Size = 4;
    // A path that cannot exist, so opening the file fails inside the load.
    broken.FileName = "/nonexistent/jigsaws";
    TBitmap32 bitmap;
    EXPECT_THROW(broken.LoadPicture(bitmap), EPackageError);
    // Cleared before the vector goes out of scope, since the handler refers to it and would
    // otherwise outlive it.
    SetLoadBusyHandler(nullptr);
    // One call with true and then one with false, even though the load raised.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace jigsaws

// Damaged packages: cut short anywhere, or claiming absurd sizes, they read
// as far as they go and never crash or allocate what the file does not hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "PackageFixtures.h"
#include "package/PackageError.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "package/ResHeader.h"
#include "package/ResPointer.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

TBytes SmallPackage() {
    TPackageContents c;
    c.Agreement = TPackageAgreement{"{A}", "Agree\r\n"};
    c.StartPages = {{"s0", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(3, 3)), 0x00FF00FF}};
    c.PuzzlePicture = TPackagePicture{"p", rfJpeg, EncodeJpeg(PatternBitmap(8, 8), true), clWhite};
    c.EndPages = {{"e0", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(2, 2)), 0}};
    c.Settings = DefaultPuzzleSettings();
    return BuildPuzzlePackage(c);
}

// Loads every record the walk found, as the player would; damaged data may
// raise EPackageError and nothing else.
void LoadEverything(const TReadPackage& read) {
    auto tryLoad = [](auto&& load) {
        try {
            load();
        } catch (const EPackageError&) {
        }
    };
    TBitmap32 bitmap;
    std::string text;
    TPuzzleSettings settings;
    for (const auto* list : {&read.Package.StartPages, &read.Package.EndPages, &read.Sink.Pictures})
        for (const auto& record : *list)
            tryLoad([&] { record->LoadPicture(bitmap); });
    if (read.Package.AgreementRecord)
        tryLoad([&] { read.Package.AgreementRecord->LoadText(text); });
    for (const auto& record : read.Sink.Settings)
        tryLoad([&] { record->LoadSettings(settings); });
}

TEST(PackageRobustness, EveryTruncationReadsWithoutACrash) {
    const TBytes package = SmallPackage();
    TTempDir dir;
    for (std::size_t keep = 0; keep <= package.size(); ++keep) {
        // Cut at the end: the closing marker is gone or damaged.
        TBytes head(package.begin(), package.begin() + static_cast<std::ptrdiff_t>(keep));
        LoadEverything(*ReadBytesAsPackage(dir, head));
        // Cut at the start: the walk runs off the front of the file.
        TBytes tail(package.end() - static_cast<std::ptrdiff_t>(keep), package.end());
        const auto read = ReadBytesAsPackage(dir, tail);
        LoadEverything(*read);
        if (keep == package.size()) {
            EXPECT_EQ(read->Package.StartPages.size(), 1u);
        }
    }
}

TEST(PackageRobustness, WalkStopsAtADamagedSizeAndKeepsWhatItMet) {
    const std::int64_t absurd[] = {std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min(), -1, 1LL << 40};
    for (const std::int64_t size : absurd) {
        TResHeader bad;
        bad.SetName("bad");
        bad.Kind = rkStartPage;
        bad.Size = size;
        const TResHeaderBytes trailer = WriteResHeader(bad);
        TBytes bytes = Marker();
        bytes.insert(bytes.end(), trailer.begin(), trailer.end());
        bytes = Concat(Concat(bytes, RawRecord(TBytes(4, 0), rkEndPage, 0)), Marker());
        TTempDir dir;
        const auto read = ReadBytesAsPackage(dir, bytes);
        EXPECT_TRUE(read->Package.StartPages.empty()) << size;
        EXPECT_EQ(read->Package.EndPages.size(), 1u) << size;
    }
}

TEST(PackageRobustness, RecordWhoseDataStartAtTheFirstByteIsRead) {
    // No leading marker and no player: the record's data begin at offset 0 and
    // the next trailer would begin before the file.
    const TBytes bytes = Concat(RawRecord(TextBytes("abc"), rkAgreement, 0), Marker());
    TTempDir dir;
    const auto read = ReadBytesAsPackage(dir, bytes);
    ASSERT_TRUE(read->Package.AgreementRecord);
    EXPECT_EQ(read->Package.AgreementRecord->DataPosition, 0);
    std::string text;
    read->Package.AgreementRecord->LoadText(text);
    EXPECT_EQ(text, "abc");
}

TEST(PackageRobustness, LoadsOfLocatorsOutsideTheFileRaiseWithoutAllocating) {
    TTempDir dir;
    WriteFile(dir.File("small"), TBytes(300, 0));
    struct Case {
        std::int64_t Position;
        std::int64_t Size;
    };
    const Case cases[] = {{0, std::numeric_limits<std::int64_t>::max()},
                          {0, -5},
                          {-1, 10},
                          {290, 11},
                          {std::numeric_limits<std::int64_t>::max(), 1}};
    for (const Case& c : cases) {
        TResPointer record;
        record.FileName = dir.File("small");
        record.DataPosition = c.Position;
        record.Header.Size = c.Size;
        record.Header.Format = rfJpeg;
        std::string text;
        TBitmap32 bitmap;
        EXPECT_THROW(record.LoadText(text), EPackageError);
        EXPECT_THROW(record.LoadPicture(bitmap), EPackageError);
    }
    // Settings read 187 bytes whatever Size says; fewer left is an error.
    TResPointer settings;
    settings.FileName = dir.File("small");
    settings.DataPosition = 200;
    TPuzzleSettings loaded;
    EXPECT_THROW(settings.LoadSettings(loaded), EPackageError);
}

TEST(PackageRobustness, ARecordOfGigabytesIsRefusedByItsStartAndSize) {
    TTempDir dir;
    // Three gigabytes that take no room on the disk: a JPEG's start, then a
    // hole. Read whole, they would need three gigabytes of memory.
    const auto file = dir.File("huge");
    const TBytes jpeg = EncodeJpeg(PatternBitmap(8, 8), false);
    WriteFile(file, jpeg);
    const std::int64_t huge = std::int64_t{3} * 1024 * 1024 * 1024;
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(huge));
    struct Case {
        const char* What;
        std::int64_t Position;
        std::uint8_t Format;
        const char* MessagePart;
    };
    const Case cases[] = {
        {"a JPEG of gigabytes", 0, rfJpeg, "too large"},
        {"zeros as a JPEG", 4096, rfJpeg, "too large"},
        {"a deflated picture of gigabytes", 4096, rfDeflatedBitmap, "too large"},
        {"zeros as a JPEG of 200 MiB", huge - 200 * 1024 * 1024, rfJpeg, "does not start"},
        {"zeros as a deflated picture of 200 MiB", huge - 200 * 1024 * 1024, rfDeflatedBitmap,
         "not a zlib stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TResPointer record;
        record.FileName = file;
        record.DataPosition = c.Position;
        record.Header.Size = huge - c.Position;
        record.Header.Format = c.Format;
        TBitmap32 bitmap;
        try {
            record.LoadPicture(bitmap);
            ADD_FAILURE() << "loaded";
        } catch (const EPackageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.MessagePart), std::string::npos) << e.what();
        }
    }
    TResPointer text;
    text.FileName = file;
    text.Header.Size = huge;
    std::string agreement;
    EXPECT_THROW(text.LoadText(agreement), EPackageError);
    EXPECT_TRUE(agreement.empty());
}

} // namespace
} // namespace jigsaws

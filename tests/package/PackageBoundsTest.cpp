// Packages that claim more than any valid one holds: the walk and the page
// series are bounded, and such a package is refused with the reason instead
// of read for minutes or shown as endless blank pages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "PackageFixtures.h"
#include "package/PackageError.h"
#include "package/PackageLimits.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

TBytes PictureRecord() {
    return RawRecord(EncodeDeflatedBitmap(PatternBitmap(8, 8)), rkPuzzlePicture, -1, rfDeflatedBitmap);
}

TBytes PageRecord(TResKind kind, std::int32_t index) {
    return RawRecord(EncodeDeflatedBitmap(PatternBitmap(3, 2)), kind, index, rfDeflatedBitmap);
}

// The reason a package is refused for; empty when it is read.
std::string Refusal(const std::filesystem::path& file) {
    TPuzzlePackage package;
    TRecordingSink sink;
    try {
        ReadPuzzlePackage(file, package, sink);
    } catch (const EPackageError& error) {
        return error.what();
    }
    return {};
}

// A gigabyte of zero bytes (a hole, so it costs no disk) between a picture
// record and the closing marker: every 274 of them read as an empty start page.
TEST(PackageBounds, LongZeroRunBeforeTheClosingMarkerIsRefusedAfterABoundedWalk) {
    TTempDir dir;
    const std::filesystem::path file = dir.File("sparse");
    WriteFile(file, Concat(Marker(), PictureRecord()));
    constexpr std::uintmax_t gigabyte = std::uintmax_t{1} << 30;
    std::filesystem::resize_file(file, gigabyte);
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        const TBytes marker = Marker();
        out.write(reinterpret_cast<const char*>(marker.data()), static_cast<std::streamsize>(marker.size()));
    }

    int visited = 0;
    EXPECT_THROW(WalkPuzzlePackage(file, [&](std::unique_ptr<TResPointer>) { ++visited; }), EPackageError);
    EXPECT_EQ(visited, MaxPackageRecords);
    const std::string reason = Refusal(file);
    EXPECT_NE(reason.find("damaged"), std::string::npos) << reason;
    EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
}

TEST(PackageBounds, EmptyOrOverlongPageSeriesAreRefusedWithTheReason) {
    TBytes overlongStart, fullEnd, overlongEnd;
    for (int i = 0; i <= MaxSeriesPages; ++i) {
        overlongStart = Concat(overlongStart, PageRecord(rkStartPage, i));
        overlongEnd = Concat(overlongEnd, PageRecord(rkEndPage, i));
        if (i < MaxSeriesPages)
            fullEnd = Concat(fullEnd, PageRecord(rkEndPage, i));
    }
    const struct {
        const char* Name;
        TBytes Records;
        const char* Reason;
    } cases[] = {
        {"a few zero bytes", TBytes(3 * TResHeader::ByteSize, 0), "start pages is empty"},
        {"an empty end page", RawRecord({}, rkEndPage, 0, rfDeflatedBitmap), "end pages is empty"},
        {"too many start pages", overlongStart, "more than 100 start pages"},
        {"too many end pages", overlongEnd, "more than 100 end pages"},
        {"a full series", fullEnd, ""},
    };
    TTempDir dir;
    for (const auto& c : cases) {
        const std::filesystem::path file = dir.File("package");
        WriteFile(file, Concat(Concat(Marker(), PictureRecord()), Concat(c.Records, Marker())));
        const std::string reason = Refusal(file);
        if (*c.Reason == '\0')
            EXPECT_EQ(reason, "") << c.Name;
        else
            EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Name << ": " << reason;
    }
}

} // namespace
} // namespace jigsaws

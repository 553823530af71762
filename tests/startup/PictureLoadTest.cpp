#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageFixtures.h"
#include "package/PackageError.h"
#include "package/PictureEncoder.h"
#include "package/ResHeader.h"
#include "package/ResPointer.h"
#include "startup/PictureKey.h"
#include "startup/PictureLoad.h"

using namespace jigsaws;
using namespace jigsaws::testing;

namespace {

// A record of `data` alone in a file of its own.
TResPointer RecordOf(const TTempDir& dir, const char* name, const TBytes& data, std::uint8_t format) {
    WriteFile(dir.File(name), data);
    TResPointer record;
    record.FileName = dir.File(name);
    record.Header.Size = static_cast<std::int64_t>(data.size());
    record.Header.Format = format;
    return record;
}

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.ScanLine(y)[x] != b.ScanLine(y)[x])
                return false;
    return true;
}

// Automatic saves are filed under the key, so it must never change: these
// are SHA-256 digests worked out elsewhere.
TEST(PictureKey, IsTheFirstHalfOfTheSha256OfSizeAndPixels) {
    TBitmap32 picture;
    picture.SetSize(2, 1);
    picture.ScanLine(0)[0] = 0x11223344u;
    picture.ScanLine(0)[1] = 0xAABBCCDDu;
    EXPECT_EQ(PictureKey(picture), "0c9d3758311aa97f4a2cdb5259c70a3a");
    EXPECT_EQ(PictureKey(TBitmap32()), "d389334258500aab67244edbffb9c2cb");
}

struct LoadCase {
    const char* Name;
    std::uint8_t Format;
    TBytes (*Encode)(const TBitmap32&);
};

TBytes Jpeg(const TBitmap32& picture) { return EncodeJpeg(picture, false); }
TBytes DeflatedBitmap(const TBitmap32& picture) { return EncodeDeflatedBitmap(picture); }

class PictureLoadOf : public ::testing::TestWithParam<LoadCase> {};

// The picture and key from the thread are those a load on the spot gives.
TEST_P(PictureLoadOf, GivesWhatLoadingOnTheSpotGives) {
    TTempDir dir;
    const TResPointer record = RecordOf(dir, "picture", GetParam().Encode(PatternBitmap(97, 61)), GetParam().Format);
    TBitmap32 expected;
    record.LoadPicture(expected);

    TPictureLoad load;
    load.Start(record);
    TBitmap32 picture;
    const std::string key = load.TakeOrLoad(record, picture);
    EXPECT_TRUE(SamePixels(picture, expected));
    EXPECT_EQ(key, PictureKey(expected));
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureLoadOf,
                         ::testing::Values(LoadCase{"Jpeg", rfJpeg, Jpeg},
                                           LoadCase{"DeflatedBitmap", rfDeflatedBitmap, DeflatedBitmap}),
                         [](const auto& param) { return std::string(param.param.Name); });

// A damaged picture fails on the thread; the error reaches the taker with the
// message a load on the spot gives, and the taker's picture stays as it was.
TEST(PictureLoad, ADamagedPictureThrowsLoadingsErrorAndLeavesThePicture) {
    TTempDir dir;
    TBytes jpeg = EncodeJpeg(PatternBitmap(64, 48), false);
    jpeg.resize(jpeg.size() / 2);
    const TResPointer record = RecordOf(dir, "damaged", jpeg, rfJpeg);
    std::string expected;
    try {
        TBitmap32 scratch;
        record.LoadPicture(scratch);
    } catch (const EPackageError& error) {
        expected = error.what();
    }
    ASSERT_FALSE(expected.empty());

    TPictureLoad load;
    load.Start(record);
    TBitmap32 picture = PatternBitmap(5, 4);
    try {
        load.TakeOrLoad(record, picture);
        ADD_FAILURE() << "taken";
    } catch (const EPackageError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
    EXPECT_TRUE(SamePixels(picture, PatternBitmap(5, 4)));
}

// A record other than the one started is read on the spot, as LoadPicture
// does it (telling the busy handler), without a key.
TEST(PictureLoad, AnotherRecordIsLoadedOnTheSpot) {
    TTempDir dir;
    const TResPointer started = RecordOf(dir, "a", EncodeJpeg(PatternBitmap(30, 20), false), rfJpeg);
    const TResPointer other = RecordOf(dir, "b", EncodeJpeg(PatternBitmap(12, 9), false), rfJpeg);
    std::vector<bool> busy;
    SetLoadBusyHandler([&](bool on) { busy.push_back(on); });
    TPictureLoad load;
    load.Start(started);
    TBitmap32 picture;
    EXPECT_EQ(load.TakeOrLoad(other, picture), "");
    SetLoadBusyHandler({});
    EXPECT_EQ(picture.Width(), 12);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

// A format the player does not decode leaves the picture as it was, as
// LoadPicture does.
TEST(PictureLoad, AnUnknownFormatLeavesThePicture) {
    TTempDir dir;
    const TResPointer record = RecordOf(dir, "other", TBytes(40, 7), 9);
    TPictureLoad load;
    load.Start(record);
    TBitmap32 picture = PatternBitmap(5, 4);
    EXPECT_EQ(load.TakeOrLoad(record, picture), "");
    EXPECT_TRUE(SamePixels(picture, PatternBitmap(5, 4)));
}

} // namespace

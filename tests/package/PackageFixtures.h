#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "platform/Bitmap32.h"
#include "package/PuzzlePackage.h"

namespace jigsaws::testing {

using TBytes = std::vector<std::uint8_t>;

void WriteFile(const std::filesystem::path& path, const TBytes& bytes);
TBytes Concat(const TBytes& a, const TBytes& b);
TBytes TextBytes(std::string_view text);

// A picture whose every pixel differs from its neighbours, so a decode that
// swaps channels, flips rows or shifts columns shows.
TBitmap32 PatternBitmap(int width, int height);

// A JPEG of the bitmap from libjpeg, baseline or progressive, colour or grey.
TBytes EncodeJpeg(const TBitmap32& bitmap, bool progressive, bool grey = false, int quality = 95);
// A JPEG of one mid grey whose pixels are CMYK, as print shops deliver them.
TBytes EncodeCmykJpeg(int width, int height);
// The JPEG decoded by libjpeg to plain RGB triples, row by row, each made an
// opaque pixel: what any decoder of the same library should give.
TBitmap32 DecodeJpegAsRgb(const TBytes& jpeg);

// The JPEG with its last scan repeated `times` more times before its end, as
// a hostile file does to keep a decoder busy.
TBytes RepeatLastScan(const TBytes& jpeg, int times);

// One raw record: data then trailer, as a writer lays it out.
TBytes RawRecord(const TBytes& data, std::uint8_t kind, std::int32_t index,
                 std::uint8_t format = 0, std::string_view name = "record",
                 std::uint32_t color = 0x00FFFFFF);
TBytes Marker();

// Takes the records the walk hands to the main window, in the order it hands
// them.
class TRecordingSink : public TPuzzleRecordSink {
public:
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override {
        Pictures.push_back(std::move(record));
    }
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override {
        Settings.push_back(std::move(record));
    }
    std::vector<std::unique_ptr<TResPointer>> Pictures;
    std::vector<std::unique_ptr<TResPointer>> Settings;
};

// A package read from a file the fixture writes.
struct TReadPackage {
    TPuzzlePackage Package;
    TRecordingSink Sink;
};
std::unique_ptr<TReadPackage> ReadBytesAsPackage(const TTempDir& dir, const TBytes& bytes,
                                                 std::string_view name = "player");

} // namespace jigsaws::testing

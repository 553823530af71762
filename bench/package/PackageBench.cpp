// How long the player waits on its package: the walk at start, and decoding
// a deflated BMP page, which happens anew every time a page is shown.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "package/PackageWriter.h"
#include "package/PictureDecoder.h"
#include "package/PictureEncoder.h"
#include "package/PuzzlePackage.h"

namespace {

using namespace jigsaws;

TBitmap32 Page(int width, int height) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                          static_cast<std::uint8_t>(x ^ y)));
    return bitmap;
}

void BM_DecodeDeflatedBmpPage(benchmark::State& state) {
    const auto data = EncodeDeflatedBitmap(Page(800, 560));
    TBitmap32 bitmap;
    for (auto _ : state) {
        LoadDeflatedBitmap(bitmap, data);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 800 * 560 * 4);
}
BENCHMARK(BM_DecodeDeflatedBmpPage)->Unit(benchmark::kMillisecond);

class TDiscard : public TPuzzleRecordSink {
public:
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer>) override {}
    void SetSettingsRecord(std::unique_ptr<TResPointer>) override {}
};

// A package of many small pages behind a 4 MiB player.
void BM_ReadPuzzlePackage(benchmark::State& state) {
    TPackageContents contents;
    const auto page = EncodeDeflatedBitmap(Page(4, 4));
    for (int i = 0; i < state.range(0); ++i)
        contents.StartPages.push_back({"page", rfDeflatedBitmap, page, clWhite});
    const auto package = BuildPuzzlePackage(contents);
    const auto path = std::filesystem::temp_directory_path() / "jigsaws-bench-package";
    {
        std::ofstream out(path, std::ios::binary);
        const std::vector<char> player(4 << 20, 0);
        out.write(player.data(), static_cast<std::streamsize>(player.size()));
        out.write(reinterpret_cast<const char*>(package.data()), static_cast<std::streamsize>(package.size()));
    }
    TDiscard mainWindow;
    for (auto _ : state) {
        TPuzzlePackage read;
        ReadPuzzlePackage(path, read, mainWindow);
        benchmark::DoNotOptimize(read.StartPages.size());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadPuzzlePackage)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

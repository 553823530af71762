// How long the player waits on its package: the walk at start, and decoding
// a deflated BMP page, which happens anew every time a page is shown. The
// page's decode is held against its floor in the same run: zlib inflating the
// same stream into a buffer of the right size, in the thread's processor time.

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchClock.h"
#include "package/PackageWriter.h"
#include "package/PictureDecoder.h"
#include "package/PictureEncoder.h"
#include "package/PuzzlePackage.h"

namespace {

using namespace jigsaws;
using jigsaws::bench::FastestMilliseconds;
using jigsaws::bench::ThreadMilliseconds;

TBitmap32 Page(int width, int height) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                          static_cast<std::uint8_t>(x ^ y)));
    return bitmap;
}

// The fastest of several plain inflations of the stream, in thread
// milliseconds: the least any decode of the page can cost.
double FastestInflateMilliseconds(const std::vector<std::uint8_t>& data, std::size_t inflatedSize) {
    std::vector<Bytef> out(inflatedSize);
    double best = 1e300;
    for (int i = 0; i < 20; ++i) {
        uLongf size = static_cast<uLongf>(out.size());
        const double start = ThreadMilliseconds();
        if (uncompress(out.data(), &size, data.data(), static_cast<uLong>(data.size())) != Z_OK)
            return 0;
        benchmark::DoNotOptimize(out.data());
        best = std::min(best, ThreadMilliseconds() - start);
    }
    return best;
}

void BM_DecodeDeflatedBmpPage(benchmark::State& state) {
    constexpr int Width = 800;
    constexpr int Height = 560;
    const auto data = EncodeDeflatedBitmap(Page(Width, Height));
    // The BMP file's header and its pixels, 32 bits each.
    const std::size_t bmpBound = 1024 + std::size_t{Width} * Height * 4;
    const double inflateMs = FastestInflateMilliseconds(data, bmpBound);
    TBitmap32 bitmap;
    const double fastest = FastestMilliseconds(state, [&] {
        LoadDeflatedBitmap(bitmap, data);
        benchmark::DoNotOptimize(bitmap.Bits());
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Width * Height * 4);
    state.counters["decode_ms"] = fastest;
    state.counters["inflate_ms"] = inflateMs;
    state.counters["ratio"] = inflateMs > 0 ? fastest / inflateMs : 0;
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

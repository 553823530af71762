// Cutting a picture into pieces, measured against decoding the same picture
// from JPEG with libjpeg-turbo in the same run: the player does both when a
// game starts, and the cut should cost no more than about twice the decode.
//
// Each cutting benchmark reports cut_ms (the fastest of its cuts of every
// group), decode_ms (the fastest of several decodes of a 1920 x 1200 JPEG of
// quality 90, measured once at start) and ratio = cut_ms / decode_ms. Both
// are the thread's processor time, so that other work on a shared machine
// disturbs the ratio as little as possible.

#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FakeBoard.h"
#include "PhotoPicture.h"
#include "drawing/GroupImageBuilder.h"
#include "model/PieceCollection.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

constexpr int PictureWidth = 1920;
constexpr int PictureHeight = 1200;

// Processor time of the calling thread, in milliseconds.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

const TBitmap32& Picture() {
    static const TBitmap32 picture = jigsaws::testing::PhotoLikePicture(PictureWidth, PictureHeight, 77);
    return picture;
}

// The picture as a JPEG of quality 90 in memory. A TColor32 lies in memory
// as blue, green, red, alpha: libjpeg-turbo's BGRX layout.
std::vector<unsigned char> EncodeJpeg(const TBitmap32& picture) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(picture.ScanLine(static_cast<int>(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

const std::vector<unsigned char>& Jpeg() {
    static const std::vector<unsigned char> jpeg = EncodeJpeg(Picture());
    return jpeg;
}

// Decodes straight into an ARGB bitmap, as the player decodes its picture.
void DecodeJpeg(const std::vector<unsigned char>& jpeg, TBitmap32& bitmap) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    bitmap.SetSize(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(bitmap.ScanLine(static_cast<int>(cinfo.output_scanline)));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// The best of several decodes: the yardstick every cut is held against.
double DecodeMilliseconds() {
    static const double best = [] {
        TBitmap32 bitmap;
        double fastest = 1e300;
        for (int i = 0; i < 15; ++i) {
            const double start = ThreadMilliseconds();
            DecodeJpeg(Jpeg(), bitmap);
            fastest = std::min(fastest, ThreadMilliseconds() - start);
        }
        return fastest;
    }();
    return best;
}

void ReportAgainstDecode(benchmark::State& state, double cutMs) {
    state.counters["cut_ms"] = cutMs;
    state.counters["decode_ms"] = DecodeMilliseconds();
    state.counters["ratio"] = cutMs / DecodeMilliseconds();
}

void BM_DecodeJpeg(benchmark::State& state) {
    Jpeg();
    TBitmap32 bitmap;
    for (auto _ : state) {
        DecodeJpeg(Jpeg(), bitmap);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.counters["jpeg_kb"] = static_cast<double>(Jpeg().size()) / 1024.0;
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

std::unique_ptr<TFakeBoard> DealOnPicture(TDifficulty difficulty) {
    auto board = std::make_unique<TFakeBoard>(TRect{0, 0, 2560, 1600}, PictureWidth, PictureHeight);
    board->Puzzle().Generator().Seed(5);
    board->NewPuzzle(difficulty);
    return board;
}

// What the board does after dealing: the strip, then every single piece cut
// into its slot.
void BM_CutAllGroups(benchmark::State& state) {
    const auto difficulty = static_cast<TDifficulty>(state.range(0));
    const auto board = DealOnPicture(difficulty);
    TPuzzle& puzzle = board->Puzzle();
    const TBitmap32& picture = Picture();
    DecodeMilliseconds();
    TBitmap32 strip;
    TBitmap32 image;
    double fastest = 1e300;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        PrepareStrip(puzzle, strip);
        for (const auto& container : puzzle.FContainers)
            for (const auto& group : container->FGroups)
                CutGroup(puzzle, picture, *group, image, strip);
        benchmark::DoNotOptimize(strip.Bits());
        fastest = std::min(fastest, ThreadMilliseconds() - start);
    }
    ReportAgainstDecode(state, fastest);
    state.counters["pieces"] = puzzle.FCols * puzzle.FRows;
}
BENCHMARK(BM_CutAllGroups)
    ->ArgName("challenge")
    ->Arg(dfEasy)
    ->Arg(dfMedium)
    ->Arg(dfHarder)
    ->Unit(benchmark::kMillisecond);

// The re-cut after the last join of a 450-piece game: one group over the
// whole picture.
void BM_RecutWholePicture(benchmark::State& state) {
    const auto board = DealOnPicture(dfHarder);
    TPuzzle& puzzle = board->Puzzle();
    TPieceCollection& whole = board->GroupAt(0, 0);
    for (int row = 0; row < puzzle.FRows; ++row)
        for (int col = 0; col < puzzle.FCols; ++col)
            if (&board->GroupAt(col, row) != &whole)
                whole.MergeGroup(&board->GroupAt(col, row));
    const TBitmap32& picture = Picture();
    DecodeMilliseconds();
    TBitmap32 strip;
    PrepareStrip(puzzle, strip);
    TBitmap32 image;
    double fastest = 1e300;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        CutGroup(puzzle, picture, whole, image, strip);
        benchmark::DoNotOptimize(image.Bits());
        fastest = std::min(fastest, ThreadMilliseconds() - start);
    }
    ReportAgainstDecode(state, fastest);
}
BENCHMARK(BM_RecutWholePicture)->Unit(benchmark::kMillisecond);

} // namespace

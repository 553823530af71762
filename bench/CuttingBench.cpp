// Cutting a picture into pieces, measured against decoding the same picture
// from JPEG with libjpeg-turbo in the same run: the player does both when a
// game starts, and the cut should cost no more than about twice the decode.
//
// Each cutting benchmark reports cut_ms (the fastest of its cuts of every
// group), decode_ms (the fastest of several decodes of a 1920 x 1200 JPEG of
// quality 90, measured once at start) and ratio = cut_ms / decode_ms. Both
// are the thread's processor time, so that other work on a shared machine
// disturbs the ratio as little as possible; the deal on several threads is
// timed on the wall clock instead, since its threads' processor times add up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchClock.h"
#include "FakeBoard.h"
#include "JpegFloor.h"
#include "PhotoPicture.h"
#include "drawing/CutBatch.h"
#include "drawing/GroupImageBuilder.h"
#include "model/PieceCollection.h"
#include "platform/ParallelFor.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

constexpr int PictureWidth = 1920;
constexpr int PictureHeight = 1200;

const TBitmap32& Picture() {
    static const TBitmap32 picture = jigsaws::testing::PhotoLikePicture(PictureWidth, PictureHeight, 77);
    return picture;
}

const std::vector<unsigned char>& Jpeg() {
    static const std::vector<unsigned char> jpeg = bench::EncodeJpeg(Picture());
    return jpeg;
}

// The best of several decodes: the yardstick every cut is held against.
double DecodeMilliseconds() {
    static const double best = bench::FastestDecodeMilliseconds(Jpeg());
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
        bench::DecodeJpeg(Jpeg(), bitmap);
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

// Every group of the deal as the board cuts it, each into an image of its
// own or its strip slot.
struct TDealCut {
    explicit TDealCut(const TPuzzle& puzzle) {
        for (const auto& container : puzzle.Containers())
            for (const auto& group : container->FGroups)
                Groups.push_back(group.get());
        Images.resize(Groups.size());
        for (std::size_t i = 0; i < Groups.size(); ++i)
            Jobs.push_back({Groups[i], &Images[i], nullptr});
    }

    std::vector<const TPieceCollection*> Groups;
    std::vector<TBitmap32> Images;
    std::vector<TCutJob> Jobs;
};

// What the board does after dealing: the strip, then every single piece cut
// into its slot, on one thread.
void BM_CutAllGroups(benchmark::State& state) {
    const auto difficulty = static_cast<TDifficulty>(state.range(0));
    const auto board = DealOnPicture(difficulty);
    TPuzzle& puzzle = board->Puzzle();
    const TBitmap32& picture = Picture();
    DecodeMilliseconds();
    TBitmap32 strip;
    TDealCut deal(puzzle);
    const double fastest = bench::FastestMilliseconds(state, [&] {
        PrepareStrip(puzzle, strip);
        benchmark::DoNotOptimize(CutGroups(puzzle, picture, deal.Jobs, strip, 1).data());
        benchmark::DoNotOptimize(strip.Bits());
    });
    ReportAgainstDecode(state, fastest);
    state.counters["pieces"] = puzzle.Cols() * puzzle.Rows();
}
BENCHMARK(BM_CutAllGroups)
    ->ArgName("challenge")
    ->Arg(dfEasy)
    ->Arg(dfMedium)
    ->Arg(dfHarder)
    ->Unit(benchmark::kMillisecond);

// The 450-piece deal cut on a number of threads, timed on the wall clock:
// the board cuts on every core. On a machine whose cores are busy with other
// work the wall clock says little, so busiest_ms adds what it would take on
// free cores: the processor time of the busiest thread, from the same split
// of the work done again with each item timed.
void BM_Cut450OnThreads(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    const auto board = DealOnPicture(dfHarder);
    TPuzzle& puzzle = board->Puzzle();
    const TBitmap32& picture = Picture();
    DecodeMilliseconds();
    TBitmap32 strip;
    TDealCut deal(puzzle);
    const double fastest = bench::FastestWallMilliseconds(state, [&] {
        PrepareStrip(puzzle, strip);
        benchmark::DoNotOptimize(CutGroups(puzzle, picture, deal.Jobs, strip, threads).data());
        benchmark::DoNotOptimize(strip.Bits());
    });
    ReportAgainstDecode(state, fastest);

    std::vector<TCutScratch> scratch(threads);
    double busiest = 1e300;
    for (int run = 0; run < 10; ++run) {
        std::vector<double> busy(threads, 0.0);
        ParallelFor(deal.Jobs.size(), threads, [&](std::size_t i, unsigned worker) {
            const double start = bench::ThreadMilliseconds();
            CutGroup(puzzle, picture, deal.Jobs[i], strip, scratch[worker]);
            busy[worker] += bench::ThreadMilliseconds() - start;
        });
        busiest = std::min(busiest, *std::max_element(busy.begin(), busy.end()));
    }
    state.counters["busiest_ms"] = busiest;
}
BENCHMARK(BM_Cut450OnThreads)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The colour keys of every piece of a 450-piece game: what the first sort by
// shape or colour works out, since a cut no longer does.
void BM_ColourKeys450(benchmark::State& state) {
    const auto board = DealOnPicture(dfHarder);
    TPuzzle& puzzle = board->Puzzle();
    const TBitmap32& picture = Picture();
    DecodeMilliseconds();
    TCutScratch scratch;
    const double fastest = bench::FastestMilliseconds(state, [&] {
        for (const auto& group : puzzle.Table().FGroups)
            benchmark::DoNotOptimize(PieceColourKey(puzzle, picture, *group, scratch));
    });
    ReportAgainstDecode(state, fastest);
}
BENCHMARK(BM_ColourKeys450)->Unit(benchmark::kMillisecond);

// The re-cut after the last join of a 450-piece game: one group over the
// whole picture.
void BM_RecutWholePicture(benchmark::State& state) {
    const auto board = DealOnPicture(dfHarder);
    TPuzzle& puzzle = board->Puzzle();
    TPieceCollection& whole = board->GroupAt(0, 0);
    for (int row = 0; row < puzzle.Rows(); ++row)
        for (int col = 0; col < puzzle.Cols(); ++col)
            if (&board->GroupAt(col, row) != &whole)
                whole.MergeGroup(&board->GroupAt(col, row));
    const TBitmap32& picture = Picture();
    DecodeMilliseconds();
    TBitmap32 strip;
    PrepareStrip(puzzle, strip);
    TBitmap32 image;
    TCutScratch scratch;
    const double fastest = bench::FastestMilliseconds(state, [&] {
        CutGroup(puzzle, picture, whole, image, strip, scratch);
        benchmark::DoNotOptimize(image.Bits());
    });
    ReportAgainstDecode(state, fastest);
}
BENCHMARK(BM_RecutWholePicture)->Unit(benchmark::kMillisecond);

} // namespace

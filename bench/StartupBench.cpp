// The player's own start-up work up to its first complete frame, held against
// libjpeg-turbo decoding the same picture in the same run: the packed JPEG
// decoded into the picture, the board sized to a full-HD window, the Easy game
// dealt and cut, and the whole board painted as the screen shows it (the
// picture is larger than the board, so the view is zoomed out). Also a new
// 450-piece game on the same board. Times are the thread's processor time, the fastest of the runs;
// first_ms is the very first run, with fresh memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "JpegFloor.h"
#include "PhotoPicture.h"
#include "WidgetBench.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "package/PictureDecoder.h"
#include "package/ResHeader.h"

using namespace jigsaws;
using jigsaws::bench::ThreadMilliseconds;

namespace {

constexpr int BoardWidth = 1920;
constexpr int BoardHeight = 1080;

const std::vector<unsigned char>& Jpeg() {
    static const std::vector<unsigned char> jpeg =
        bench::EncodeJpeg(jigsaws::testing::PhotoLikePicture(1920, 1200, 77));
    return jpeg;
}

double DecodeMilliseconds() {
    static const double best = bench::FastestDecodeMilliseconds(Jpeg());
    return best;
}

void ReportAgainstDecode(benchmark::State& state, double first, double fastest) {
    state.counters["first_ms"] = first;
    state.counters["work_ms"] = fastest;
    state.counters["decode_ms"] = DecodeMilliseconds();
    state.counters["ratio"] = fastest / DecodeMilliseconds();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    Jpeg();
    double first = -1;
    double fastest = 1e300;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        TBitmap32 picture;
        DecodePicture(rfJpeg, picture, Jpeg());
        auto board = std::make_unique<TG32_CustomPuzzle>();
        board->resize(BoardWidth, BoardHeight);
        board->Puzzle().Generator().Seed(5);
        board->NewPuzzle(dfEasy, &picture);
        board->PaintScreen();
        benchmark::DoNotOptimize(board->Screen().Bits());
        const double took = ThreadMilliseconds() - start;
        if (first < 0)
            first = took;
        fastest = std::min(fastest, took);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    ReportAgainstDecode(state, first, fastest);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// A new game on the board already shown: deal, cut, paint.
void BM_NewGameToFrame(benchmark::State& state) {
    TBitmap32 picture;
    DecodePicture(rfJpeg, picture, Jpeg());
    TG32_CustomPuzzle board;
    board.resize(BoardWidth, BoardHeight);
    board.Puzzle().Generator().Seed(5);
    board.NewPuzzle(dfEasy, &picture);
    board.PaintScreen();
    const auto difficulty = static_cast<TDifficulty>(state.range(0));
    double first = -1;
    double fastest = 1e300;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        board.NewPuzzle(difficulty, &picture);
        board.PaintScreen();
        benchmark::DoNotOptimize(board.Screen().Bits());
        const double took = ThreadMilliseconds() - start;
        if (first < 0)
            first = took;
        fastest = std::min(fastest, took);
    }
    ReportAgainstDecode(state, first, fastest);
}
BENCHMARK(BM_NewGameToFrame)->ArgName("challenge")->Arg(dfHarder)->Unit(benchmark::kMillisecond);

} // namespace

// The player's own start-up work up to its first complete frame, held against
// libjpeg-turbo decoding the same picture in the same run: the packed JPEG
// read, decoded and named by its key on a thread of its own while the board is
// made for a full-HD window (as the player builds its main window meanwhile),
// then the Easy game dealt and cut, and the whole board painted as the screen
// shows it (the picture is larger than the board, so the view is zoomed out).
// Also a new 450-piece game on the same board. Times are processor time, the fastest of
// the runs: main_ms the main thread's, total_ms every thread's (the work the
// first frame needs, wherever it runs; ratio is total_ms over the decode,
// main_ratio main_ms over it), wall_ms the time that passes; first_ms is the
// very first run's total, with fresh memory.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchClock.h"
#include "JpegFloor.h"
#include "PhotoPicture.h"
#include "WidgetBench.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "package/PictureDecoder.h"
#include "package/ResHeader.h"
#include "package/ResPointer.h"
#include "startup/PictureLoad.h"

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

// Processor time of every thread of the process, in milliseconds.
double ProcessMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WallMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The JPEG as a package record in a file of its own, as the player finds it
// behind its executable; the file goes when the bench ends.
class TPictureRecordFile {
public:
    TPictureRecordFile()
        : FPath(std::filesystem::temp_directory_path() /
                ("jigsaws-startup-bench-" + std::to_string(getpid()) + ".jpg")) {
        std::ofstream(FPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(Jpeg().data()), static_cast<std::streamsize>(Jpeg().size()));
        Record.FileName = FPath;
        Record.Header.Size = static_cast<std::int64_t>(Jpeg().size());
        Record.Header.Format = rfJpeg;
    }
    ~TPictureRecordFile() {
        std::error_code ignored;
        std::filesystem::remove(FPath, ignored);
    }
    TPictureRecordFile(const TPictureRecordFile&) = delete;
    TPictureRecordFile& operator=(const TPictureRecordFile&) = delete;
    TResPointer Record;

private:
    std::filesystem::path FPath;
};

struct TFirstFrameTimes {
    double Main = 1e300;
    double Total = 1e300;
    double Wall = 1e300;
    double FirstTotal = -1;
};

void BM_StartToFirstFrame(benchmark::State& state) {
    Jpeg();
    const TPictureRecordFile file;
    TFirstFrameTimes times;
    for (auto _ : state) {
        const double wall = WallMilliseconds();
        const double total = ProcessMilliseconds();
        const double main = ThreadMilliseconds();
        TPictureLoad load;
        load.Start(file.Record);
        auto board = std::make_unique<TG32_CustomPuzzle>();
        board->resize(BoardWidth, BoardHeight);
        board->Puzzle().Generator().Seed(5);
        TBitmap32 picture;
        const std::string key = load.TakeOrLoad(file.Record, picture);
        board->NewPuzzle(dfEasy, &picture);
        board->PaintScreen();
        benchmark::DoNotOptimize(board->Screen().Bits());
        benchmark::DoNotOptimize(key.data());
        const double tookMain = ThreadMilliseconds() - main;
        const double tookTotal = ProcessMilliseconds() - total;
        const double tookWall = WallMilliseconds() - wall;
        if (times.FirstTotal < 0)
            times.FirstTotal = tookTotal;
        times.Main = std::min(times.Main, tookMain);
        times.Total = std::min(times.Total, tookTotal);
        times.Wall = std::min(times.Wall, tookWall);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    ReportAgainstDecode(state, times.FirstTotal, times.Total);
    state.counters["main_ms"] = times.Main;
    state.counters["total_ms"] = times.Total;
    state.counters["wall_ms"] = times.Wall;
    state.counters["main_ratio"] = times.Main / DecodeMilliseconds();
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

// Taking moves back on a 450-piece board: what every finished move costs
// (a snapshot and the comparison with the last one) and what one undo costs
// (putting a snapshot back, which cuts every group's image again).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/Random.h"

using namespace jigsaws;

namespace {

TBitmap32 Picture() {
    TBitmap32 picture(1600, 1000);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y,
                             Color32(static_cast<std::uint8_t>(x * 255 / picture.Width()),
                                     static_cast<std::uint8_t>(y * 255 / picture.Height()),
                                     static_cast<std::uint8_t>((x ^ y) & 0xFF)));
    return picture;
}

// A dealt 450-piece game on a full-HD board.
struct TDealtBoard {
    TBitmap32 picture = Picture();
    TG32_CustomPuzzle board;
    TDealtBoard() {
        board.resize(1920, 1080);
        board.Puzzle().Generator().Seed(3);
        board.NewPuzzle(dfHarder, &picture);
    }
};

} // namespace

static void BM_MoveEndsWithASnapshot(benchmark::State& state) {
    TDealtBoard dealt;
    const TBoardSnapshot last = dealt.board.TakeSnapshot();
    for (auto _ : state) {
        const TBoardSnapshot now = dealt.board.TakeSnapshot();
        benchmark::DoNotOptimize(SamePieces(now, last));
    }
}
BENCHMARK(BM_MoveEndsWithASnapshot)->Unit(benchmark::kMicrosecond);

static void BM_UndoPutsASnapshotBack(benchmark::State& state) {
    TDealtBoard dealt;
    const TBoardSnapshot snapshot = dealt.board.TakeSnapshot();
    for (auto _ : state)
        dealt.board.RestoreSnapshot(snapshot);
}
BENCHMARK(BM_UndoPutsASnapshotBack)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

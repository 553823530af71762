// Taking moves back on a 450-piece board: what every finished move costs
// (a snapshot and the comparison with the last one) and what one undo costs
// (putting a snapshot back, which cuts every group's image again).
#include <benchmark/benchmark.h>

#include "WidgetBench.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

using namespace jigsaws;

namespace {

// A dealt 450-piece game on a full-HD board.
struct TDealtBoard {
    TBitmap32 picture = bench::GradientPicture();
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

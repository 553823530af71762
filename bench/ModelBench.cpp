// The model's own cost, with a board whose image step only sets rectangles:
// dealing a 450-piece game and gathering it with one auto-solve drop.
#include <benchmark/benchmark.h>

#include "FakeBoard.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

static void BM_NewGameAndScatter450(benchmark::State& state) {
    RandomSeed(1);
    TFakeBoard board({0, 0, 1920, 1080}, 1920, 1200);
    for (auto _ : state) {
        board.NewPuzzle(dfHarder);
        benchmark::DoNotOptimize(board.Puzzle().Table().Count());
    }
}
BENCHMARK(BM_NewGameAndScatter450)->Unit(benchmark::kMillisecond);

static void BM_AutoSolveGathers450(benchmark::State& state) {
    RandomSeed(1);
    TFakeBoard board({0, 0, 1920, 1080}, 1920, 1200);
    for (auto _ : state) {
        state.PauseTiming();
        SnapDistance = NormalSnapDistance;
        board.NewPuzzle(dfHarder);
        SnapDistance = AutoSolveSnapDistance;
        TPieceCollection* first = board.Puzzle().Table().Groups(0);
        state.ResumeTiming();
        first->JoinNeighbours();
        benchmark::DoNotOptimize(first->Count());
    }
    SnapDistance = NormalSnapDistance;
    state.counters["pieces"] = 450;
}
BENCHMARK(BM_AutoSolveGathers450)->Unit(benchmark::kMillisecond);

// The model's own cost, with a board whose image step only sets rectangles:
// dealing a 450-piece game, gathering it with one auto-solve drop, sorting it
// and saving and loading it in memory.
#include <benchmark/benchmark.h>

#include "FakeBoard.h"
#include "model/SavedGame.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

static void BM_NewGameAndScatter450(benchmark::State& state) {
    TFakeBoard board({0, 0, 1920, 1080}, 1920, 1200);
    board.Puzzle().Generator().Seed(1);
    for (auto _ : state) {
        board.NewPuzzle(dfHarder);
        benchmark::DoNotOptimize(board.Puzzle().Table().Count());
    }
}
BENCHMARK(BM_NewGameAndScatter450)->Unit(benchmark::kMillisecond);

static void BM_AutoSolveGathers450(benchmark::State& state) {
    TFakeBoard board({0, 0, 1920, 1080}, 1920, 1200);
    board.Puzzle().Generator().Seed(1);
    for (auto _ : state) {
        state.PauseTiming();
        board.Puzzle().SetAutoSolve(false);
        board.NewPuzzle(dfHarder);
        board.Puzzle().SetAutoSolve(true);
        TPieceCollection* first = board.Puzzle().Table().Groups(0);
        state.ResumeTiming();
        first->JoinNeighbours();
        benchmark::DoNotOptimize(first->Count());
    }
    state.counters["pieces"] = 450;
}
BENCHMARK(BM_AutoSolveGathers450)->Unit(benchmark::kMillisecond);

static void BM_SortTable450(benchmark::State& state) {
    TFakeBoard board({0, 0, 1920, 1080}, 1920, 1200);
    board.Puzzle().Generator().Seed(1);
    board.NewPuzzle(dfHarder);
    TPuzzle& puzzle = board.Puzzle();
    // Colour keys as the image builder would spread them over the hue thirds.
    TRandom keys(1);
    for (const auto& group : puzzle.Table().FGroups)
        group->Pieces(0)->FColourKey = keys.Random(3) * 65536 + keys.Random(65536);
    int round = 0;
    for (auto _ : state) {
        // Alternating the mode keeps every sort working on an unsorted list.
        puzzle.SetSortMode(round++ % 2 == 0 ? smShape : smColour);
        puzzle.Table().SortGroups();
        benchmark::DoNotOptimize(puzzle.Table().Groups(0));
    }
    state.counters["pieces"] = 450;
}
BENCHMARK(BM_SortTable450)->Unit(benchmark::kMicrosecond);

static void BM_SaveAndLoad450InMemory(benchmark::State& state) {
    TFakeBoard board({0, 0, 1920, 1080}, 1920, 1200);
    board.Puzzle().Generator().Seed(1);
    board.NewPuzzle(dfHarder);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = WriteSavedGame(CaptureSavedGame(board.Puzzle()));
        RestoreSavedGame(board.Puzzle(), ReadSavedGame(bytes, "bench.pcp"));
        size = bytes.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveAndLoad450InMemory)->Unit(benchmark::kMicrosecond);

// The model's own cost, with a board whose image step only sets rectangles:
// dealing a 450-piece game, gathering it with one auto-solve drop, sorting it
// and saving and loading it in memory.
#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "FakeBoard.h"
#include "model/SavedGame.h"
#include "model/TableSize.h"
#include "platform/Random.h"

#include <algorithm>
#include <memory>
#include <utility>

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

// 10,000 pieces of a 6000 x 4000 photo on the table its board gives it, as a
// 1366 x 768 screen's player deals them.
static std::unique_ptr<TFakeBoard> Board10000() {
    const TTableSize table = BaseTableSize({1366, 700}, 6000, 4000);
    auto board = std::make_unique<TFakeBoard>(TRect{0, 0, table.Width, table.Height}, 6000, 4000);
    board->Puzzle().Generator().Seed(1);
    board->NewPuzzle(TGridSize{123, 81});
    return board;
}

// Deal in Rows: the rows clear of the picture's place, on the least growth of
// the table that holds them.
static void BM_DealInRows10000(benchmark::State& state) {
    const auto board = Board10000();
    for (auto _ : state) {
        board->Puzzle().DealInRows();
        benchmark::DoNotOptimize(board->Puzzle().Table().Groups(0));
    }
    state.counters["pieces"] = board->Puzzle().Table().Count();
}
BENCHMARK(BM_DealInRows10000)->Unit(benchmark::kMillisecond);

// Sort Table half way through: the top half of the picture joined into blocks
// of 2 x 2 pieces where they lie, which the sorted single pieces pass over.
// The rows look only at the blocks that reach them (26 ms when every slot
// looked at every block's pieces); Sort Table's floor is 250 ms.
static void BM_SortTableAroundJoinedBlocks10000(benchmark::State& state) {
    const auto board = Board10000();
    TPuzzle& puzzle = board->Puzzle();
    TSavedGame game = CaptureSavedGame(puzzle);
    std::vector<TSavedPiece> pieces;
    for (const TSavedGroup& group : game.Containers[0].Groups)
        pieces.insert(pieces.end(), group.Pieces.begin(), group.Pieces.end());
    std::sort(pieces.begin(), pieces.end(), [](const TSavedPiece& a, const TSavedPiece& b) {
        return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col);
    });
    auto& groups = game.Containers[0].Groups;
    groups.clear();
    const TGridSize grid{123, 81};
    const auto at = [&](int col, int row) { return pieces[static_cast<std::size_t>(row * grid.Cols + col)]; };
    for (int row = 0; row < grid.Rows; ++row)
        for (int col = 0; col < grid.Cols; ++col) {
            const bool joined = row < 40 && col < 122;
            if (!joined) {
                groups.push_back({pkBoth, {at(col, row)}});
                continue;
            }
            if (row % 2 != 0 || col % 2 != 0)
                continue;
            TSavedGroup block{pkBoth, {}};
            for (int r = row; r < row + 2; ++r)
                for (int c = col; c < col + 2; ++c) {
                    TSavedPiece p = at(c, r);
                    p.X = at(col, row).X + (c - col) * puzzle.PieceWidth();
                    p.Y = at(col, row).Y + (r - row) * puzzle.PieceHeight();
                    block.Pieces.push_back(p);
                }
            groups.push_back(block);
        }
    game.Grid = grid;
    int blocks = 0;
    for (const TSavedGroup& group : groups)
        blocks += group.Pieces.size() > 1 ? 1 : 0;
    double fastest = 1e300;
    for (auto _ : state) {
        state.PauseTiming();
        RestoreSavedGame(puzzle, game);
        board->CutAllGroups();
        state.ResumeTiming();
        const double start = jigsaws::bench::ThreadMilliseconds();
        puzzle.Table().SortGroups();
        fastest = std::min(fastest, jigsaws::bench::ThreadMilliseconds() - start);
        benchmark::DoNotOptimize(puzzle.Table().Groups(0));
    }
    state.counters["blocks"] = blocks;
    state.counters["sort_ms"] = fastest;
    state.counters["floor_ms"] = 250;
}
BENCHMARK(BM_SortTableAroundJoinedBlocks10000)->Unit(benchmark::kMillisecond);

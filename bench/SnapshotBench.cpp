// Taking moves back: what every finished move costs (a snapshot and the
// comparison with the last one) and what one undo costs (putting a snapshot
// back, which cuts again only the groups whose pieces changed), at 450 pieces
// and at 2,000.
#include <benchmark/benchmark.h>

#include "BenchClock.h"
#include "GridDeal.h"
#include "WidgetBench.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

#include <stdexcept>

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

// A dealt board of cols x rows pieces.
struct TGridBoard : TDealtBoard {
    TGridBoard(int cols, int rows) { jigsaws::testing::DealGrid(board, picture, cols, rows); }
};

// A group dragged across the table and taken back, as often as the benchmark
// runs: only the taking back is timed.
void UndoOfAMove(benchmark::State& state, TDealtBoard& dealt) {
    TG32_CustomPuzzle& board = dealt.board;
    TPuzzle& puzzle = board.Puzzle();
    const TBoardSnapshot before = board.TakeSnapshot();
    TPieceCollection& group = *puzzle.Table().Groups(puzzle.Table().Count() / 2);
    double fastest = 1e300;
    for (auto _ : state) {
        group.BringToFront();
        group.SetLocation(ToFloatRect(RoundRect(group.Location()).Offset(40, 30)));
        group.UpdatePiecePositions();
        const double start = bench::ThreadMilliseconds();
        board.RestoreSnapshot(before);
        fastest = std::min(fastest, bench::ThreadMilliseconds() - start);
    }
    state.counters["undo_ms"] = fastest;
    state.counters["pieces"] = static_cast<double>(puzzle.Cols() * puzzle.Rows());
}

// The group of the piece at a cell.
TPieceCollection& GroupAt(const TPuzzle& puzzle, int col, int row) {
    for (const auto& group : puzzle.Table().FGroups)
        for (const auto& piece : group->FPieces)
            if (piece->FCol == col && piece->FRow == row)
                return *group;
    throw std::logic_error("no such piece on the table");
}

// Two pieces dropped together so that they join, and taken back: only the
// taking back is timed, which cuts the two pieces again.
void UndoOfAJoin(benchmark::State& state, TDealtBoard& dealt) {
    TG32_CustomPuzzle& board = dealt.board;
    TPuzzle& puzzle = board.Puzzle();
    const TBoardSnapshot before = board.TakeSnapshot();
    double fastest = 1e300;
    for (auto _ : state) {
        TPieceCollection& left = GroupAt(puzzle, 3, 3);
        TPieceCollection& right = GroupAt(puzzle, 4, 3);
        right.SetLocation(ToFloatRect(RoundRect(left.Location()).Offset(puzzle.PieceWidth(), 0)));
        right.UpdatePiecePositions();
        puzzle.DropGroup(right, puzzle.Table());
        const double start = bench::ThreadMilliseconds();
        board.RestoreSnapshot(before);
        fastest = std::min(fastest, bench::ThreadMilliseconds() - start);
    }
    state.counters["undo_ms"] = fastest;
}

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

static void BM_UndoOfAMove450(benchmark::State& state) {
    TDealtBoard dealt;
    UndoOfAMove(state, dealt);
}
BENCHMARK(BM_UndoOfAMove450)->Unit(benchmark::kMillisecond);

static void BM_UndoOfAMove2000(benchmark::State& state) {
    TGridBoard dealt(50, 40);
    UndoOfAMove(state, dealt);
}
BENCHMARK(BM_UndoOfAMove2000)->Unit(benchmark::kMillisecond);

static void BM_UndoOfAJoin450(benchmark::State& state) {
    TDealtBoard dealt;
    UndoOfAJoin(state, dealt);
}
BENCHMARK(BM_UndoOfAJoin450)->Unit(benchmark::kMillisecond);

static void BM_UndoOfAJoin2000(benchmark::State& state) {
    TGridBoard dealt(50, 40);
    UndoOfAJoin(state, dealt);
}
BENCHMARK(BM_UndoOfAJoin2000)->Unit(benchmark::kMillisecond);

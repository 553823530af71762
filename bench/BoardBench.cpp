// The board with 450 pieces on a full-HD screen: a whole repaint (of the table
// at one to one, and of the control as the board shows the table, zoomed out
// to fit), one step of a piece's drag, and the auto-solve drop that completes
// the puzzle. Pointer events go where the board shows the piece.
//
// The repaint and the drag step are held against the floors of the same run:
// one fill and one copy of a board-sized buffer, the least any repaint can
// cost. Each reports its own time and the floors as counters (milliseconds of
// the thread's processor time, the fastest of its runs, so that other work on
// a shared machine disturbs the ratios as little as possible).
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "BenchClock.h"
#include "WidgetBench.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::bench::ThreadMilliseconds;

namespace {

constexpr int BoardWidth = 1920;
constexpr int BoardHeight = 1080;

const TBitmap32& SharedPicture() {
    static const TBitmap32 picture = bench::GradientPicture();
    return picture;
}

// A dealt 450-piece game with every box open and holding a few groups, the
// magnifier at four times.
struct TBusyBoard {
    TG32_CustomPuzzle board;
    TBusyBoard() {
        board.resize(BoardWidth, BoardHeight);
        board.Puzzle().Generator().Seed(3);
        board.NewPuzzle(dfHarder, &SharedPicture());
        TPuzzle& puzzle = board.Puzzle();
        for (int id = 0; id < 10; ++id) {
            TCollectionContainer& box = *puzzle.Container(id);
            const int left = 40 + (id % 5) * 360;
            const int top = 60 + (id / 5) * 480;
            box.FLayer->SetLocation({static_cast<float>(left), static_cast<float>(top),
                                     static_cast<float>(left + 340), static_cast<float>(top + 420)});
            box.SetEnabled(true);
            box.SetAvailable(true);
            for (int k = 0; k < 5; ++k)
                box.Add(puzzle.Table().Groups(0), false);
            box.SetVisible(true);
        }
        board.SetMgnPow(mpTimes4);
        // The pointer in the middle of the board, so the window shows
        // something.
        QMouseEvent move(QEvent::MouseMove, QPointF(900, 500), QPointF(900, 500), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&board, &move);
    }
};

struct TFloors {
    double FillMs;
    double CopyMs;
};

// One opaque fill of a board-sized buffer (as the table is cleared) and one
// copy of it, both on buffers already in memory.
const TFloors& Floors() {
    static const TFloors floors = [] {
        TBitmap32 buffer(BoardWidth, BoardHeight);
        TBitmap32 copy(BoardWidth, BoardHeight);
        const auto bytes = static_cast<std::size_t>(BoardWidth) * BoardHeight * sizeof(TColor32);
        TFloors f{};
        f.FillMs = bench::FastestOf(50, [&] {
            buffer.FillRectBlend(0, 0, BoardWidth, BoardHeight, 0xFF8393CA);
            benchmark::DoNotOptimize(buffer.Bits());
            benchmark::ClobberMemory();
        });
        f.CopyMs = bench::FastestOf(50, [&] {
            std::memcpy(copy.Bits(), buffer.Bits(), bytes);
            benchmark::DoNotOptimize(copy.Bits());
            benchmark::ClobberMemory();
        });
        return f;
    }();
    return floors;
}

void ReportAgainstFloors(benchmark::State& state, const char* name, double ms) {
    state.counters[name] = ms;
    state.counters["fill_ms"] = Floors().FillMs;
    state.counters["copy_ms"] = Floors().CopyMs;
    state.counters["fill_ratio"] = ms / Floors().FillMs;
}

// The control point where the board shows the middle of a piece's cell: the
// 450-piece table is larger than the board, which shows it zoomed out.
QPointF PieceMiddleOnScreen(const TG32_CustomPuzzle& board, const TPiece& piece) {
    const TPuzzle& puzzle = board.Puzzle();
    const TFloatPoint c = board.View().TableToControl(
        {static_cast<float>(piece.FX + puzzle.PieceWidth() / 2),
         static_cast<float>(piece.FY + puzzle.PieceHeight() / 2)});
    return {c.X, c.Y};
}

} // namespace

static void BM_FillBuffer(benchmark::State& state) {
    TBitmap32 buffer(BoardWidth, BoardHeight);
    for (auto _ : state) {
        buffer.FillRectBlend(0, 0, BoardWidth, BoardHeight, 0xFF8393CA);
        benchmark::DoNotOptimize(buffer.Bits());
    }
}
BENCHMARK(BM_FillBuffer)->Unit(benchmark::kMillisecond);

// The whole table painted at one to one (2371 x 1334: the deal grows the
// table past the board), the paint of a board that shows it unscaled.
static void BM_FullRepaint450(benchmark::State& state) {
    TBusyBoard busy;
    busy.board.PaintBuffer(busy.board.GetClientRect());
    Floors();
    const double fastest = bench::FastestMilliseconds(state, [&] {
        busy.board.PaintBuffer(busy.board.GetClientRect());
        benchmark::DoNotOptimize(busy.board.Screen().Bits());
    });
    ReportAgainstFloors(state, "repaint_ms", fastest);
}
BENCHMARK(BM_FullRepaint450)->Unit(benchmark::kMillisecond);

// What a full repaint of this board paints: the whole table zoomed out to fit
// the 1920 x 1080 control, straight into the screen's pixels.
static void BM_ScreenRepaint450(benchmark::State& state) {
    TBusyBoard busy;
    busy.board.show();
    QApplication::processEvents();
    busy.board.PaintScreen();
    Floors();
    const double fastest = bench::FastestMilliseconds(state, [&] {
        busy.board.PaintScreen();
        benchmark::DoNotOptimize(busy.board.Screen().Bits());
    });
    ReportAgainstFloors(state, "repaint_ms", fastest);
    state.counters["zoom"] = busy.board.View().Zoom();
}
BENCHMARK(BM_ScreenRepaint450)->Unit(benchmark::kMillisecond);

// One pointer move while a piece is dragged over the table: the location
// changes and the board repaints what changed, as the screen would see it.
static void BM_DragStep450(benchmark::State& state) {
    TBusyBoard busy;
    busy.board.SetMgnPow(mpNone);
    busy.board.show();
    QApplication::processEvents();
    TPuzzle& puzzle = busy.board.Puzzle();
    // A group clear of the open box windows, which lie above every group.
    auto clearOfBoxes = [&puzzle](const TPieceCollection& g) {
        const TRect r = RoundRect(g.FLayer->Location());
        for (int id = 0; id < 10; ++id)
            if (!Intersect(r, RoundRect(puzzle.Container(id)->FLayer->Location())).IsEmpty())
                return false;
        return true;
    };
    int index = puzzle.Table().Count() - 1;
    while (index > 0 && !clearOfBoxes(*puzzle.Table().Groups(index)))
        --index;
    TPieceCollection& group = *puzzle.Table().Groups(index);
    group.BringToFront();
    group.UpdatePiecePositions();
    const TFloatRect before = group.FLayer->Location();
    QPointF p = PieceMiddleOnScreen(busy.board, *group.Pieces(0));
    bench::SendMouse(busy.board, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Floors();
    std::vector<double> steps;
    int step = 0;
    bool moved = false;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        const int dx = (step++ / 50) % 2 == 0 ? 3 : -3;
        p += QPointF(dx, 1 - 2 * (step % 2));
        bench::SendMouse(busy.board, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
        steps.push_back(ThreadMilliseconds() - start);
        moved = moved || group.FLayer->Location() != before;
    }
    const bool dragged = moved && busy.board.SelectionLayer() == nullptr;
    bench::SendMouse(busy.board, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    if (!dragged) {
        state.SkipWithError("the press did not take the piece");
        return;
    }
    std::sort(steps.begin(), steps.end());
    ReportAgainstFloors(state, "step_median_ms", steps[steps.size() / 2]);
    state.counters["step_p90_ms"] = steps[steps.size() * 9 / 10];
    state.counters["zoom"] = busy.board.View().Zoom();
}
BENCHMARK(BM_DragStep450)->Unit(benchmark::kMicrosecond);

// With auto-solve on, one dropped piece gathers all 450 and completes the
// puzzle; the board repaints along the way.
static void BM_AutoSolveDrop450(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TG32_CustomPuzzle board;
        board.resize(BoardWidth, BoardHeight);
        board.Puzzle().Generator().Seed(5);
        board.NewPuzzle(dfHarder, &SharedPicture());
        int completed = 0;
        board.OnCompleted = [&completed] { ++completed; };
        board.show();
        QApplication::processEvents();
        board.SetAutoSolve(true);
        TPuzzle& puzzle = board.Puzzle();
        TPieceCollection& group = *puzzle.Table().Groups(0);
        group.BringToFront();
        const QPointF p = PieceMiddleOnScreen(board, *group.Pieces(0));
        state.ResumeTiming();
        bench::SendMouse(board, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        bench::SendMouse(board, QEvent::MouseMove, p + QPointF(10, 10), Qt::NoButton, Qt::LeftButton);
        bench::SendMouse(board, QEvent::MouseButtonRelease, p + QPointF(10, 10), Qt::LeftButton,
                  Qt::NoButton);
        QApplication::processEvents();
        state.PauseTiming();
        if (completed != 1) {
            state.SkipWithError("the drop did not complete the puzzle");
            break;
        }
        board.SetAutoSolve(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoSolveDrop450)->Unit(benchmark::kMillisecond)->Iterations(3);

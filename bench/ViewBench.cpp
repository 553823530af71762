// The board shown through a zoomed view: a Harder game sorted past the foot
// of a laptop's board, shown whole, and the same on a screen of twice the
// pixel density (run with QT_SCALE_FACTOR=2: the control is then 1280 x 720
// logical pixels, 2560 x 1440 device pixels).
//
// A whole repaint, a drag step, a repaint after a zoom step (which cuts
// every group in sight at the new scale) and a pointer move under the
// magnifier at four times are held against one fill of the
// control's device buffer, in milliseconds of the thread's processor time: the
// fastest of the runs for a whole repaint, the median for the others.
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchClock.h"
#include "WidgetBench.h"
#include "board/CollectionLayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

using namespace jigsaws;
using jigsaws::bench::ThreadMilliseconds;

namespace {

const TBitmap32& DemoSizedPicture() {
    static const TBitmap32 picture = bench::GradientPicture(1000, 750);
    return picture;
}

// A Harder game on a control of the given logical size, sorted, shown whole.
struct TSortedBoard {
    TG32_CustomPuzzle board;
    TSortedBoard(int width, int height) {
        board.resize(width, height);
        board.show();
        QApplication::processEvents();
        board.Puzzle().Generator().Seed(3);
        board.NewPuzzle(dfHarder, &DemoSizedPicture());
        board.SortTable();
        board.ZoomToFit();
        board.PaintScreen();
        QApplication::processEvents();
    }
};

void Report(benchmark::State& state, const TSortedBoard& sorted, const char* name, double ms) {
    bench::ReportAgainstFill(state, sorted.board.Screen(), name, ms);
    state.counters["zoom"] = sorted.board.View().Zoom();
    state.counters["device_ratio"] = sorted.board.View().DevicePixelRatio();
    state.counters["table_w"] = sorted.board.TableSize().Width;
    state.counters["table_h"] = sorted.board.TableSize().Height;
}

void FullRepaint(benchmark::State& state, int width, int height) {
    TSortedBoard sorted(width, height);
    const double fastest = bench::FastestMilliseconds(state, [&] {
        sorted.board.PaintScreen();
        benchmark::DoNotOptimize(sorted.board.Screen().Bits());
    });
    Report(state, sorted, "repaint_ms", fastest);
}

// A whole repaint right after a zoom step: every group in sight is cut again
// at the new scale. Zoomed in and back to the whole table by turns.
void ZoomRepaint(benchmark::State& state, int width, int height) {
    TSortedBoard sorted(width, height);
    TG32_CustomPuzzle& board = sorted.board;
    const QPointF centre(width / 2.0, height / 2.0);
    std::vector<double> repaints;
    bool in = false;
    for (auto _ : state) {
        state.PauseTiming();
        in = !in;
        if (in)
            board.ZoomAt(TBoardView::ZoomStep, centre);
        else
            board.ZoomToFit();
        state.ResumeTiming();
        const double start = ThreadMilliseconds();
        board.PaintScreen();
        benchmark::DoNotOptimize(board.Screen().Bits());
        repaints.push_back(ThreadMilliseconds() - start);
    }
    std::sort(repaints.begin(), repaints.end());
    Report(state, sorted, "zoom_repaint_median_ms", repaints[repaints.size() / 2]);
}

// Pointer moves of a few pixels from p, back and forth, with the buttons
// held, each with the repaint it asks for: their median and 90th percentile.
// p ends where the pointer was last.
void TimeSteps(benchmark::State& state, TSortedBoard& sorted, QPointF& p,
               Qt::MouseButtons buttons) {
    const std::vector<double> steps = bench::StepTimes(state, sorted.board, p, buttons);
    Report(state, sorted, "step_median_ms", steps[steps.size() / 2]);
    state.counters["step_p90_ms"] = steps[steps.size() * 9 / 10];
}

// A piece of the last sorted row dragged over the table.
void DragStep(benchmark::State& state, int width, int height) {
    TSortedBoard sorted(width, height);
    TG32_CustomPuzzle& board = sorted.board;
    TPuzzle& puzzle = board.Puzzle();
    TPieceCollection& group = *puzzle.Table().Groups(puzzle.Table().Count() - 1);
    group.UpdatePiecePositions();
    const TPiece& piece = *group.Pieces(0);
    const TFloatPoint at = board.View().TableToControl(
        TFloatPoint{static_cast<float>(piece.FX + puzzle.PieceWidth() / 2),
                    static_cast<float>(piece.FY + puzzle.PieceHeight() / 2)});
    QPointF p(at.X, at.Y);
    bench::SendMouse(board, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    const TCollectionLayer* layer = board.LayerOf(group);
    const bool taken = layer != nullptr && layer->FDragging;
    TimeSteps(state, sorted, p, Qt::LeftButton);
    bench::SendMouse(board, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    if (!taken)
        state.SkipWithError("the press did not take up the piece");
}

// The pointer moved over the sorted table with the magnifier at four times:
// each move paints the magnifier's window again from the layers at its own
// scale.
void MagnifierStep(benchmark::State& state, int width, int height) {
    TSortedBoard sorted(width, height);
    TG32_CustomPuzzle& board = sorted.board;
    board.SetMgnPow(mpTimes4);
    QPointF p(width / 4.0, height / 3.0);
    bench::SendMouse(board, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    TimeSteps(state, sorted, p, Qt::NoButton);
}

// The board of a 1366 x 768 screen under the main window's bars.
constexpr int LaptopWidth = 1366;
constexpr int LaptopHeight = 650;
// 2560 x 1440 device pixels at twice the density.
constexpr int DenseWidth = 1280;
constexpr int DenseHeight = 720;

} // namespace

static void BM_FitRepaintLaptop(benchmark::State& state) {
    FullRepaint(state, LaptopWidth, LaptopHeight);
}
BENCHMARK(BM_FitRepaintLaptop)->Unit(benchmark::kMillisecond);

static void BM_FitDragStepLaptop(benchmark::State& state) {
    DragStep(state, LaptopWidth, LaptopHeight);
}
BENCHMARK(BM_FitDragStepLaptop)->Unit(benchmark::kMicrosecond);

static void BM_ZoomRepaintLaptop(benchmark::State& state) {
    ZoomRepaint(state, LaptopWidth, LaptopHeight);
}
BENCHMARK(BM_ZoomRepaintLaptop)->Unit(benchmark::kMillisecond);

static void BM_FitMagnifierStepLaptop(benchmark::State& state) {
    MagnifierStep(state, LaptopWidth, LaptopHeight);
}
BENCHMARK(BM_FitMagnifierStepLaptop)->Unit(benchmark::kMicrosecond);

static void BM_FitRepaintDense(benchmark::State& state) {
    FullRepaint(state, DenseWidth, DenseHeight);
}
BENCHMARK(BM_FitRepaintDense)->Unit(benchmark::kMillisecond);

static void BM_FitDragStepDense(benchmark::State& state) {
    DragStep(state, DenseWidth, DenseHeight);
}
BENCHMARK(BM_FitDragStepDense)->Unit(benchmark::kMicrosecond);

static void BM_ZoomRepaintDense(benchmark::State& state) {
    ZoomRepaint(state, DenseWidth, DenseHeight);
}
BENCHMARK(BM_ZoomRepaintDense)->Unit(benchmark::kMillisecond);

static void BM_FitMagnifierStepDense(benchmark::State& state) {
    MagnifierStep(state, DenseWidth, DenseHeight);
}
BENCHMARK(BM_FitMagnifierStepDense)->Unit(benchmark::kMicrosecond);

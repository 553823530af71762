// The board at 10,000 pieces of a 6000 x 4000 photograph on a full-HD
// control: from the JPEG to a playable board, a whole repaint, a drag step at
// the zoom that shows the whole table and at one to one, one undo, Sort
// Table and a whole other game taken up in the shown board. Each figure
// stands beside its floor of the same run: libjpeg-turbo's decode of the same
// JPEG for the start, one fill of the control's buffer for painting. Times
// are the thread's processor time unless a counter says wall; peak_mb is the
// process's peak resident memory when the benchmark ends (run one benchmark
// alone, --benchmark_filter, for that figure to be its own).
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "GridDeal.h"
#include "JpegFloor.h"
#include "WidgetBench.h"
#include "PhotoPicture.h"
#include "board/CollectionLayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "package/PictureDecoder.h"
#include "package/ResHeader.h"

using namespace jigsaws;
using jigsaws::bench::ThreadMilliseconds;
using jigsaws::bench::WallMilliseconds;

namespace {

constexpr int PhotoWidth = 6000;
constexpr int PhotoHeight = 4000;
// 125 x 80: 10,000 pieces of 48 x 50 picture pixels.
constexpr int Cols = 125;
constexpr int Rows = 80;
constexpr int BoardWidth = 1920;
constexpr int BoardHeight = 1080;

const std::vector<unsigned char>& Jpeg() {
    static const std::vector<unsigned char> jpeg =
        bench::EncodeJpeg(jigsaws::testing::PhotoLikePicture(PhotoWidth, PhotoHeight, 77));
    return jpeg;
}

double DecodeMilliseconds() {
    static const double best = bench::FastestDecodeMilliseconds(Jpeg());
    return best;
}

const TBitmap32& Photo() {
    static const TBitmap32 picture = [] {
        TBitmap32 p;
        DecodePicture(rfJpeg, p, Jpeg());
        return p;
    }();
    return picture;
}

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1000.0;
    return 0;
}

// The 10,000-piece game on a shown full-HD board, whole in sight.
struct TBigBoard {
    TG32_CustomPuzzle board;
    TBigBoard() {
        board.resize(BoardWidth, BoardHeight);
        board.show();
        QApplication::processEvents();
        board.Puzzle().Generator().Seed(3);
        jigsaws::testing::DealGrid(board, Photo(), Cols, Rows);
        board.ZoomToFit();
        board.PaintScreen();
        QApplication::processEvents();
    }
};

void ReportPaint(benchmark::State& state, const TBigBoard& big, const char* name, double ms) {
    bench::ReportAgainstFill(state, big.board.Screen(), name, ms);
    state.counters["zoom"] = big.board.View().Zoom();
    state.counters["pieces"] = static_cast<double>(big.board.Puzzle().Cols() * big.board.Puzzle().Rows());
    state.counters["peak_mb"] = PeakMegabytes();
}

// The group nearest the middle of the table, on top.
TPieceCollection& MiddleGroup(TG32_CustomPuzzle& board) {
    TPuzzle& puzzle = board.Puzzle();
    const TRect seen = board.VisibleTable();
    const TPoint c{seen.Left + seen.Width() / 2, seen.Top + seen.Height() / 2};
    const auto distance = [&](const auto& g) {
        const TPoint p = puzzle.PieceCentre(*g->Pieces(0));
        return static_cast<long long>(p.X - c.X) * (p.X - c.X) +
               static_cast<long long>(p.Y - c.Y) * (p.Y - c.Y);
    };
    TPieceCollection& best = **std::min_element(
        puzzle.Table().FGroups.begin(), puzzle.Table().FGroups.end(),
        [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    best.BringToFront();
    return best;
}

// A piece near the middle of what the board shows dragged to and fro; each
// step is a move event and the paint it asks for.
void DragStep(benchmark::State& state, bool oneToOne) {
    TBigBoard big;
    TG32_CustomPuzzle& board = big.board;
    if (oneToOne) {
        board.ZoomAt(1 / board.View().Zoom(), QPointF(BoardWidth / 2.0, BoardHeight / 2.0));
        board.PaintScreen();
        board.FinishViewCuts();
        board.PaintScreen();
        QApplication::processEvents();
    }
    TPuzzle& puzzle = board.Puzzle();
    TPieceCollection& group = MiddleGroup(board);
    const TPoint centre = puzzle.PieceCentre(*group.Pieces(0));
    const TFloatPoint at =
        board.View().TableToControl({static_cast<float>(centre.X), static_cast<float>(centre.Y)});
    const std::vector<double> steps = bench::DragStepTimes(state, board, QPointF(at.X, at.Y), [&] {
        const TCollectionLayer* layer = board.LayerOf(group);
        return layer != nullptr && layer->FDragging;
    });
    ReportPaint(state, big, "step_median_ms", steps[steps.size() / 2]);
    state.counters["step_p90_ms"] = steps[steps.size() * 9 / 10];
}

} // namespace

// The JPEG decoded as the player decodes it, the board made, the 10,000
// pieces dealt and cut and the first frame painted.
static void BM_PlayableAt10000(benchmark::State& state) {
    Jpeg();
    double fastestWall = 1e300;
    double fastestMain = 1e300;
    for (auto _ : state) {
        const double wall = WallMilliseconds();
        const double main = ThreadMilliseconds();
        TBitmap32 picture;
        DecodePicture(rfJpeg, picture, Jpeg());
        auto board = std::make_unique<TG32_CustomPuzzle>();
        board->resize(BoardWidth, BoardHeight);
        board->Puzzle().Generator().Seed(5);
        jigsaws::testing::DealGrid(*board, picture, Cols, Rows);
        board->PaintScreen();
        benchmark::DoNotOptimize(board->Screen().Bits());
        fastestMain = std::min(fastestMain, ThreadMilliseconds() - main);
        fastestWall = std::min(fastestWall, WallMilliseconds() - wall);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
    state.counters["wall_ms"] = fastestWall;
    state.counters["main_ms"] = fastestMain;
    state.counters["decode_ms"] = DecodeMilliseconds();
    state.counters["wall_ratio"] = fastestWall / DecodeMilliseconds();
    state.counters["peak_mb"] = PeakMegabytes();
}
BENCHMARK(BM_PlayableAt10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole other game of 10,000 pieces taken up in the shown board, as a
// resumed game or a new deal from the menu is, and the frame after it: every
// layer goes and comes, each asking for its place to be painted again (1.5 s
// when each place joined Qt's region one by one).
static void BM_ResumeWhole10000(benchmark::State& state) {
    TBigBoard big;
    TG32_CustomPuzzle& board = big.board;
    const TBoardSnapshot first = board.TakeSnapshot();
    board.Puzzle().Generator().Seed(4);
    jigsaws::testing::DealGrid(board, Photo(), Cols, Rows);
    const TBoardSnapshot second = board.TakeSnapshot();
    QApplication::processEvents();
    double fastestWall = 1e300;
    int round = 0;
    for (auto _ : state) {
        // Neither snapshot holds the pieces on the board: each builds its
        // game whole.
        const double wall = WallMilliseconds();
        board.RestoreSnapshot(round++ % 2 == 0 ? first : second);
        QApplication::processEvents();
        fastestWall = std::min(fastestWall, WallMilliseconds() - wall);
    }
    state.counters["resume_ms"] = fastestWall;
    state.counters["decode_ms"] = DecodeMilliseconds();
    state.counters["resume_ratio"] = fastestWall / DecodeMilliseconds();
}
BENCHMARK(BM_ResumeWhole10000)->Unit(benchmark::kMillisecond)->Iterations(4);

static void BM_FullRepaint10000(benchmark::State& state) {
    TBigBoard big;
    const double fastest = bench::FastestMilliseconds(state, [&] {
        big.board.PaintScreen();
        benchmark::DoNotOptimize(big.board.Screen().Bits());
    });
    ReportPaint(state, big, "repaint_ms", fastest);
}
BENCHMARK(BM_FullRepaint10000)->Unit(benchmark::kMillisecond);

static void BM_FullRepaint10000At100(benchmark::State& state) {
    TBigBoard big;
    big.board.ZoomAt(1 / big.board.View().Zoom(), QPointF(BoardWidth / 2.0, BoardHeight / 2.0));
    big.board.PaintScreen();
    big.board.FinishViewCuts();
    const double fastest = bench::FastestMilliseconds(state, [&] {
        big.board.PaintScreen();
        benchmark::DoNotOptimize(big.board.Screen().Bits());
    });
    ReportPaint(state, big, "repaint_ms", fastest);
}
BENCHMARK(BM_FullRepaint10000At100)->Unit(benchmark::kMillisecond);

static void BM_DragStep10000Fit(benchmark::State& state) { DragStep(state, false); }
BENCHMARK(BM_DragStep10000Fit)->Unit(benchmark::kMicrosecond)->Iterations(400);

static void BM_DragStep10000At100(benchmark::State& state) { DragStep(state, true); }
BENCHMARK(BM_DragStep10000At100)->Unit(benchmark::kMicrosecond)->Iterations(400);

// A group moved and the move taken back: only the taking back is timed.
static void BM_Undo10000(benchmark::State& state) {
    TBigBoard big;
    TG32_CustomPuzzle& board = big.board;
    const TBoardSnapshot before = board.TakeSnapshot();
    TPieceCollection& group = MiddleGroup(board);
    double fastest = 1e300;
    for (auto _ : state) {
        group.BringToFront();
        group.SetLocation(ToFloatRect(RoundRect(group.Location()).Offset(40, 30)));
        group.UpdatePiecePositions();
        const double start = ThreadMilliseconds();
        board.RestoreSnapshot(before);
        board.PaintScreen();
        fastest = std::min(fastest, ThreadMilliseconds() - start);
    }
    state.counters["undo_ms"] = fastest;
    state.counters["peak_mb"] = PeakMegabytes();
}
BENCHMARK(BM_Undo10000)->Unit(benchmark::kMillisecond);

// Sort Table on the scattered game and the frame after it; each run deals
// the scattered places back first, untimed.
static void BM_SortTable10000(benchmark::State& state) {
    TBigBoard big;
    TG32_CustomPuzzle& board = big.board;
    const TBoardSnapshot scattered = board.TakeSnapshot();
    double fastest = 1e300;
    for (auto _ : state) {
        board.RestoreSnapshot(scattered);
        board.PaintScreen();
        const double start = ThreadMilliseconds();
        board.SortTable();
        board.PaintScreen();
        fastest = std::min(fastest, ThreadMilliseconds() - start);
    }
    state.counters["sort_ms"] = fastest;
    state.counters["peak_mb"] = PeakMegabytes();
}
BENCHMARK(BM_SortTable10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A new deal of 10,000 pieces over the 10,000 of a shown board, the game
// before kept to go back to and the progress told, as the player deals a
// new picture: what they wait for between the size dialog and the board.
// The floor is the picture's JPEG decode, which comes before the dialog.
static void BM_DealOver10000(benchmark::State& state) {
    TBigBoard big;
    big.board.OnDealProgress = [](int, int, bool) { return true; };
    double fastest = 1e300;
    for (auto _ : state) {
        const double start = WallMilliseconds();
        big.board.NewPuzzle(TGridSize{Cols, Rows}, &Photo(), true);
        fastest = std::min(fastest, WallMilliseconds() - start);
        // The board paints the deal, as the window's loop would, before the
        // next one.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["deal_wall_ms"] = fastest;
    state.counters["decode_ms"] = DecodeMilliseconds();
    state.counters["deal_ratio"] = fastest / DecodeMilliseconds();
}
BENCHMARK(BM_DealOver10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A change of view from the whole table and back by turns: the first frame,
// in which each group shows its image at the scale before drawn to the new
// one while the new cuts are made on other threads, and the time until those
// are in and painted.
template <class TZoomIn> void ZoomAndBack(benchmark::State& state, TZoomIn zoomIn) {
    TBigBoard big;
    TG32_CustomPuzzle& board = big.board;
    const QPointF centre(BoardWidth / 2.0, BoardHeight / 2.0);
    std::vector<double> firsts;
    std::vector<double> sharps;
    bool in = false;
    for (auto _ : state) {
        in = !in;
        if (in)
            zoomIn(board, centre);
        else
            board.ZoomToFit();
        const double start = WallMilliseconds();
        board.PaintScreen();
        benchmark::DoNotOptimize(board.Screen().Bits());
        firsts.push_back(WallMilliseconds() - start);
        board.FinishViewCuts();
        board.PaintScreen();
        benchmark::DoNotOptimize(board.Screen().Bits());
        sharps.push_back(WallMilliseconds() - start);
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(sharps.begin(), sharps.end());
    ReportPaint(state, big, "zoom_first_frame_wall_median_ms", firsts[firsts.size() / 2]);
    state.counters["zoom_sharp_wall_median_ms"] = sharps[sharps.size() / 2];
}

// A zoom step.
static void BM_ZoomRepaint10000(benchmark::State& state) {
    ZoomAndBack(state, [](TG32_CustomPuzzle& board, QPointF at) {
        board.ZoomAt(TBoardView::ZoomStep, at);
    });
}
BENCHMARK(BM_ZoomRepaint10000)->Unit(benchmark::kMillisecond)->Iterations(6);

// One to one, where the groups in sight are cut at the table's own
// resolution.
static void BM_ZoomToActualSize10000(benchmark::State& state) {
    ZoomAndBack(state, [](TG32_CustomPuzzle& board, QPointF at) { board.ZoomToActualSize(at); });
}
BENCHMARK(BM_ZoomToActualSize10000)->Unit(benchmark::kMillisecond)->Iterations(6);

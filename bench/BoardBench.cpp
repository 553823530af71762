// The board with 450 pieces on a full-HD screen: a whole repaint, one step of
// a drag, and the auto-solve drop that completes the puzzle.
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"
#include "platform/Random.h"

using namespace jigsaws;

namespace {

constexpr int BoardWidth = 1920;
constexpr int BoardHeight = 1080;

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

const TBitmap32& SharedPicture() {
    static const TBitmap32 picture = Picture();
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

void SendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(p), QPointF(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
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

static void BM_FullRepaint450(benchmark::State& state) {
    TBusyBoard busy;
    busy.board.PaintBuffer(busy.board.GetClientRect());
    for (auto _ : state) {
        busy.board.PaintBuffer(busy.board.GetClientRect());
        benchmark::DoNotOptimize(busy.board.Buffer().Bits());
    }
}
BENCHMARK(BM_FullRepaint450)->Unit(benchmark::kMillisecond);

// One pointer move while a piece is dragged over the table: the location
// changes and the board repaints what changed, as the screen would see it.
static void BM_DragStep450(benchmark::State& state) {
    TBusyBoard busy;
    busy.board.SetMgnPow(mpNone);
    busy.board.show();
    QApplication::processEvents();
    TPuzzle& puzzle = busy.board.Puzzle();
    TPieceCollection& group = *puzzle.Table().Groups(puzzle.Table().Count() - 1);
    group.BringToFront();
    group.UpdatePiecePositions();
    const TPiece& piece = *group.Pieces(0);
    QPoint p{piece.FX + puzzle.FPieceWidth / 2, piece.FY + puzzle.FPieceHeight / 2};
    SendMouse(busy.board, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ / 50) % 2 == 0 ? 3 : -3;
        p += QPoint(dx, 1 - 2 * (step % 2));
        SendMouse(busy.board, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    SendMouse(busy.board, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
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
        const TPiece& piece = *group.Pieces(0);
        const QPoint p{piece.FX + puzzle.FPieceWidth / 2, piece.FY + puzzle.FPieceHeight / 2};
        state.ResumeTiming();
        SendMouse(board, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        SendMouse(board, QEvent::MouseMove, p + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
        SendMouse(board, QEvent::MouseButtonRelease, p + QPoint(10, 10), Qt::LeftButton,
                  Qt::NoButton);
        QApplication::processEvents();
        state.PauseTiming();
        if (completed != 1)
            state.SkipWithError("the drop did not complete the puzzle");
        board.SetAutoSolve(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutoSolveDrop450)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

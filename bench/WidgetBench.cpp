/*
 * Builds test pictures for the benchmarks, times a screen-sized fill as the cheapest possible
 * paint, and drives a widget with mouse events sent straight to it, timing each move together with
 * the repaint it causes. DragStepTimes presses the button, runs StepTimes for the measured moves,
 * then releases, so the widget always sees a full press-move-release sequence. main chooses the
 * offscreen platform before the application object exists.
 */
#include "WidgetBench.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "BenchClock.h"

namespace jigsaws::bench {

TBitmap32 GradientPicture(int width, int height) {
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                             Color32(static_cast<std::uint8_t>(x * 255 / width),
                                     static_cast<std::uint8_t>(y * 255 / height),
                                     static_cast<std::uint8_t>((x ^ y) & 0xFF)));
    return picture;
}

double FillMilliseconds(const TBitmap32& screen) {
    // The buffer is allocated outside the timed lambda, so only the fill is measured.
    TBitmap32 buffer(screen.Width(), screen.Height());
    return FastestOf(50, [&] {
        buffer.FillRectBlend(0, 0, buffer.Width(), buffer.Height(), 0xFF8393CA);
        // These two calls stop the compiler from dropping the fill as unused work.
        benchmark::DoNotOptimize(buffer.Bits());
        benchmark::ClobberMemory();
    });
}

void ReportAgainstFill(benchmark::State& state, const TBitmap32& screen, const char* name, double ms) {
    const double fill = FillMilliseconds(screen);
    state.counters[name] = ms;
    state.counters["fill_ms"] = fill;
    // A ratio of 3 means the measured figure costs three screen fills, e.g. 6 ms against 2 ms.
    state.counters["fill_ratio"] = ms / fill;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPointF p, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The local and window positions are both p.
    QMouseEvent event(type, p, p, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

std::vector<double> DragStepTimes(benchmark::State& state, QWidget& widget, QPointF from,
                                  const std::function<bool()>& taken) {
    QPointF p = from;
    SendMouse(widget, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    const bool tookUp = taken();
    std::vector<double> steps = StepTimes(state, widget, p, Qt::LeftButton);
    // The release is sent even when the press failed, and the error is raised only after the loop
    // has run.
    SendMouse(widget, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    if (!tookUp)
        state.SkipWithError("the press did not take up the piece");
    return steps;
}

std::vector<double> StepTimes(benchmark::State& state, QWidget& widget, QPointF& p,
                              Qt::MouseButtons buttons) {
    std::vector<double> steps;
    int step = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        // Steps 0 to 49 move x by +3 and steps 50 to 99 by -3, sweeping 150 pixels and back.
        // Because step is already incremented, y moves +1 and then -1 in turn, so it never drifts.
        const double dx = (step++ / 50) % 2 == 0 ? 3 : -3;
        p += QPointF(dx, -1 + 2 * (step % 2));
        SendMouse(widget, QEvent::MouseMove, p, Qt::NoButton, buttons);
        // This flushes the repaint requested by the move, so each time includes the painting.
        QApplication::processEvents();
        steps.push_back(ThreadMilliseconds() - start);
    }
    std::sort(steps.begin(), steps.end());
    return steps;
}

} // namespace jigsaws::bench

// The board is a widget: its benchmarks run under an application object on
// the offscreen platform.
int main(int argc, char** argv) {
    // This must be set before the QApplication is constructed, because the platform is chosen
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

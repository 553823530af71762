#pragma once

#include <QEvent>
#include <QPointF>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

#include "platform/Bitmap32.h"

class QWidget;

namespace jigsaws::bench {

// A smooth picture with fine detail (a gradient crossed by an XOR pattern), so
// that cut pieces carry real colour keys and no two look alike.
TBitmap32 GradientPicture(int width = 1600, int height = 1000);

// One opaque fill of a buffer the size of `screen`, the floor of painting
// it, in thread milliseconds: the fastest of many.
double FillMilliseconds(const TBitmap32& screen);
// The figure under `name` beside that floor: fill_ms and fill_ratio.
void ReportAgainstFill(benchmark::State& state, const TBitmap32& screen, const char* name, double ms);

// A mouse event sent straight to the widget.
void SendMouse(QWidget& widget, QEvent::Type type, QPointF p, Qt::MouseButton button,
               Qt::MouseButtons buttons);

// Pointer moves of a few pixels from p, back and forth, with the buttons
// held, one for each run of the benchmark, each with the repaint it asks for:
// their times in thread milliseconds, sorted. p ends where the pointer was
// last.
std::vector<double> StepTimes(benchmark::State& state, QWidget& widget, QPointF& p,
                              Qt::MouseButtons buttons);

// A left-button drag from `from` in small steps to and fro, one step for each
// run of the benchmark: a move event and the paint it asks for, each in
// thread milliseconds, sorted. `taken`, asked right after the press, says
// whether the press took up what is dragged; if not the benchmark ends with
// an error.
std::vector<double> DragStepTimes(benchmark::State& state, QWidget& widget, QPointF from,
                                  const std::function<bool()>& taken);

} // namespace jigsaws::bench

// The agreement window from its text to its first frame, for the largest
// agreement a package may hold: one line without a space, and words. The
// window must show within a few seconds whatever the text. Times are the
// main thread's processor time, the fastest of the runs.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "BenchClock.h"
#include "package/PackageLimits.h"
#include "startup/dlgLicense.h"

using namespace jigsaws;

namespace {

std::string Agreement(bool words) {
    std::string text(static_cast<std::size_t>(MaxTextRecordBytes), 'x');
    if (words)
        for (std::size_t i = 7; i < text.size(); i += 8)
            text[i] = ' ';
    return text;
}

void BM_AgreementToShown(benchmark::State& state) {
    const std::string text = Agreement(state.range(0) != 0);
    const double fastest = bench::FastestMilliseconds(state, [&] {
        TdlgLicense window;
        window.SetAgreementText(text);
        window.show();
        QApplication::processEvents();
    });
    state.counters["fastest_ms"] = fastest;
}
BENCHMARK(BM_AgreementToShown)->ArgName("words")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

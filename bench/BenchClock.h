#pragma once

// How the benchmarks time their work: in the processor time of the calling
// thread, taking the fastest of several runs, so that other work on a shared
// machine disturbs the figures and their ratios to the floors as little as
// possible.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <utility>

namespace jigsaws::bench {

// Processor time of the calling thread, in milliseconds.
inline double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The fastest of `runs` runs of `work`, in thread milliseconds.
template <class TWork> double FastestOf(int runs, TWork&& work) {
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadMilliseconds();
        work();
        fastest = std::min(fastest, ThreadMilliseconds() - start);
    }
    return fastest;
}

// Time on the wall clock, in milliseconds: for work spread over threads,
// whose processor time adds up across them.
inline double WallMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Runs `work` once for each iteration of the benchmark and returns the
// fastest run, in milliseconds of `clock`.
template <class TClock, class TWork>
double FastestRun(benchmark::State& state, TClock clock, TWork&& work) {
    double fastest = 1e300;
    for (auto _ : state) {
        const double start = clock();
        work();
        fastest = std::min(fastest, clock() - start);
    }
    return fastest;
}

// The fastest run in thread milliseconds: the work of the benchmark's thread.
template <class TWork> double FastestMilliseconds(benchmark::State& state, TWork&& work) {
    return FastestRun(state, ThreadMilliseconds, std::forward<TWork>(work));
}

// The fastest run in wall-clock milliseconds.
template <class TWork> double FastestWallMilliseconds(benchmark::State& state, TWork&& work) {
    return FastestRun(state, WallMilliseconds, std::forward<TWork>(work));
}

} // namespace jigsaws::bench

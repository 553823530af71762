#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "drawing/BezierFlattening.h"
#include "drawing/Bitmap32Ex.h"
#include "platform/Polygons.h"

using namespace jigsaws;

namespace {

// One side of a piece with a tab, as (along, outward) in pixels of a 100
// pixel side: the start, then five cubic segments.
constexpr std::array<std::array<float, 2>, 16> TabSide{{{0, 0},
                                                        {15, 0}, {32, 4}, {38, 2},
                                                        {44, 0}, {32, 18}, {42, 22},
                                                        {48, 25}, {52, 25}, {58, 22},
                                                        {68, 18}, {56, 0}, {62, 2},
                                                        {68, 4}, {85, 0}, {100, 0}}};

// A piece outline round the 100 x 100 cell at (25, 25) with a tab on every
// side: 61 points, as the cutting draws them on a 150 x 150 image.
TArrayOfFixedPoint PieceOutline() {
    TArrayOfFixedPoint path;
    const auto add = [&](float x, float y) { path.push_back(FixedPoint({x, y})); };
    add(25, 25);
    for (int side = 0; side < 4; ++side) {
        for (std::size_t i = 1; i < TabSide.size(); ++i) {
            const float t = TabSide[i][0];
            const float n = TabSide[i][1];
            switch (side) {
            case 0: add(25 + t, 25 - n); break;   // top, outward is up
            case 1: add(125 + n, 25 + t); break;  // right
            case 2: add(125 - t, 125 + n); break; // bottom
            default: add(25 - n, 125 - t); break; // left
            }
        }
    }
    return path;
}

void BM_DrawBezierPath(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const TArrayOfFixedPoint outline = PieceOutline();
    TBitmap32Ex bmp(150, 150);
    bmp.Clear(clBlack32);
    for (auto _ : state) {
        bmp.DrawBezierPath(outline, clWhite32, style, false, TPolyFillMode::pfAlternate);
        benchmark::DoNotOptimize(bmp.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBezierPath)->ArgName("style")->Arg(4)->Arg(0)->Arg(3);

// The parts of Style 4: flattening alone, and the fill of the flattened
// polyline alone.
void BM_FlattenPieceOutline(benchmark::State& state) {
    const TArrayOfFixedPoint outline = PieceOutline();
    std::vector<TFixedPoint> buffer;
    for (auto _ : state)
        benchmark::DoNotOptimize(FlattenBezierPath(outline, 150, 150, buffer).size());
}
BENCHMARK(BM_FlattenPieceOutline);

void BM_FillPiecePolygon(benchmark::State& state) {
    std::vector<TFixedPoint> buffer;
    const std::span<const TFixedPoint> flat = FlattenBezierPath(PieceOutline(), 150, 150, buffer);
    const TArrayOfFixedPoint polygon(flat.begin(), flat.end());
    state.counters["vertices"] = static_cast<double>(polygon.size());
    TBitmap32 bmp(150, 150);
    bmp.Clear(clBlack32);
    for (auto _ : state) {
        FillPolygon(bmp, polygon, clWhite32, TPolyFillMode::pfAlternate);
        benchmark::DoNotOptimize(bmp.Bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillPiecePolygon);

} // namespace

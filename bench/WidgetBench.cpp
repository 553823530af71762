#include "WidgetBench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdint>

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

} // namespace jigsaws::bench

// The board is a widget: its benchmarks run under an application object on
// the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "PhotoPicture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace jigsaws::testing {

namespace {

// Only the engine's output is the same everywhere, not the standard
// distributions, and only basic arithmetic and square roots round alike on
// every platform: the picture is built from those alone, so that images cut
// from it can be compared pixel for pixel on any machine.
float Unit(std::mt19937& random) { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }

// A smooth wave of period 1 between -1 and 1, standing in for a sine.
float Wave(float t) {
    t -= std::floor(t);
    const float tri = 1.0f - 4.0f * std::fabs(t - 0.5f); // -1 .. 1
    return tri * (1.5f - 0.5f * tri * tri);
}

// Smooth noise on a lattice of random values, summed over octaves that halve
// in size and weight (fractal Brownian motion), in 0..1.
class TFractalNoise {
public:
    explicit TFractalNoise(std::mt19937& random) : FValues(Size * Size) {
        for (float& v : FValues)
            v = Unit(random);
    }

    float operator()(float x, float y, int octaves) const {
        float sum = 0;
        float weight = 0.5f;
        float total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += weight * Lattice(x, y);
            total += weight;
            x = x * 2.0f + 17.3f;
            y = y * 2.0f + 5.9f;
            weight *= 0.5f;
        }
        return sum / total;
    }

private:
    static constexpr int Size = 256;

    float At(int x, int y) const {
        return FValues[static_cast<std::size_t>((y & (Size - 1)) * Size + (x & (Size - 1)))];
    }

    float Lattice(float x, float y) const {
        const float fx = std::floor(x);
        const float fy = std::floor(y);
        const auto ix = static_cast<int>(fx);
        const auto iy = static_cast<int>(fy);
        const float tx = Smooth(x - fx);
        const float ty = Smooth(y - fy);
        const float top = At(ix, iy) + (At(ix + 1, iy) - At(ix, iy)) * tx;
        const float bottom = At(ix, iy + 1) + (At(ix + 1, iy + 1) - At(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }

    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

    std::vector<float> FValues;
};

struct TRgb {
    float R, G, B;
};

TRgb Mix(const TRgb& a, const TRgb& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

} // namespace

TBitmap32 PhotoLikePicture(int width, int height, std::uint32_t seed) {
    std::mt19937 random(seed);
    const TFractalNoise noise(random);
    const float sunX = 0.15f + 0.7f * Unit(random);
    const float sunY = 0.08f + 0.15f * Unit(random);
    const float phase = Unit(random);

    const TRgb skyTop{40, 90, 190};
    const TRgb skyLow{190, 215, 240};
    const TRgb meadow{70, 140, 50};
    const TRgb soil{150, 110, 60};
    const TRgb forest{20, 70, 35};
    const TRgb sun{255, 240, 180};

    TBitmap32 picture(width, height);
    const float scale = 8.0f / static_cast<float>(std::max(1, width));
    for (int py = 0; py < height; ++py) {
        TColor32* row = picture.ScanLine(py);
        const float v = static_cast<float>(py) / static_cast<float>(std::max(1, height));
        for (int px = 0; px < width; ++px) {
            const float u = static_cast<float>(px) / static_cast<float>(std::max(1, width));
            const float nx = static_cast<float>(px) * scale;
            const float ny = static_cast<float>(py) * scale;
            // Two ridges of hills across the picture, the far one higher.
            const float far = 0.42f + 0.06f * Wave(u * 1.1f + phase) +
                              0.08f * (noise(nx * 0.5f, 3.0f, 4) - 0.5f);
            const float near = 0.6f + 0.07f * Wave(u * 0.65f - phase) +
                               0.1f * (noise(nx * 0.7f, 9.0f, 5) - 0.5f);
            TRgb c;
            if (v < far) {
                // Sky with clouds and a soft sun.
                c = Mix(skyTop, skyLow, v / far);
                const float cloud = noise(nx * 0.6f, ny * 1.5f, 6);
                c = Mix(c, TRgb{250, 250, 252}, (cloud - 0.55f) * 3.0f);
                const float d = std::sqrt((u - sunX) * (u - sunX) + (v - sunY) * (v - sunY) * 0.49f);
                c = Mix(c, sun, 1.0f - d * 12.0f);
            } else if (v < near) {
                // Wooded far hills, darker towards their foot.
                const float leaves = noise(nx * 4.0f, ny * 4.0f, 5);
                c = Mix(forest, meadow, leaves * 0.8f + (near - v) * 2.0f);
                c = Mix(c, skyLow, 0.25f - (v - far) * 1.5f);
            } else {
                // Fields in stripes, with grass and soil texture.
                const float stripe = Wave(u * 4.8f + v * 1.9f + 0.5f * noise(nx, ny, 3));
                const float grass = noise(nx * 6.0f, ny * 6.0f, 5);
                c = Mix(meadow, soil, 0.5f + 0.5f * stripe * (grass + 0.2f));
                c = Mix(c, TRgb{230, 200, 60}, (noise(nx * 2.0f, ny * 2.0f, 3) - 0.6f) * 2.5f);
            }
            // Fine grain, as a camera sensor leaves it.
            const float grain = (noise(static_cast<float>(px) * 0.9f, static_cast<float>(py) * 0.9f, 1) - 0.5f) * 18.0f;
            row[px] = Color32(Channel(c.R + grain), Channel(c.G + grain), Channel(c.B + grain));
        }
    }
    return picture;
}

} // namespace jigsaws::testing

#include "SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace jigsaws::resgen {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// A small generator of its own (xorshift), so the sounds come out the same
// with every standard library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : FState(seed) {}
    // Uniform on [0, 1).
    double Next01() {
        FState ^= FState << 13;
        FState ^= FState >> 17;
        FState ^= FState << 5;
        return FState / 4294967296.0;
    }
    double Uniform(double low, double high) { return low + (high - low) * Next01(); }
    double Sample() { return Uniform(-1.0, 1.0); }

private:
    std::uint32_t FState;
};

// Band-pass biquad (peak gain 1), retunable per sample for sweeps.
class BandPass {
public:
    void Tune(double sampleRate, double centre, double q) {
        const double w0 = TwoPi * centre / sampleRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        FB0 = alpha / a0;
        FB2 = -alpha / a0;
        FA1 = -2.0 * std::cos(w0) / a0;
        FA2 = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = FB0 * x + FB2 * FX2 - FA1 * FY1 - FA2 * FY2;
        FX2 = FX1;
        FX1 = x;
        FY2 = FY1;
        FY1 = y;
        return y;
    }

private:
    double FB0 = 0, FB2 = 0, FA1 = 0, FA2 = 0;
    double FX1 = 0, FX2 = 0, FY1 = 0, FY2 = 0;
};

double Attack(double t, double time) { return 1.0 - std::exp(-t / time); }

// Scales the loudest sample to the given peak, leaving headroom so that the
// 8-bit samples never clip.
void Normalise(std::vector<double>& signal, double peak) {
    double largest = 0.0;
    for (double v : signal)
        largest = std::max(largest, std::abs(v));
    if (largest > 0.0)
        for (double& v : signal)
            v *= peak / largest;
}

// A short fade at the very end, so a sound cut at its length does not click.
void FadeOut(std::vector<double>& signal, double sampleRate, double seconds) {
    const auto n = std::min(signal.size(), static_cast<std::size_t>(sampleRate * seconds));
    for (std::size_t i = 0; i < n; ++i)
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
}

// A round "bloop": a sine gliding from one pitch to another with a quick
// attack and an exponential decay, and a touch of its octave for warmth.
std::vector<double> Pop(double rate, std::size_t length, double from, double to, double decay) {
    std::vector<double> s(length);
    const double duration = static_cast<double>(length) / rate;
    double phase = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = from * std::pow(to / from, t / duration);
        phase += TwoPi * f / rate;
        const double env = Attack(t, 0.0015) * std::exp(-t / decay);
        s[i] = env * (std::sin(phase) + 0.15 * std::sin(2.0 * phase));
    }
    Normalise(s, 0.7);
    FadeOut(s, rate, 0.004);
    return s;
}

std::vector<double> PopOpen(double rate, std::size_t length) {
    return Pop(rate, length, 380.0, 1000.0, 0.016);
}

std::vector<double> PopClose(double rate, std::size_t length) {
    return Pop(rate, length, 900.0, 280.0, 0.03);
}

// Pieces meeting: a quick swish of noise falling in pitch, ending in a soft
// wooden knock as they lock together.
std::vector<double> Slash(double rate, std::size_t length) {
    std::vector<double> s(length);
    Noise noise(0x5EED5u);
    BandPass band;
    constexpr double KnockAt = 0.045;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        band.Tune(rate, 2600.0 * std::pow(700.0 / 2600.0, std::min(t / 0.08, 1.0)), 1.5);
        const double swish = band.Process(noise.Sample()) * Attack(t, 0.006) * std::exp(-t / 0.022);
        double knock = 0.0;
        if (t >= KnockAt) {
            const double k = t - KnockAt;
            knock = 0.45 * std::sin(TwoPi * 220.0 * k) * Attack(k, 0.001) * std::exp(-k / 0.012);
        }
        s[i] = 2.2 * swish + knock;
    }
    Normalise(s, 0.7);
    FadeOut(s, rate, 0.005);
    return s;
}

// A small audience: each clapper claps at a steady pace of its own with a
// little jitter, each clap a short burst of band-passed noise; the whole
// swells in and dies away.
std::vector<double> Applause(double rate, std::size_t length) {
    std::vector<double> s(length, 0.0);
    const double duration = static_cast<double>(length) / rate;
    Noise random(0xC1A9u);
    constexpr int Clappers = 30;
    const auto clapLength = static_cast<std::size_t>(0.04 * rate);
    for (int c = 0; c < Clappers; ++c) {
        const double period = random.Uniform(0.14, 0.24);
        const double loudness = random.Uniform(0.35, 1.0);
        const double centre = random.Uniform(700.0, 2000.0);
        const double stop = random.Uniform(2.0, duration - 0.1);
        for (double at = random.Uniform(0.0, 0.35); at < stop;
             at += period + random.Uniform(-0.02, 0.02)) {
            BandPass band;
            band.Tune(rate, centre * random.Uniform(0.9, 1.1), 0.9);
            const auto first = static_cast<std::size_t>(at * rate);
            for (std::size_t j = 0; j < clapLength && first + j < length; ++j) {
                const double t = static_cast<double>(j) / rate;
                const double env = std::min(t / 0.0006, 1.0) * std::exp(-t / 0.007);
                s[first + j] += loudness * env * band.Process(random.Sample());
            }
        }
    }
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double in = std::sin(std::numbers::pi / 2 * std::min(t / 0.12, 1.0));
        const double out = t < 2.2 ? 1.0
                                   : std::cos(std::numbers::pi / 2 *
                                              std::min((t - 2.2) / (duration - 2.2), 1.0));
        s[i] *= in * in * out;
    }
    // Gentle compression: coinciding claps would otherwise set the level and
    // leave the rest of the applause thin.
    Normalise(s, 1.0);
    for (double& v : s)
        v = std::tanh(2.0 * v);
    Normalise(s, 0.75);
    return s;
}

// A little rattle of wooden clicks, as of pieces being shuffled into rows.
std::vector<double> Sort(double rate, std::size_t length) {
    std::vector<double> s(length, 0.0);
    const double duration = static_cast<double>(length) / rate;
    Noise random(0x50F7u);
    int index = 0;
    for (double at = 0.004; at < duration - 0.015; at += random.Uniform(0.014, 0.024), ++index) {
        const double pitch = random.Uniform(1800.0, 3200.0);
        const double loudness = random.Uniform(0.55, 1.0) * (1.0 - 0.035 * index);
        const auto first = static_cast<std::size_t>(at * rate);
        for (std::size_t j = 0; first + j < length; ++j) {
            const double t = static_cast<double>(j) / rate;
            if (t > 0.03)
                break;
            const double body = std::sin(TwoPi * pitch * t) * std::exp(-t / 0.0025) +
                                0.6 * std::sin(TwoPi * pitch / 2.3 * t) * std::exp(-t / 0.004);
            const double tick = t < 0.001 ? 0.5 * random.Sample() : 0.0;
            s[first + j] += loudness * Attack(t, 0.0002) * (body + tick);
        }
    }
    Normalise(s, 0.7);
    FadeOut(s, rate, 0.005);
    return s;
}

constexpr std::array<SoundRecipe, 5> Recipes = {{
    {"POPOPEN", 8000, 414, PopOpen},
    {"POPCLOSE", 8000, 804, PopClose},
    {"APPLAUSE", 8000, 25981, Applause},
    {"SLASH", 8000, 793, Slash},
    {"SORT", 22050, 4150, Sort},
}};

} // namespace

std::span<const SoundRecipe> SoundRecipes() { return Recipes; }

} // namespace jigsaws::resgen

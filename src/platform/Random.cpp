#include "platform/Random.h"

#include <chrono>
#include <random>

namespace jigsaws {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{5489u};
    return generator;
}

} // namespace

void RandomSeed(std::uint32_t seed) { Generator().seed(seed); }

void RandomSeedFromClock() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    RandomSeed(static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32));
}

int Random(int n) {
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> pick(0, n - 1);
    return pick(Generator());
}

} // namespace jigsaws

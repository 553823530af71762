#pragma once

#include <cstdint>
#include <random>

namespace jigsaws {

// A pseudo-random generator owned by whoever deals: the puzzle holds one, the
// board seeds it from the clock once, tests seed theirs explicitly so that a
// deal can be replayed from its seed. Two generators never disturb each other.
class TRandom {
public:
    explicit TRandom(std::uint32_t seed = DefaultSeed) : FGenerator(seed) {}

    void Seed(std::uint32_t seed) { FGenerator.seed(seed); }

    // A uniform integer from 0 to n - 1; 0 when n is 0 or negative.
    int Random(int n);

    static constexpr std::uint32_t DefaultSeed = 5489u;

private:
    std::mt19937 FGenerator;
};

// A seed that differs from run to run, taken from the clock.
std::uint32_t ClockSeed();

} // namespace jigsaws

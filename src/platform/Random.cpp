/*
 * Draws uniform integers from a TRandom's own Mersenne Twister, and folds the steady clock's tick
 * count into a 32-bit seed by XOR of its halves.
 */
#include "platform/Random.h"

#include <chrono>

namespace jigsaws {

int TRandom::Random(int n) {
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> pick(0, n - 1);
    return pick(FGenerator);
}

std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

} // namespace jigsaws

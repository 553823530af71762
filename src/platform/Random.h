#pragma once

#include <cstdint>

namespace jigsaws {

// The one pseudo-random generator of the program. The board seeds it from the
// clock when it is created; tests seed it explicitly so that a deal can be
// replayed from its seed.
void RandomSeed(std::uint32_t seed);
void RandomSeedFromClock();

// A uniform integer from 0 to n - 1; 0 when n is 0 or negative.
int Random(int n);

} // namespace jigsaws

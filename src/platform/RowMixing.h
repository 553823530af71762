#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Color32.h"

namespace jigsaws {

// Mixes two rows of samples down into pixels by a vertical weight in 1/256:
// each sample holds a pixel's four channels in 16-bit lanes, blue lowest,
// each at most 255 x 256 (a row already mixed across by weights in 1/256);
// a channel comes out as (upper x (256 - weight) + lower x weight + 32768)
// >> 16, its low byte kept.
using TRowMixer = void (*)(TColor32* out, const std::uint64_t* upper, const std::uint64_t* lower,
                           std::size_t count, std::uint32_t weight);

// One pixel at a time: the reference every faster way must match exactly.
void MixRowsDownPlain(TColor32* out, const std::uint64_t* upper, const std::uint64_t* lower,
                      std::size_t count, std::uint32_t weight);

// The fastest way this processor has.
void MixRowsDown(TColor32* out, const std::uint64_t* upper, const std::uint64_t* lower,
                 std::size_t count, std::uint32_t weight);

struct TNamedRowMixer {
    const char* Name;
    TRowMixer Mix;
};

// Every way this processor can run, the plain one first, for the tests.
std::span<const TNamedRowMixer> RowMixers();

} // namespace jigsaws

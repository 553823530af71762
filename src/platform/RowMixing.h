#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Color32.h"
#include "platform/SimdDispatch.h"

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

using TNamedRowMixer = TSimdVariant<TRowMixer>;

// Every way this processor can run, the plain one first, for the tests.
std::span<const TNamedRowMixer> RowMixers();

// Where one sample of a row mixed across comes from: two pixels of the row
// and the weight of the second in 1/256 (0 to 256).
struct TAcrossSample {
    std::int32_t First;
    std::int32_t Second;
    std::uint32_t Weight;
};

// Mixes a row of pixels across into samples as MixRowsDown takes them: each
// channel of out[i] is that of line[First] x (256 - Weight) plus that of
// line[Second] x Weight, for the i-th of the samples.
using TAcrossMixer = void (*)(std::uint64_t* out, const TColor32* line, const TAcrossSample* samples,
                              std::size_t count);

// One sample at a time: the reference every faster way must match exactly.
void MixRowAcrossPlain(std::uint64_t* out, const TColor32* line, const TAcrossSample* samples,
                       std::size_t count);

// The fastest way this processor has.
void MixRowAcross(std::uint64_t* out, const TColor32* line, const TAcrossSample* samples,
                  std::size_t count);

using TNamedAcrossMixer = TSimdVariant<TAcrossMixer>;

// Every way this processor can run, the plain one first, for the tests.
std::span<const TNamedAcrossMixer> AcrossMixers();

} // namespace jigsaws

#include "platform/RowMixing.h"

#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define JIGSAWS_X86_VECTORS 1
#endif

namespace jigsaws {

namespace {

#if defined(JIGSAWS_X86_VECTORS)

// The 32-bit products of eight 16-bit lanes by one 16-bit weight, low four
// lanes and high four lanes.
struct TWideProducts {
    __m128i Low;
    __m128i High;
};

__attribute__((target("sse2"))) inline TWideProducts MultiplyWide(__m128i lanes, __m128i weight) {
    const __m128i low = _mm_mullo_epi16(lanes, weight);
    const __m128i high = _mm_mulhi_epu16(lanes, weight);
    return {_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high)};
}

// Two pixels at a time; SSE2 is part of every x86-64 processor. The sums
// stay below 2^32 (255 x 256 x 256 + 32768), as in the plain way.
__attribute__((target("sse2"))) void MixRowsDownSse2(TColor32* out, const std::uint64_t* upper,
                                                     const std::uint64_t* lower, std::size_t count,
                                                     std::uint32_t weight) {
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i half = _mm_set1_epi32(0x8000);
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const TWideProducts pa = MultiplyWide(a, upperWeight);
        const TWideProducts pb = MultiplyWide(b, lowerWeight);
        const __m128i first = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(pa.Low, pb.Low), half), 16);
        const __m128i second = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(pa.High, pb.High), half), 16);
        // Every channel is at most 255 now, so the saturating packs only
        // narrow.
        const __m128i words = _mm_packs_epi32(first, second);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
    }
    if (i < count)
        MixRowsDownPlain(out + i, upper + i, lower + i, count - i, weight);
}

std::vector<TNamedRowMixer> SupportedMixers() {
    return {{"plain", MixRowsDownPlain}, {"sse2", MixRowsDownSse2}};
}

#else

std::vector<TNamedRowMixer> SupportedMixers() { return {{"plain", MixRowsDownPlain}}; }

#endif

const std::vector<TNamedRowMixer>& Mixers() {
    static const std::vector<TNamedRowMixer> mixers = SupportedMixers();
    return mixers;
}

} // namespace

void MixRowsDownPlain(TColor32* out, const std::uint64_t* upper, const std::uint64_t* lower,
                      std::size_t count, std::uint32_t weight) {
    // Two channels per 64-bit word, in 32-bit lanes.
    constexpr std::uint64_t even = 0x0000FFFF0000FFFFull;
    constexpr std::uint64_t half = 0x0000800000008000ull;
    const std::uint64_t wb = weight;
    const std::uint64_t wa = 256 - wb;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t a = upper[i];
        const std::uint64_t b = lower[i];
        const std::uint64_t lo = (a & even) * wa + (b & even) * wb + half;
        const std::uint64_t hi = ((a >> 16) & even) * wa + ((b >> 16) & even) * wb + half;
        out[i] = static_cast<TColor32>(((lo >> 16) & 0xFF) | (((hi >> 16) & 0xFF) << 8) |
                                       (((lo >> 48) & 0xFF) << 16) | (((hi >> 48) & 0xFF) << 24));
    }
}

void MixRowsDown(TColor32* out, const std::uint64_t* upper, const std::uint64_t* lower,
                 std::size_t count, std::uint32_t weight) {
    static const TRowMixer best = Mixers().back().Mix;
    best(out, upper, lower, count, weight);
}

std::span<const TNamedRowMixer> RowMixers() { return Mixers(); }

} // namespace jigsaws

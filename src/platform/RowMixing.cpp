/*
 * Blends pixels for bilinear scaling in two passes. MixRowAcross weighs two pixels of a row per
 * sample into 16-bit channel lanes, and MixRowsDown weighs two such mixed rows and rounds each
 * channel back to a byte. Each pass has a plain reference and, on x86 builds, vector ways. A
 * TSimdKernel keeps the ways the processor runs, and each entry point fixes its Best() at its
 * first call. A vector way handles whole groups of pixels and passes the leftover tail to the next
 * narrower way.
 */
#include "platform/RowMixing.h"

#if defined(JIGSAWS_X86_VECTORS)
#include <immintrin.h>
#endif

namespace jigsaws {

namespace {

#if defined(JIGSAWS_X86_VECTORS)

// The 32-bit products of eight 16-bit lanes by one 16-bit weight, low four
// lanes and high four lanes.
struct TWideProducts {
    // The four 32-bit products of lanes 0 to 3.
    __m128i Low;
    __m128i High;
};

// mullo keeps each product's low 16 bits and the unsigned mulhi its high 16, and interleaving them
// gives whole 32-bit products. For example, 65280 x 256 has low 0x0000 and high 0x00FF, together
// 0x00FF0000. The unsigned high half matters because lanes reach 65280.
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
    // Weights run from 0 to 256, so 256 - weight fits a 16-bit lane too.
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(weight));
    // Half of 65536 in each 32-bit lane, so the shift by 16 rounds to nearest.
    const __m128i half = _mm_set1_epi32(0x8000);
    std::size_t i = 0;
    // Two 64-bit samples are eight lanes: the four channels of two pixels, blue lowest.
    for (; i + 2 <= count; i += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const TWideProducts pa = MultiplyWide(a, upperWeight);
        const TWideProducts pb = MultiplyWide(b, lowerWeight);
        // first holds pixel i's channels and second pixel i + 1's, each now 0 to 255 in a 32-bit
        // lane.
        const __m128i first = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(pa.Low, pb.Low), half), 16);
        const __m128i second = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(pa.High, pb.High), half), 16);
        // Every channel is at most 255 now, so the saturating packs only
        // narrow.
        const __m128i words = _mm_packs_epi32(first, second);
        // Packing the words with themselves leaves both pixels' eight bytes lowest, which storel
        // writes as out[i] and out[i + 1].
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
    }
    if (i < count)
        MixRowsDownPlain(out + i, upper + i, lower + i, count - i, weight);
}

// The same products on sixteen lanes, within each 128-bit half.
struct TWideProductsAvx2 {
    __m256i Low;
    __m256i High;
};

__attribute__((target("avx2"))) inline TWideProductsAvx2 MultiplyWideAvx2(__m256i lanes,
                                                                          __m256i weight) {
    const __m256i low = _mm256_mullo_epi16(lanes, weight);
    const __m256i high = _mm256_mulhi_epu16(lanes, weight);
    return {_mm256_unpacklo_epi16(low, high), _mm256_unpackhi_epi16(low, high)};
}

// Four pixels at a time, where the processor has AVX2: the SSE2 way on both
// halves of the registers at once.
__attribute__((target("avx2"))) void MixRowsDownAvx2(TColor32* out, const std::uint64_t* upper,
                                                     const std::uint64_t* lower, std::size_t count,
                                                     std::uint32_t weight) {
    const __m256i upperWeight = _mm256_set1_epi16(static_cast<short>(256 - weight));
    const __m256i lowerWeight = _mm256_set1_epi16(static_cast<short>(weight));
    const __m256i half = _mm256_set1_epi32(0x8000);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + i));
        // Unpacking works within each 128-bit half, so Low holds pixels i and i + 2 and High holds
        // pixels i + 1 and i + 3.
        const TWideProductsAvx2 pa = MultiplyWideAvx2(a, upperWeight);
        const TWideProductsAvx2 pb = MultiplyWideAvx2(b, lowerWeight);
        const __m256i first =
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(pa.Low, pb.Low), half), 16);
        const __m256i second =
            _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(pa.High, pb.High), half), 16);
        // Each half now holds its two pixels' bytes in its low eight bytes.
        const __m256i words = _mm256_packs_epi32(first, second);
        const __m256i bytes = _mm256_packus_epi16(words, words);
        // Selector 0x08 moves 64-bit elements 0 and 2 (the bytes of pixels i, i + 1 and i + 2, i +
        // 3) into the low 128 bits, in order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm256_castsi256_si128(_mm256_permute4x64_epi64(bytes, 0x08)));
    }
    // Up to three pixels are left; SSE2 mixes two of them and hands on any last one.
    if (i < count)
        MixRowsDownSse2(out + i, upper + i, lower + i, count - i, weight);
}

// Two samples at a time: both pixels of each spread to 16-bit lanes, where
// the weighted sum, at most 255 x 256, fits.
__attribute__((target("sse2"))) void MixRowAcrossSse2(std::uint64_t* out, const TColor32* line,
                                                      const TAcrossSample* samples,
                                                      std::size_t count) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const TAcrossSample& p = samples[i];
        const TAcrossSample& q = samples[i + 1];
        // Unpacking against zero widens the bytes to 16-bit lanes, p's channels in lanes 0 to 3
        // and q's in lanes 4 to 7.
        const __m128i first = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(line[q.First]), static_cast<int>(line[p.First])), zero);
        const __m128i second = _mm_unpacklo_epi8(
            _mm_set_epi32(0, 0, static_cast<int>(line[q.Second]), static_cast<int>(line[p.Second])), zero);
        const auto pw = static_cast<short>(p.Weight);
        const auto qw = static_cast<short>(q.Weight);
        // _mm_set_epi16 lists lanes from the highest, so p's weight lands on lanes 0 to 3.
        const __m128i weight = _mm_set_epi16(qw, qw, qw, qw, pw, pw, pw, pw);
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), weight);
        // Each product is at most 255 x 256 and the two weights sum to 256, so a lane's sum stays
        // within 65280 and the 16-bit adds never wrap.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_add_epi16(_mm_mullo_epi16(first, rest), _mm_mullo_epi16(second, weight)));
    }
    if (i < count)
        MixRowAcrossPlain(out + i, line, samples + i, count - i);
}

#endif

// Listed from plain to widest, so Best(), the last one kept, is the widest this processor runs.
const TSimdKernel<TRowMixer>& Mixers() {
    static const TSimdKernel<TRowMixer> mixers{
        {"plain", TInstructionSet::Plain, MixRowsDownPlain},
#if defined(JIGSAWS_X86_VECTORS)
        {"sse2", TInstructionSet::Sse2, MixRowsDownSse2},
        {"avx2", TInstructionSet::Avx2, MixRowsDownAvx2},
#endif
    };
    return mixers;
}

// With no AVX2 way here, x86 gets at most SSE2.
const TSimdKernel<TAcrossMixer>& AcrossMixersList() {
    static const TSimdKernel<TAcrossMixer> mixers{
        {"plain", TInstructionSet::Plain, MixRowAcrossPlain},
#if defined(JIGSAWS_X86_VECTORS)
        {"sse2", TInstructionSet::Sse2, MixRowAcrossSse2},
#endif
    };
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
        // The mask puts channels 0 and 2 (in hi, 1 and 3) in separate 32-bit lanes. A lane's sum
        // is at most 65280 x 256 + 32768, so nothing carries across. For example, a blue of 65280
        // above 0 with weight 64 gives 65280 x 192 + 32768 = 12566528, and >> 16 gives 191.
        const std::uint64_t lo = (a & even) * wa + (b & even) * wb + half;
        const std::uint64_t hi = ((a >> 16) & even) * wa + ((b >> 16) & even) * wb + half;
        // Bits 16 and 48 of lo and hi hold channels 0, 2 and 1, 3, put back as bytes with blue
        // lowest.
        out[i] = static_cast<TColor32>(((lo >> 16) & 0xFF) | (((hi >> 16) & 0xFF) << 8) |
                                       (((lo >> 48) & 0xFF) << 16) | (((hi >> 48) & 0xFF) << 24));
    }
}

void MixRowsDown(TColor32* out, const std::uint64_t* upper, const std::uint64_t* lower,
                 std::size_t count, std::uint32_t weight) {
    // As a function-local static, the way is chosen once, at the first call.
    static const TRowMixer best = Mixers().Best();
    best(out, upper, lower, count, weight);
}

std::span<const TNamedRowMixer> RowMixers() { return Mixers().Variants(); }

void MixRowAcrossPlain(std::uint64_t* out, const TColor32* line, const TAcrossSample* samples,
                       std::size_t count) {
    // The four channels in 16-bit lanes, blue lowest.
    const auto lanes = [](TColor32 c) {
        return (static_cast<std::uint64_t>(c & 0xFF)) |
               (static_cast<std::uint64_t>((c >> 8) & 0xFF) << 16) |
               (static_cast<std::uint64_t>((c >> 16) & 0xFF) << 32) |
               (static_cast<std::uint64_t>(c >> 24) << 48);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const TAcrossSample& s = samples[i];
        // Multiplying the packed word by a scalar weighs all four lanes at once, since each lane's
        // product is at most 255 x 256 and none spills into the next.
        out[i] = lanes(line[s.First]) * (256 - s.Weight) + lanes(line[s.Second]) * s.Weight;
    }
}

void MixRowAcross(std::uint64_t* out, const TColor32* line, const TAcrossSample* samples,
                  std::size_t count) {
    static const TAcrossMixer best = AcrossMixersList().Best();
    best(out, line, samples, count);
}

std::span<const TNamedAcrossMixer> AcrossMixers() { return AcrossMixersList().Variants(); }

} // namespace jigsaws

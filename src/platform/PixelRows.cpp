#include "platform/PixelRows.h"

#if defined(JIGSAWS_X86_VECTORS)
#include <immintrin.h>
#endif

namespace jigsaws {

namespace {

inline void OverByAlpha(TColor32& dst, TColor32 src) {
    const std::uint32_t a = src >> 24;
    if (a - 1 < 254)
        dst = BlendColor(src, dst, a);
    else if (a != 0)
        dst = src;
}

#if defined(JIGSAWS_X86_VECTORS)

// BlendColor on eight channels in 16-bit lanes (two pixels), each pixel by
// its own alpha: the alpha lane of the source counts as 255, and t / 255 is
// (t + 1 + (t >> 8)) >> 8 for every t up to 255 x 255. An alpha of 255 gives
// the source and 0 the destination, so a block can be blended whole.
__attribute__((target("sse2"))) inline __m128i BlendLanesSse2(__m128i f, __m128i b) {
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, 0xFF), 0xFF);
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(0xFF), a);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(f, alphaLanes), a), _mm_mullo_epi16(b, na));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)), 8);
}

// Four pixels over four by their alphas.
__attribute__((target("sse2"))) inline __m128i BlendPixelsSse2(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(BlendLanesSse2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            BlendLanesSse2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

// Four pixels at a time; SSE2 is part of every x86-64 processor.
__attribute__((target("sse2"))) void DrawRowSse2(TColor32* dst, const TColor32* src,
                                                 std::size_t count) {
    std::size_t i = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, opaque);
        const __m128i fullMask = _mm_cmpeq_epi32(alpha, opaque);
        const int full = _mm_movemask_epi8(fullMask);
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
        if (clear == 0xFFFF)
            continue;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        if (full == 0xFFFF) {
            _mm_storeu_si128(d, s);
            continue;
        }
        if ((full | clear) == 0xFFFF) {
            // Only opaque and clear pixels: the opaque ones replace.
            const __m128i t = _mm_loadu_si128(d);
            _mm_storeu_si128(d, _mm_or_si128(_mm_and_si128(fullMask, s), _mm_andnot_si128(fullMask, t)));
            continue;
        }
        _mm_storeu_si128(d, BlendPixelsSse2(s, _mm_loadu_si128(d)));
    }
    for (; i < count; ++i)
        OverByAlpha(dst[i], src[i]);
}

// The same as BlendLanesSse2 on sixteen lanes (four pixels).
__attribute__((target("avx2"))) inline __m256i BlendLanesAvx2(__m256i f, __m256i b) {
    const __m256i alphaLanes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(f, 0xFF), 0xFF);
    const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(0xFF), a);
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(f, alphaLanes), a),
                                       _mm256_mullo_epi16(b, na));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_set1_epi16(1)), _mm256_srli_epi16(t, 8)), 8);
}

// Eight pixels over eight by their alphas.
__attribute__((target("avx2"))) inline __m256i BlendPixelsAvx2(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(
        BlendLanesAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
        BlendLanesAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
}

// Eight at a time, where the processor has AVX2.
__attribute__((target("avx2"))) void DrawRowAvx2(TColor32* dst, const TColor32* src,
                                                 std::size_t count) {
    std::size_t i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_and_si256(s, opaque);
        const __m256i full = _mm256_cmpeq_epi32(alpha, opaque);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const int fullBits = _mm256_movemask_ps(_mm256_castsi256_ps(full));
        const int clearBits = _mm256_movemask_ps(_mm256_castsi256_ps(clear));
        if (clearBits == 0xFF)
            continue;
        if (fullBits == 0xFF) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        if ((fullBits | clearBits) == 0xFF) {
            // Only opaque and clear pixels: the opaque ones are stored.
            _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), full, s);
            continue;
        }
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(d, BlendPixelsAvx2(s, _mm256_loadu_si256(d)));
    }
    if (i == count)
        return;
    // The last one to seven pixels in one masked step: a piece seen from
    // afar is rows of a dozen pixels or so, half of them in this tail. The
    // lanes past the row are neither read nor written.
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(count - i)), lanes);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), tail);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), tail);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), tail, BlendPixelsAvx2(s, d));
}

#endif

const TSimdKernel<TRowDrawer>& Drawers() {
    static const TSimdKernel<TRowDrawer> drawers{
        {"plain", TInstructionSet::Plain, DrawRowOverByAlphaPlain},
#if defined(JIGSAWS_X86_VECTORS)
        {"sse2", TInstructionSet::Sse2, DrawRowSse2},
        {"avx2", TInstructionSet::Avx2, DrawRowAvx2},
#endif
    };
    return drawers;
}

} // namespace

void DrawRowOverByAlphaPlain(TColor32* dst, const TColor32* src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        OverByAlpha(dst[i], src[i]);
}

void DrawRowOverByAlpha(TColor32* dst, const TColor32* src, std::size_t count) {
    static const TRowDrawer best = Drawers().Best();
    best(dst, src, count);
}

std::span<const TNamedRowDrawer> RowDrawers() { return Drawers().Variants(); }

} // namespace jigsaws

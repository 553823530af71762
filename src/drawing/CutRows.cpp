/*
 * Builds layer rows by either a plain per-pixel loop or an SSE2 loop, both listed in one kernel
 * table. MakeLayerRow picks the best one on its first call. LayerPixel is the single per-pixel
 * rule. The SSE2 loop uses it for every block of four holding a partly transparent pixel, and for
 * the last count % 4 pixels, so both paths give the same output.
 */
#include "drawing/CutRows.h"

#if defined(JIGSAWS_X86_VECTORS)
#include <immintrin.h>
#endif

namespace jigsaws {

namespace {

inline TColor32 LayerPixel(TColor32 cut, std::uint8_t mask) {
    const std::uint32_t a = AlphaComponent(cut);
    // Alpha 255 keeps the colour and 0 gives white without blending; anything else, such as 128,
    // is blended toward white by BlendColor with weight a.
    const TColor32 onWhite = a == 255 ? cut : a == 0 ? clWhite32 : BlendColor(cut, clWhite32, a);
    return WithAlpha(onWhite, mask);
}

#if defined(JIGSAWS_X86_VECTORS)

// Four pixels at a time; SSE2 is part of every x86-64 processor.
__attribute__((target("sse2"))) void MakeLayerRowSse2(TColor32* layer, const TColor32* cut,
                                                      const std::uint8_t* mask, std::size_t count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cut + i));
        const __m128i alpha = _mm_and_si128(p, alphaBits);
        const __m128i full = _mm_cmpeq_epi32(alpha, alphaBits);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        // The movemask has one bit per byte, so it is 0xFFFF only when all four lanes are fully
        // opaque or fully clear.
        if (_mm_movemask_epi8(_mm_or_si128(full, clear)) != 0xFFFF) {
            for (std::size_t k = i; k < i + 4; ++k)
                layer[k] = LayerPixel(cut[k], mask[k]);
            continue;
        }
        // Four mask bytes into the top byte of each lane.
        std::int32_t m4;
        __builtin_memcpy(&m4, mask + i, sizeof m4);
        // Unpacking with zero below puts each mask byte in the top byte of its 32-bit lane, so a
        // mask of 255 becomes 0xFF000000.
        const __m128i m8 = _mm_unpacklo_epi8(zero, _mm_cvtsi32_si128(m4));
        const __m128i m = _mm_unpacklo_epi16(zero, m8);
        // Opaque pixels keep their colour, clear ones turn white.
        const __m128i colour = _mm_or_si128(_mm_and_si128(full, p), clear);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(layer + i),
                         _mm_or_si128(_mm_and_si128(colour, colourBits), m));
    }
    for (; i < count; ++i)
        layer[i] = LayerPixel(cut[i], mask[i]);
}

#endif

const TSimdKernel<TLayerRowMaker>& Makers() {
    static const TSimdKernel<TLayerRowMaker> makers{
        {"plain", TInstructionSet::Plain, MakeLayerRowPlain},
#if defined(JIGSAWS_X86_VECTORS)
        {"sse2", TInstructionSet::Sse2, MakeLayerRowSse2},
#endif
    };
    return makers;
}

} // namespace

void MakeLayerRowPlain(TColor32* layer, const TColor32* cut, const std::uint8_t* mask,
                       std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        layer[i] = LayerPixel(cut[i], mask[i]);
}

void MakeLayerRow(TColor32* layer, const TColor32* cut, const std::uint8_t* mask, std::size_t count) {
    // The choice is made once, on the first call, and reused afterwards.
    static const TLayerRowMaker best = Makers().Best();
    best(layer, cut, mask, count);
}

std::span<const TNamedLayerRowMaker> LayerRowMakers() { return Makers().Variants(); }

} // namespace jigsaws

#include "drawing/ColourKey.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/Rounding.h"

namespace jigsaws {

namespace {

// A channel / 255 in single precision, as RGBToHSL divides it.
constexpr std::array<float, 256> ChannelFractions = [] {
    std::array<float, 256> f{};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<float>(i) / 255.0f;
    return f;
}();

// The lightnesses of the opaque pixels summed exactly, in units of 2^-32,
// then Trunc(mean x 65535) in extended precision as the formula has it.
int ExactTruncatedMeanLightness(const TBitmap32& image) {
    std::uint64_t units = 0;
    std::uint64_t count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        const TColor32* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x)
            if (AlphaComponent(row[x]) == 255) {
                units += LightnessUnits(row[x]);
                ++count;
            }
    }
    if (count == 0)
        return 0;
    const long double mean = static_cast<long double>(units) / 4294967296.0L / static_cast<long double>(count);
    return Trunc(mean * 65535);
}

} // namespace

int TColourKeyCounter::HueThirdByFormula(TColor32 pixel) {
    const THsl hsl = RGBToHSL(pixel);
    auto third = static_cast<float>(Trunc(3.0L * hsl.H / 0.01L + 0.5L) * 0.01L);
    if (third == 3.0f)
        third = 0;
    return std::min(2, Trunc(third));
}

void TColourKeyCounter::AddOpaqueRow(const TColor32* row, std::size_t count) {
    const std::size_t done = AddOpaqueBlocks(row, count);
    AddOpaquePixels(row + done, count - done);
}

#if defined(__SSE2__)

namespace {

// The eight unsigned 16-bit lanes added up.
std::uint64_t Sum16(__m128i v) {
    alignas(16) std::uint16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    std::uint64_t sum = 0;
    for (const std::uint16_t lane : lanes)
        sum += lane;
    return sum;
}

} // namespace

// WholeHueThird on eight pixels at once, in 16-bit lanes, with masks in
// place of branches. Only the point between thirds on the side of the
// largest channel can be passed or not: with red largest it is the one at
// 5.99 (w = 6d - (b - g)), with green at 1.99 (w = 2d - (r - b)), with blue
// at 3.99 (w = 4d - (g - r)). So with x that difference, e = d - 100 x
// decides: red gives third 0 for e > 0 or grey and 2 otherwise, green 1 for
// e > 0 and 0 otherwise, blue 2 for e > 0 and 1 otherwise; e = 0 with d of
// 100 or 200 is a pixel right on the point, which the formula decides.
std::size_t TColourKeyCounter::AddOpaqueBlocks(const TColor32* row, std::size_t count) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i hundred = _mm_set1_epi16(100);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Channel c of eight pixels, one 16-bit lane each.
    const auto channel = [&byte](__m128i s0, __m128i s1, int shift) {
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(s0, shift), byte),
                               _mm_and_si128(_mm_srli_epi32(s1, shift), byte));
    };
    __m128i maxPlusMin = zero, undecided = zero;
    std::size_t i = 0;
    while (i + 8 <= count) {
        // Counts in 16-bit lanes, emptied before they could overflow.
        __m128i green = zero, blue = zero, opaque = zero;
        for (int block = 0; block < 4096 && i + 8 <= count; ++block, i += 8) {
            const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
            const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + 4));
            // Outside a piece whole blocks are clear: nothing to count.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(s0, s1), alphaBits), zero)) == 0xFFFF)
                continue;
            const __m128i r = channel(s0, s1, 16);
            const __m128i g = channel(s0, s1, 8);
            const __m128i b = channel(s0, s1, 0);
            const __m128i a = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
            const __m128i max = _mm_max_epi16(_mm_max_epi16(r, g), b);
            const __m128i min = _mm_min_epi16(_mm_min_epi16(r, g), b);
            const __m128i d = _mm_sub_epi16(max, min);
            const __m128i redMax = _mm_cmpeq_epi16(r, max);
            const __m128i greenMax = _mm_andnot_si128(redMax, _mm_cmpeq_epi16(g, max));
            const __m128i blueMax = _mm_cmpeq_epi16(_mm_or_si128(redMax, greenMax), zero);
            const __m128i x = _mm_or_si128(_mm_or_si128(_mm_and_si128(redMax, _mm_sub_epi16(b, g)),
                                                        _mm_and_si128(greenMax, _mm_sub_epi16(r, b))),
                                           _mm_and_si128(blueMax, _mm_sub_epi16(g, r)));
            const __m128i e = _mm_sub_epi16(d, _mm_mullo_epi16(x, hundred));
            const __m128i ahead = _mm_cmpgt_epi16(e, zero);
            const __m128i isGreen = _mm_or_si128(_mm_and_si128(greenMax, ahead), _mm_andnot_si128(ahead, blueMax));
            const __m128i isBlue =
                _mm_or_si128(_mm_andnot_si128(ahead, _mm_and_si128(redMax, _mm_cmpgt_epi16(d, zero))),
                             _mm_and_si128(blueMax, ahead));
            const __m128i onPoint =
                _mm_and_si128(_mm_cmpeq_epi16(e, zero),
                              _mm_or_si128(_mm_cmpeq_epi16(d, hundred), _mm_cmpeq_epi16(d, _mm_set1_epi16(200))));
            const __m128i counted = _mm_cmpeq_epi16(a, full);
            const __m128i whole = _mm_andnot_si128(onPoint, counted);
            // Each comparison is -1 where it holds.
            green = _mm_sub_epi16(green, _mm_and_si128(isGreen, whole));
            blue = _mm_sub_epi16(blue, _mm_and_si128(isBlue, whole));
            opaque = _mm_sub_epi16(opaque, counted);
            undecided = _mm_or_si128(undecided, _mm_and_si128(onPoint, counted));
            maxPlusMin = _mm_add_epi32(maxPlusMin, _mm_madd_epi16(_mm_and_si128(_mm_add_epi16(max, min), counted), ones));
        }
        FGreen += Sum16(green);
        FBlue += Sum16(blue);
        FCount += Sum16(opaque);
    }
    // Each 32-bit lane adds at most 1020 a block.
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), maxPlusMin);
    FMaxPlusMin += std::uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
    if (_mm_movemask_epi8(undecided) != 0) {
        // The rare pixels right on a boundary between thirds.
        for (std::size_t k = 0; k < i; ++k) {
            const TColor32 pixel = row[k];
            const int r = RedComponent(pixel);
            const int g = GreenComponent(pixel);
            const int b = BlueComponent(pixel);
            if (AlphaComponent(pixel) != 255 ||
                WholeHueThird(r, g, b, std::max(std::max(r, g), b), std::min(std::min(r, g), b)) >= 0)
                continue;
            const int third = HueThirdByFormula(pixel);
            FGreen += third == 1 ? 1u : 0u;
            FBlue += third == 2 ? 1u : 0u;
        }
    }
    return i;
}

#else

std::size_t TColourKeyCounter::AddOpaqueBlocks(const TColor32*, std::size_t) { return 0; }

#endif

int TColourKeyCounter::DominantThird() const {
    const std::uint64_t thirds[3] = {FCount - FGreen - FBlue, FGreen, FBlue};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (thirds[i] > thirds[best])
            best = i;
    return best;
}

int TColourKeyCounter::TruncatedMeanLightness() const {
    if (FCount == 0)
        return 0;
    // mean x 65535 = FMaxPlusMin x 65535 / (510 FCount): its whole part and
    // how far it lies from a whole number.
    const std::uint64_t denominator = 510 * FCount;
    const std::uint64_t scaled = FMaxPlusMin * 65535;
    const std::uint64_t remainder = scaled % denominator;
    if (128 * remainder <= denominator || 128 * remainder >= 127 * denominator)
        return -1;
    return static_cast<int>(scaled / denominator);
}

int FinishColourKey(const TColourKeyCounter& counter, const TBitmap32& image) {
    int lightness = counter.TruncatedMeanLightness();
    if (lightness < 0)
        lightness = ExactTruncatedMeanLightness(image);
    return counter.DominantThird() * 65536 + 65535 - lightness;
}

int HueThird(TColor32 pixel) {
    const int r = RedComponent(pixel);
    const int g = GreenComponent(pixel);
    const int b = BlueComponent(pixel);
    const int third =
        TColourKeyCounter::WholeHueThird(r, g, b, std::max(std::max(r, g), b), std::min(std::min(r, g), b));
    return third >= 0 ? third : TColourKeyCounter::HueThirdByFormula(pixel);
}

std::uint64_t LightnessUnits(TColor32 pixel) {
    const int r = RedComponent(pixel);
    const int g = GreenComponent(pixel);
    const int b = BlueComponent(pixel);
    // The sum of two fractions is 0 or at least 1/255 > 2^-8, so it is a
    // whole number of 2^-31; halving makes the lightness whole in 2^-32.
    const float sum = ChannelFractions[static_cast<std::size_t>(std::max(std::max(r, g), b))] +
                      ChannelFractions[static_cast<std::size_t>(std::min(std::min(r, g), b))];
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(sum * 2147483648.0f));
}

int ComputeColourKey(const TBitmap32& image) {
    TColourKeyCounter counter;
    for (int y = 0; y < image.Height(); ++y)
        counter.AddOpaqueRow(image.ScanLine(y), static_cast<std::size_t>(image.Width()));
    return FinishColourKey(counter, image);
}

} // namespace jigsaws

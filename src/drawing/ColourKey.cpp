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

// WholeHueThird on four pixels at once, with masks in place of branches.
// Channels, their extremes and w fit in 16 bits, so w and d share one 32-bit
// lane and one multiply-add gives 100 w - 199 d.
std::size_t TColourKeyCounter::AddOpaqueBlocks(const TColor32* row, std::size_t count) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i zero = _mm_setzero_si128();
    const __m128i e1Weights = _mm_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(-199) << 16) | 100u));
    const __m128i d200Weights = _mm_set1_epi32(200 << 16);
    __m128i green = zero, blue = zero, maxPlusMin = zero, opaque = zero, undecided = zero;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i r = _mm_and_si128(_mm_srli_epi32(s, 16), byte);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(s, 8), byte);
        const __m128i b = _mm_and_si128(s, byte);
        const __m128i max = _mm_max_epi16(_mm_max_epi16(r, g), b);
        const __m128i min = _mm_min_epi16(_mm_min_epi16(r, g), b);
        const __m128i d = _mm_sub_epi32(max, min);
        const __m128i d2 = _mm_add_epi32(d, d);
        const __m128i d4 = _mm_add_epi32(d2, d2);
        const __m128i redMax = _mm_cmpeq_epi32(r, max);
        const __m128i greenMax = _mm_cmpeq_epi32(g, max);
        const __m128i wrap = _mm_and_si128(_mm_cmplt_epi32(g, b), _mm_add_epi32(d4, d2));
        const __m128i wRed = _mm_add_epi32(_mm_sub_epi32(g, b), wrap);
        const __m128i wGreen = _mm_sub_epi32(_mm_add_epi32(d2, b), r);
        const __m128i wBlue = _mm_sub_epi32(_mm_add_epi32(d4, r), g);
        const __m128i wOther = _mm_or_si128(_mm_and_si128(greenMax, wGreen), _mm_andnot_si128(greenMax, wBlue));
        const __m128i w = _mm_or_si128(_mm_and_si128(redMax, wRed), _mm_andnot_si128(redMax, wOther));
        const __m128i wd = _mm_or_si128(w, _mm_slli_epi32(d, 16));
        const __m128i e1 = _mm_madd_epi16(wd, e1Weights);
        const __m128i d200 = _mm_madd_epi16(wd, d200Weights);
        const __m128i e2 = _mm_sub_epi32(e1, d200);
        const __m128i e3 = _mm_sub_epi32(e2, d200);
        const __m128i onPoint = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(e1, zero), _mm_cmpeq_epi32(e2, zero)),
                                             _mm_cmpeq_epi32(e3, zero));
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi32(d, _mm_set1_epi32(100)),
                                             _mm_cmpeq_epi32(d, _mm_set1_epi32(200)));
        const __m128i formula = _mm_and_si128(onPoint, special);
        // Each comparison is -1 where it holds: passed is minus the count.
        const __m128i passed = _mm_add_epi32(_mm_add_epi32(_mm_cmpgt_epi32(e1, zero), _mm_cmpgt_epi32(e2, zero)),
                                             _mm_cmpgt_epi32(e3, zero));
        const __m128i counted = _mm_cmpeq_epi32(_mm_srli_epi32(s, 24), byte);
        const __m128i whole = _mm_andnot_si128(formula, counted);
        green = _mm_sub_epi32(green, _mm_and_si128(_mm_cmpeq_epi32(passed, _mm_set1_epi32(-1)), whole));
        blue = _mm_sub_epi32(blue, _mm_and_si128(_mm_cmpeq_epi32(passed, _mm_set1_epi32(-2)), whole));
        maxPlusMin = _mm_add_epi32(maxPlusMin, _mm_and_si128(_mm_add_epi32(max, min), counted));
        opaque = _mm_sub_epi32(opaque, counted);
        undecided = _mm_sub_epi32(undecided, _mm_and_si128(formula, counted));
    }
    // Each lane has seen at most a quarter of the row: at most 510 per pixel
    // leaves room for rows far wider than any picture.
    const auto sum = [](__m128i v) {
        alignas(16) std::uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
        return std::uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
    };
    FGreen += sum(green);
    FBlue += sum(blue);
    FMaxPlusMin += sum(maxPlusMin);
    FCount += sum(opaque);
    if (sum(undecided) != 0) {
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

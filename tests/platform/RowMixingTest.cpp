#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/RowMixing.h"

using namespace jigsaws;

namespace {

// A pixel's channels in 16-bit lanes, mixed across from two pixels as the
// bilinear sampling does: each lane at most 255 x 256.
std::uint64_t MixedAcross(TColor32 left, TColor32 right, std::uint32_t weight) {
    const auto lanes = [](TColor32 c) {
        return static_cast<std::uint64_t>(c & 0xFF) | (static_cast<std::uint64_t>((c >> 8) & 0xFF) << 16) |
               (static_cast<std::uint64_t>((c >> 16) & 0xFF) << 32) |
               (static_cast<std::uint64_t>(c >> 24) << 48);
    };
    return lanes(left) * (256 - weight) + lanes(right) * weight;
}

std::vector<std::uint64_t> RandomSamples(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<std::uint32_t> colour;
    std::uniform_int_distribution<std::uint32_t> weight(0, 256);
    std::vector<std::uint64_t> samples(count);
    for (auto& s : samples)
        s = MixedAcross(colour(random), colour(random), weight(random));
    // The largest and the smallest lanes there can be, among the others.
    if (count > 2) {
        samples[0] = MixedAcross(0xFFFFFFFF, 0xFFFFFFFF, 0);
        samples[count / 2] = 0;
    }
    return samples;
}

} // namespace

// Every way matches the plain one for every weight, for rows of every length
// around the vector widths and at unaligned starts; the pixels beyond the
// row stay as they were.
TEST(MixRowsDown, EveryWayMatchesThePlainOneForEveryWeight) {
    std::mt19937 random(16);
    for (const TNamedRowMixer& mixer : RowMixers()) {
        for (std::size_t count = 0; count <= 11; ++count) {
            for (std::uint32_t weight = 0; weight <= 256; ++weight) {
                const std::vector<std::uint64_t> upper = RandomSamples(random, count + 1);
                const std::vector<std::uint64_t> lower = RandomSamples(random, count + 1);
                std::vector<TColor32> expected(count + 2, 0x12345678);
                std::vector<TColor32> actual(count + 2, 0x12345678);
                MixRowsDownPlain(expected.data() + 1, upper.data() + 1, lower.data() + 1, count, weight);
                mixer.Run(actual.data() + 1, upper.data() + 1, lower.data() + 1, count, weight);
                ASSERT_EQ(actual, expected) << mixer.Name << ", " << count << " pixels, weight " << weight;
            }
        }
    }
}

// The plain way itself: the weights split each channel between the rows,
// rounded to the nearest.
TEST(MixRowsDown, WeighsTheTwoRowsChannelByChannel) {
    const std::uint64_t upper = MixedAcross(0x80FF4000, 0x80FF4000, 0);
    const std::uint64_t lower = MixedAcross(0x0000C0FF, 0x0000C0FF, 0);
    struct TCase {
        std::uint32_t Weight;
        TColor32 Expected;
    };
    for (const TCase c : {TCase{0, 0x80FF4000}, TCase{256, 0x0000C0FF}, TCase{128, 0x40808080},
                          TCase{64, 0x60BF6040}}) {
        TColor32 out = 0;
        MixRowsDownPlain(&out, &upper, &lower, 1, c.Weight);
        EXPECT_EQ(out, c.Expected) << "weight " << c.Weight;
    }
}

// Samples anywhere along a short row, the two pixels of a sample apart or the
// same one (as at the row's ends), every weight; each way must give what the
// plain one gives, and leave the samples around the run as they were.
TEST(MixRowAcross, EveryWayMatchesThePlainOneForEverySample) {
    std::mt19937 random(17);
    std::vector<TColor32> line(9);
    for (TColor32& p : line)
        p = static_cast<TColor32>(random());
    std::uniform_int_distribution<std::int32_t> column(0, 8);
    for (const TNamedAcrossMixer& mixer : AcrossMixers()) {
        for (std::size_t count = 0; count <= 11; ++count) {
            for (std::uint32_t weight = 0; weight <= 256; weight += 8) {
                std::vector<TAcrossSample> samples;
                for (std::size_t i = 0; i < count; ++i) {
                    const std::int32_t first = column(random);
                    const std::int32_t second = i % 3 == 0 ? first : column(random);
                    samples.push_back({first, second, (weight + static_cast<std::uint32_t>(i) * 37) % 257});
                }
                std::vector<std::uint64_t> expected(count + 2, 0x0123456789ABCDEFull);
                std::vector<std::uint64_t> actual(count + 2, 0x0123456789ABCDEFull);
                MixRowAcrossPlain(expected.data() + 1, line.data(), samples.data(), count);
                mixer.Run(actual.data() + 1, line.data(), samples.data(), count);
                ASSERT_EQ(actual, expected) << mixer.Name << ", " << count << " samples, weight " << weight;
            }
        }
    }
}

// The plain way itself: each channel weighed in its own 16-bit lane.
TEST(MixRowAcross, WeighsTheTwoPixelsChannelByChannel) {
    const std::vector<TColor32> line{0x80FF4000, 0x0000C0FF};
    struct TCase {
        std::uint32_t Weight;
        std::uint64_t Expected;
    };
    for (const TCase c : {TCase{0, 0x8000'FF00'4000'0000ull}, TCase{256, 0x0000'0000'C000'FF00ull},
                          TCase{64, 0x6000'BF40'6000'3FC0ull}}) {
        const TAcrossSample sample{0, 1, c.Weight};
        std::uint64_t out = 0;
        MixRowAcrossPlain(&out, line.data(), &sample, 1);
        EXPECT_EQ(out, c.Expected) << "weight " << c.Weight;
    }
}

/*
 * Checks each packaged sound file. It reads the file's bytes from SoundPath, parses them with
 * ReadWaveSound, and compares the format fields and sample count against the Sounds table. A
 * second test scans the 8-bit samples for clipping, for loudness, and for quiet first and last
 * samples. WaveOf turns a QByteArray into the byte span ReadWaveSound takes, so the sound tests
 * and the picture check all go through the same parse. A file that cannot be opened yields an
 * empty array, and that fails the parse rather than stopping at the open.
 */
#include "platform/LittleEndian.h"
#include "platform/WaveSound.h"
#include "resources/Resources.h"

#include <QFile>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace jigsaws;
using namespace jigsaws::resources;

namespace {

// One row per sound, giving its expected rate in Hz and its data length in bytes. With 8-bit mono
// one byte is one sample, so dataLength must equal Samples.size().
struct SoundCase {
    const char* name;
    std::uint32_t sampleRate;
    std::uint32_t dataLength; // bytes, one per sample
};

// Lets gtest print the sound's name for a failing parameter, instead of the raw bytes of the
// struct.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr SoundCase Sounds[] = {
    {"POPOPEN", 8000, 414},    {"POPCLOSE", 8000, 804}, {"SLASH", 8000, 793},
    {"APPLAUSE", 8000, 25981}, {"SORT", 22050, 4150},
};

// Returns an empty array when the file will not open, so a missing sound shows up as "no playable
// wave" in the test.
QByteArray ReadSound(const char* name) {
    QFile file(SoundPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class Sound : public ::testing::TestWithParam<SoundCase> {};

// The span only views the array's bytes, from constData for file.size() bytes.
std::optional<TWaveSound> WaveOf(const QByteArray& file) {
    return ReadWaveSound(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                   static_cast<std::size_t>(file.size())));
}

TEST_P(Sound, IsPcmMonoEightBitWaveOfItsRateAndLength) {
    const SoundCase& c = GetParam();
    const QByteArray file = ReadSound(c.name);
    const auto wave = WaveOf(file);
    ASSERT_TRUE(wave.has_value()) << c.name << " is no playable wave";
    EXPECT_EQ(wave->Channels, 1);
    EXPECT_EQ(wave->SampleRate, c.sampleRate);
    EXPECT_EQ(wave->BitsPerSample, 8);
    EXPECT_EQ(wave->Samples.size(), c.dataLength);
    // The RIFF size covers the whole file, as stricter players demand.
    ASSERT_GE(file.size(), 8);
    // The RIFF chunk size is the little-endian 32-bit word at offset 4, and it counts everything
    // after the first 8 bytes. For example, a 458-byte file must store 450.
    const auto header = std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), 8);
    EXPECT_EQ(le::ReadU32(header, 4), static_cast<std::uint32_t>(file.size() - 8));
}

// Audible, never driven into the limits (which sounds harsh), and starting
// and ending at silence so that playing or cutting it off does not click.
TEST_P(Sound, IsAudibleUnclippedAndStartsAndEndsQuietly) {
    const SoundCase& c = GetParam();
    const auto wave = WaveOf(ReadSound(c.name));
    ASSERT_TRUE(wave.has_value());
    const std::vector<std::uint8_t>& samples = wave->Samples;
    ASSERT_FALSE(samples.empty());
    int loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NE(samples[i], 0) << "clipped at sample " << i;
        EXPECT_NE(samples[i], 255) << "clipped at sample " << i;
        // The 8-bit samples are unsigned and centred on 128, so the distance from 128 is the
        // amplitude. A loudest value above 40 means a peak of at least 41 out of a possible 127.
        loudest = std::max(loudest, std::abs(samples[i] - 128));
    }
    EXPECT_GT(loudest, 40);
    // Within 4 of the midpoint counts as silence at both the first and the last sample.
    EXPECT_LE(std::abs(samples.front() - 128), 4);
    EXPECT_LE(std::abs(samples.back() - 128), 4);
}

INSTANTIATE_TEST_SUITE_P(Named, Sound, ::testing::ValuesIn(Sounds),
                         [](const auto& p) { return std::string(p.param.name); });

// The bytes of a bitmap file must be rejected by the wave parser.
TEST(SoundResources, APictureIsNoSound) {
    QFile picture(BitmapPath("PLAY"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_FALSE(WaveOf(picture.readAll()).has_value());
}

} // namespace

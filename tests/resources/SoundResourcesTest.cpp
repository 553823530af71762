#include <gtest/gtest.h>

#include <QFile>
#include <QSoundEffect>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>

#include "resources/Resources.h"

using namespace jigsaws::resources;

namespace {

struct SoundCase {
    const char* name;
    std::uint32_t sampleRate;
    std::uint32_t dataLength; // bytes, one per sample
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

constexpr SoundCase Sounds[] = {
    {"POPOPEN", 8000, 414},  {"POPCLOSE", 8000, 804}, {"SLASH", 8000, 793},
    {"APPLAUSE", 8000, 25981}, {"SORT", 22050, 4150},
};

std::uint16_t U16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      static_cast<std::uint8_t>(b[at + 1]) << 8);
}

std::uint32_t U32(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint32_t>(U16(b, at)) |
           static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

struct Chunk {
    qsizetype offset; // of the chunk's contents
    std::uint32_t size;
};

// Walks the RIFF chunks after the "WAVE" tag for the one with the given tag.
std::optional<Chunk> FindChunk(const QByteArray& file, const char* tag) {
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const std::uint32_t size = U32(file, at + 4);
        if (file.mid(at, 4) == tag)
            return Chunk{at + 8, size};
        at += 8 + size + size % 2;
    }
    return std::nullopt;
}

QByteArray ReadSound(const char* name) {
    QFile file(SoundPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class Sound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sound, IsPcmMonoEightBitWaveOfItsRateAndLength) {
    const SoundCase& c = GetParam();
    const QByteArray file = ReadSound(c.name);
    ASSERT_GE(file.size(), 44) << c.name << " does not load";
    EXPECT_EQ(file.mid(0, 4), "RIFF");
    EXPECT_EQ(U32(file, 4), static_cast<std::uint32_t>(file.size() - 8));
    EXPECT_EQ(file.mid(8, 4), "WAVE");

    const auto fmt = FindChunk(file, "fmt ");
    ASSERT_TRUE(fmt.has_value());
    ASSERT_GE(fmt->size, 16u);
    EXPECT_EQ(U16(file, fmt->offset), 1) << "not PCM";
    EXPECT_EQ(U16(file, fmt->offset + 2), 1) << "channels";
    EXPECT_EQ(U32(file, fmt->offset + 4), c.sampleRate);
    EXPECT_EQ(U32(file, fmt->offset + 8), c.sampleRate) << "bytes per second";
    EXPECT_EQ(U16(file, fmt->offset + 12), 1) << "block align";
    EXPECT_EQ(U16(file, fmt->offset + 14), 8) << "bits per sample";

    const auto data = FindChunk(file, "data");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->size, c.dataLength);
    EXPECT_LE(data->offset + data->size, file.size());
}

// Audible, never driven into the limits (which sounds harsh), and starting
// and ending at silence so that playing or cutting it off does not click.
TEST_P(Sound, IsAudibleUnclippedAndStartsAndEndsQuietly) {
    const SoundCase& c = GetParam();
    const QByteArray file = ReadSound(c.name);
    const auto data = FindChunk(file, "data");
    ASSERT_TRUE(data.has_value());
    int loudest = 0;
    for (qsizetype i = 0; i < data->size; ++i) {
        const int sample = static_cast<std::uint8_t>(file[data->offset + i]);
        EXPECT_NE(sample, 0) << "clipped at sample " << i;
        EXPECT_NE(sample, 255) << "clipped at sample " << i;
        loudest = std::max(loudest, std::abs(sample - 128));
    }
    EXPECT_GT(loudest, 40);
    auto quiet = [&](qsizetype i) {
        return std::abs(static_cast<std::uint8_t>(file[data->offset + i]) - 128) <= 4;
    };
    EXPECT_TRUE(quiet(0));
    EXPECT_TRUE(quiet(data->size - 1));
}

INSTANTIATE_TEST_SUITE_P(Named, Sound, ::testing::ValuesIn(Sounds),
                         [](const auto& p) { return std::string(p.param.name); });

// The sounds are played through Qt Multimedia, which must accept the files
// as they are stored. Decoding does not need an audio output: without one
// (as on a headless machine) the effect still becomes Ready, and a file it
// cannot decode still ends in Error.
QSoundEffect::Status StatusAfterLoading(const QUrl& source) {
    QSoundEffect effect;
    effect.setSource(source);
    const bool settled =
        QTest::qWaitFor([&] { return effect.status() != QSoundEffect::Loading; }, 5000);
    EXPECT_TRUE(settled) << source.toString().toStdString() << " still loading";
    return effect.status();
}

TEST(SoundEffects, EveryEventSoundLoadsIntoASoundEffect) {
    for (std::string_view name : PuzzleSoundNames)
        EXPECT_EQ(StatusAfterLoading(SoundUrl(name)), QSoundEffect::Ready) << name;
}

TEST(SoundEffects, AFileThatIsNoWaveIsRejected) {
    const QUrl picture(QStringLiteral("qrc") + BitmapPath("PLAY"));
    EXPECT_EQ(StatusAfterLoading(picture), QSoundEffect::Error);
}

} // namespace

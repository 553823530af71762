/*
 * Builds RIFF WAVE files in memory, byte by byte in little-endian order, and checks that
 * ReadWaveSound returns the format and sample bytes of valid files and no value for malformed
 * ones. Format bodies and sample bytes are wrapped as tagged, size-prefixed chunks. The chunks are
 * then joined under a RIFF header after the WAVE tag. Each case changes one thing, such as the
 * chunk order, padding, size or a format field, to show what the reader accepts.
 */
#include "platform/WaveSound.h"

#include <gtest/gtest.h>
#include <string>

using namespace jigsaws;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its integers.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The size field counts only the contents; an odd length gets one zero pad byte unless pad is
// false, which is how a file ending in an unpadded chunk is built.
Bytes Chunk(const std::string& tag, const Bytes& contents, bool pad = true) {
    Bytes b(tag.begin(), tag.end());
    Put32(b, static_cast<std::uint32_t>(contents.size()));
    b.insert(b.end(), contents.begin(), contents.end());
    if (pad && contents.size() % 2 == 1)
        b.push_back(0);
    return b;
}

// Byte rate and block align come from the other fields: for 16-bit stereo at 44100, 44100 * 2 * 16
// / 8 = 176400 bytes a second and 4 bytes a frame.
Bytes Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * bits / 8);
    Put16(b, channels * bits / 8);
    Put16(b, bits);
    return b;
}

// The RIFF size covers the WAVE tag and all chunks, but not the eight bytes of the RIFF tag and
// the size itself.
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Seven bytes: an odd count, so padding matters, and not a multiple of the 4-byte frame of 16-bit
// stereo.
const Bytes Samples{128, 200, 60, 128, 1, 2, 3};

} // namespace

// The second case puts an odd-length LIST chunk first and the format chunk after the data, so the
// reader has to step over padded sizes and accept the chunks in any order.
TEST(WaveSound, ReadsTheFormatAndTheSamplesWhereverTheChunksLie) {
    struct Case {
        const char* What;
        Bytes File;
        TWaveSound Expected;
    };
    const Case cases[] = {
        {"8-bit mono",
         Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), Chunk("data", Samples)}),
         {1, 8000, 8, Samples}},
        {"odd chunk before, data first",
         Riff({Chunk("LIST", {1, 2, 3}), Chunk("data", Samples),
               Chunk("fmt ", Format(1, 1, 22050, 8))}),
         {1, 22050, 8, Samples}},
        {"16-bit stereo keeps whole frames only",
         Riff({Chunk("fmt ", Format(1, 2, 44100, 16)), Chunk("data", Samples)}),
         {2, 44100, 16, Bytes(Samples.begin(), Samples.begin() + 4)}},
        {"last chunk without its pad byte",
         Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), Chunk("data", Samples, false)}),
         {1, 8000, 8, Samples}},
    };
    for (const Case& c : cases) {
        const auto sound = ReadWaveSound(c.File);
        ASSERT_TRUE(sound.has_value()) << c.What;
        EXPECT_EQ(sound->Channels, c.Expected.Channels) << c.What;
        EXPECT_EQ(sound->SampleRate, c.Expected.SampleRate) << c.What;
        EXPECT_EQ(sound->BitsPerSample, c.Expected.BitsPerSample) << c.What;
        EXPECT_EQ(sound->Samples, c.Expected.Samples) << c.What;
    }
}

TEST(WaveSound, AnythingElseIsNoSound) {
    const Bytes data = Chunk("data", Samples);
    Bytes truncated = Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), data});
    // Cutting two bytes removes the pad byte and the last sample, so the data chunk claims one
    // byte more than remains.
    truncated.resize(truncated.size() - 2);
    Bytes shortFormat = Format(1, 1, 8000, 8);
    // 14 bytes keep the tag, channel count, both rates and the block align, but drop the
    // bits-per-sample field.
    shortFormat.resize(14);
    Bytes notRiff = Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), data});
    notRiff[0] = 'X';
    struct Case {
        const char* What;
        Bytes File;
    };
    // Besides damaged structure, this rejects format tag 3, zero or three channels, 24 bits and a
    // rate of 0.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"data runs past the end", truncated},
        {"no data chunk", Riff({Chunk("fmt ", Format(1, 1, 8000, 8))})},
        {"no format chunk", Riff({data})},
        {"format chunk too short", Riff({Chunk("fmt ", shortFormat), data})},
        {"floating point", Riff({Chunk("fmt ", Format(3, 1, 8000, 32)), data})},
        {"no channels", Riff({Chunk("fmt ", Format(1, 0, 8000, 8)), data})},
        {"three channels", Riff({Chunk("fmt ", Format(1, 3, 8000, 8)), data})},
        {"24 bits", Riff({Chunk("fmt ", Format(1, 1, 8000, 24)), data})},
        {"rate 0", Riff({Chunk("fmt ", Format(1, 1, 0, 8)), data})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ReadWaveSound(c.File).has_value()) << c.What;
}

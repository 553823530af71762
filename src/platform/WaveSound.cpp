/*
 * Parses a RIFF WAVE byte span into a TWaveSound. After checking the 12-byte RIFF/WAVE header, it
 * walks chunk headers until both "fmt " and "data" have been seen, then checks the PCM format
 * fields and copies the data chunk cut to whole frames.
 */
#include "platform/WaveSound.h"

#include "platform/LittleEndian.h"

#include <algorithm>

namespace jigsaws {

namespace {

constexpr std::uint16_t WavePcm = 1;
constexpr std::size_t RiffHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t PcmFormatSize = 16;

// Callers make sure four bytes lie at `at`; the literal's terminating zero is not compared.
bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

std::optional<TWaveSound> ReadWaveSound(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < RiffHeaderSize || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        return std::nullopt;
    std::optional<std::span<const std::uint8_t>> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = RiffHeaderSize;
    // The subtraction cannot wrap because `at` is clamped to the span's size on each step. A
    // second "fmt " seen before any "data" replaces the first, and once both chunks are found no
    // later chunk is read.
    while (bytes.size() - at >= ChunkHeaderSize && !(format && data)) {
        const std::size_t size = le::ReadU32(bytes, at + 4);
        const std::size_t contents = at + ChunkHeaderSize;
        // Compared with the bytes left rather than by adding, so a size near the 32-bit limit
        // cannot overflow contents + size.
        if (size > bytes.size() - contents)
            return std::nullopt;
        const auto chunk = bytes.subspan(contents, size);
        if (TagIs(bytes, at, "fmt "))
            format = chunk;
        else if (TagIs(bytes, at, "data"))
            data = chunk;
        // Chunks are padded to an even length; the pad of the last may be missing.
        at = std::min(bytes.size(), contents + size + size % 2);
    }
    if (!format || !data || format->size() < PcmFormatSize || le::ReadU16(*format, 0) != WavePcm)
        return std::nullopt;

    TWaveSound sound;
    sound.Channels = le::ReadU16(*format, 2);
    sound.SampleRate = le::ReadU32(*format, 4);
    sound.BitsPerSample = le::ReadU16(*format, 14);
    if (sound.Channels < 1 || sound.Channels > 2 || sound.SampleRate == 0 ||
        (sound.BitsPerSample != 8 && sound.BitsPerSample != 16))
        return std::nullopt;
    // A trailing partial frame cannot be played.
    const std::size_t frame = sound.Channels * sound.BitsPerSample / 8u;
    // Example: stereo 16-bit sound has a 4-byte frame, so a 10-byte data chunk keeps 8 bytes.
    sound.Samples.assign(data->begin(),
                         data->begin() + static_cast<std::ptrdiff_t>(data->size() / frame * frame));
    return sound;
}

} // namespace jigsaws

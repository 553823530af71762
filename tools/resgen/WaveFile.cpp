/*
 * Builds 8-bit mono PCM WAVE files byte by byte. QuantiseTo8Bit maps the signal to unsigned
 * samples. EncodeWave8BitMono then fills a zeroed buffer with the 44-byte header through the
 * little-endian Put helpers and copies the samples in after it.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace jigsaws::resgen {

namespace {

void PutTag(std::vector<std::uint8_t>& out, std::size_t offset, std::string_view tag) {
    for (std::size_t i = 0; i < 4; ++i)
        out[offset + i] = static_cast<std::uint8_t>(tag[i]);
}

void PutU16(std::vector<std::uint8_t>& out, std::size_t offset, std::uint16_t v) {
    out[offset] = static_cast<std::uint8_t>(v & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Low byte first: 8000 (0x1F40) is stored as 40 1F 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        out[offset + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

constexpr std::size_t HeaderSize = 44;
constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BitsPerSample = 8;
// One byte per frame, so the byte rate written below equals the sample rate.
constexpr std::uint16_t BlockAlign = Channels * BitsPerSample / 8;

} // namespace

std::vector<std::uint8_t> EncodeWave8BitMono(std::uint32_t sampleRate,
                                             std::span<const std::uint8_t> samples) {
    const auto dataLength = static_cast<std::uint32_t>(samples.size());
    // For 793 samples the buffer is 44 + 793 + 1 = 838 bytes, the RIFF size is 830 and the data
    // length 793. The pad byte stays 0 from the zero fill.
    const std::size_t pad = samples.size() % 2;
    std::vector<std::uint8_t> out(HeaderSize + samples.size() + pad, 0);
    PutTag(out, 0, "RIFF");
    // Everything after the RIFF chunk's own eight-byte header.
    PutU32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    PutTag(out, 8, "WAVE");
    PutTag(out, 12, "fmt ");
    PutU32(out, 16, 16);
    PutU16(out, 20, FormatPcm);
    PutU16(out, 22, Channels);
    PutU32(out, 24, sampleRate);
    PutU32(out, 28, sampleRate * BlockAlign);
    PutU16(out, 32, BlockAlign);
    PutU16(out, 34, BitsPerSample);
    PutTag(out, 36, "data");
    PutU32(out, 40, dataLength);
    std::copy(samples.begin(), samples.end(), out.begin() + HeaderSize);
    return out;
}

std::vector<std::uint8_t> QuantiseTo8Bit(std::span<const double> signal) {
    std::vector<std::uint8_t> samples;
    samples.reserve(signal.size());
    for (double v : signal) {
        // 0 gives 128, 1 gives 255 and -1 gives 1; 0.5 gives 191.5, rounded away from zero to 192.
        // Out-of-range values clamp to those ends, so 0 never occurs.
        const long q = std::lround(128.0 + 127.0 * std::clamp(v, -1.0, 1.0));
        samples.push_back(static_cast<std::uint8_t>(std::clamp(q, 0L, 255L)));
    }
    return samples;
}

} // namespace jigsaws::resgen

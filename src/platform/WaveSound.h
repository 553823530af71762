#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace jigsaws {

// The samples of an uncompressed RIFF WAVE sound and how to play them.
struct TWaveSound {
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0; // 8 (unsigned) or 16 (signed)
    std::vector<std::uint8_t> Samples;
};

// Reads PCM WAVE bytes: the "fmt " chunk gives the format, the "data" chunk
// the samples; other chunks are skipped. Nothing when the bytes are no such
// sound: another format, 0 or more than 2 channels, a sample size other than
// 8 or 16 bits, a rate of 0, a missing chunk or one that runs past the end.
std::optional<TWaveSound> ReadWaveSound(std::span<const std::uint8_t> bytes);

} // namespace jigsaws

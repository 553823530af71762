#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace jigsaws::resgen {

// A RIFF WAVE file of unsigned 8-bit PCM samples, one channel: the 44-byte
// header, the samples, and a pad byte when their count is odd (RIFF chunks
// keep even sizes; the data chunk's own length does not count the pad).
std::vector<std::uint8_t> EncodeWave8BitMono(std::uint32_t sampleRate,
                                             std::span<const std::uint8_t> samples);

// Signal values from -1 to 1 as unsigned 8-bit samples, silence at 128.
std::vector<std::uint8_t> QuantiseTo8Bit(std::span<const double> signal);

} // namespace jigsaws::resgen

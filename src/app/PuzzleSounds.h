#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace jigsaws {

// The event sounds by the index they are played with.
constexpr std::uint8_t sndPopOpen = 0;
constexpr std::uint8_t sndPopClose = 1;
constexpr std::uint8_t sndApplause = 2;
constexpr std::uint8_t sndSlash = 3;
constexpr std::uint8_t sndSort = 4;

// The user's sound switch for the whole program; on at start, never stored.
extern bool SoundsOn;

// Cuts off whatever sound the program is playing and starts the one at the
// index (0 to 4), without waiting for it. Does nothing while SoundsOn is false
// or for an index outside the table.
void PlayPuzzleSound(std::uint8_t index);

// The names of the sounds PlayPuzzleSound started, oldest first: the last few
// only. What a listener would have heard, for the program's tests.
std::vector<std::string_view> StartedSounds();
void ForgetStartedSounds();

} // namespace jigsaws

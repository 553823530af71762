#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace jigsaws {

// More than anyone plays one game: ten years without a break. A time beyond it
// read from a file is damage and counts as unknown, and the clock stops
// adding there, so that no sum of times can overflow.
constexpr std::int64_t MaxPlayingTimeMs = std::int64_t{10} * 366 * 24 * 3600 * 1000;

// Whether a playing time read from outside is one a game can have taken.
bool IsPlausiblePlayingTime(std::int64_t elapsedMs);

// The playing time of a game: it runs only while the player is at it (the
// window active and not minimised) and adds up over sessions.
class TPlayClock {
public:
    // A source of milliseconds that only goes forward; the steady clock by
    // default.
    using TNow = std::function<std::int64_t()>;
    explicit TPlayClock(TNow now = {});

    // Starts the game's time anew from a given total, stopped; an implausible
    // total starts from zero.
    void Reset(std::int64_t elapsedMs = 0);
    void SetRunning(bool running);
    bool Running() const { return FRunning; }
    std::int64_t ElapsedMs() const;

private:
    TNow FNow;
    bool FRunning = false;
    std::int64_t FBanked = 0;
    std::int64_t FStartedAt = 0;
};

// "0:07:05": hours, minutes and seconds of a playing time.
std::string FormatPlayingTime(std::int64_t elapsedMs);

// "7 min", "1 h 05 min": the playing time as the bar shows it. Whole minutes
// let an idle player draw nothing for a minute at a time instead of every
// second.
std::string FormatPlayingMinutes(std::int64_t elapsedMs);

// How long the clock runs before the shown minute changes.
std::int64_t MsToNextMinute(std::int64_t elapsedMs);

} // namespace jigsaws

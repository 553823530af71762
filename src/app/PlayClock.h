#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace jigsaws {

// The playing time of a game: it runs only while the player is at it (the
// window active and not minimised) and adds up over sessions.
class TPlayClock {
public:
    // A source of milliseconds that only goes forward; the steady clock by
    // default.
    using TNow = std::function<std::int64_t()>;
    explicit TPlayClock(TNow now = {});

    // Starts the game's time anew from a given total, stopped.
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

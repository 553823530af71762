/*
 * Keeps a game's playing time as a banked total plus the stretch since the clock last started,
 * read from a millisecond source that can be supplied. SetRunning banks or starts a stretch, and
 * ElapsedMs adds a running stretch without banking it.
 */
#include "app/PlayClock.h"

#include <chrono>
#include <cstdio>

namespace jigsaws {

namespace {

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// banked + (now - since), within 0 and MaxPlayingTimeMs whatever the clock
// source gives.
std::int64_t AddStretch(std::int64_t banked, std::int64_t since, std::int64_t now) {
    // A source that stands still or steps back adds nothing.
    if (now <= since)
        return banked;
    // Subtracting as unsigned avoids signed overflow when the two readings are far apart. With
    // banked at MaxPlayingTimeMs - 500 and a stretch of 800, the stretch exceeds the room of 500,
    // and the result is MaxPlayingTimeMs.
    const std::uint64_t stretch = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(since);
    const auto room = static_cast<std::uint64_t>(MaxPlayingTimeMs - banked);
    return stretch >= room ? MaxPlayingTimeMs : banked + static_cast<std::int64_t>(stretch);
}

} // namespace

bool IsPlausiblePlayingTime(std::int64_t elapsedMs) {
    return elapsedMs >= 0 && elapsedMs <= MaxPlayingTimeMs;
}

TPlayClock::TPlayClock(TNow now) : FNow(now ? std::move(now) : TNow(SteadyMs)) {}

void TPlayClock::Reset(std::int64_t elapsedMs) {
    FBanked = IsPlausiblePlayingTime(elapsedMs) ? elapsedMs : 0;
    FRunning = false;
}

void TPlayClock::SetRunning(bool running) {
    // A repeated start leaves FStartedAt alone, so no time is lost or counted twice.
    if (running == FRunning)
        return;
    if (running)
        FStartedAt = FNow();
    else
        FBanked = AddStretch(FBanked, FStartedAt, FNow());
    FRunning = running;
}

std::int64_t TPlayClock::ElapsedMs() const {
    return FRunning ? AddStretch(FBanked, FStartedAt, FNow()) : FBanked;
}

std::string FormatPlayingTime(std::int64_t elapsedMs) {
    // 425000 ms is 425 s, which gives "0:07:05". Hours are not wrapped at 24.
    const std::int64_t seconds = elapsedMs / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string FormatPlayingMinutes(std::int64_t elapsedMs) {
    const long long minutes = elapsedMs < 0 ? 0 : elapsedMs / 60000;
    char text[40];
    if (minutes < 60)
        std::snprintf(text, sizeof text, "%lld min", minutes);
    else
        std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
    return text;
}

std::int64_t MsToNextMinute(std::int64_t elapsedMs) {
    // At 425000 ms, which is 5000 ms into a minute, the next change is 55000 ms away.
    return elapsedMs < 0 ? -elapsedMs : 60000 - elapsedMs % 60000;
}

} // namespace jigsaws

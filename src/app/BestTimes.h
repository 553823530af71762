#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace jigsaws {

// What a finished game did to the best time of its picture at its size.
struct TBestTime {
    // The best time before this game, if the picture was ever finished at
    // this size.
    std::optional<std::int64_t> BeforeMs;
    // This game's time is the best now: the first, or faster than before.
    bool NewBest = false;
    // The best time now.
    std::int64_t BestMs = 0;
};

// Keeps the user's best playing time for each picture (by its key) and
// number of pieces, in the user's settings, and takes a finished game's time
// into it. A damaged entry counts as none.
TBestTime RecordPlayingTime(const QString& pictureKey, int pieces, std::int64_t playingTimeMs);

} // namespace jigsaws

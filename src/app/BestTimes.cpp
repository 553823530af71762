/*
 * Looks up the kept best time for a picture and piece count in QSettings and compares the finished
 * game's time with it. It writes the new time back only when it is the first or a faster one.
 */
#include "app/BestTimes.h"

#include <QSettings>

namespace jigsaws {

namespace {

QString BestTimeKey(const QString& pictureKey, int pieces) {
    return QStringLiteral("BestTimes/%1-%2").arg(pictureKey).arg(pieces);
}

} // namespace

TBestTime RecordPlayingTime(const QString& pictureKey, int pieces, std::int64_t playingTimeMs) {
    QSettings settings;
    const QString key = BestTimeKey(pictureKey, pieces);
    TBestTime result;
    bool valid = false;
    const qlonglong kept = settings.value(key).toLongLong(&valid);
    if (valid && kept >= 0)
        result.BeforeMs = kept;
    // A tie keeps the old best, so 90000 ms against a kept 90000 ms is no new best.
    result.NewBest = !result.BeforeMs || playingTimeMs < *result.BeforeMs;
    result.BestMs = result.NewBest ? playingTimeMs : *result.BeforeMs;
    if (result.NewBest)
        settings.setValue(key, static_cast<qlonglong>(playingTimeMs));
    return result;
}

} // namespace jigsaws

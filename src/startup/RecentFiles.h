#pragma once

#include <QString>
#include <QStringList>

namespace jigsaws {

// The pictures, puzzles and saved games the player opened last, newest first,
// kept in the player's settings between runs.
QStringList RecentFiles();
// Puts the file first, once; the list keeps the newest few.
void RememberRecentFile(const QString& file);
void ForgetRecentFile(const QString& file);

} // namespace jigsaws

#pragma once

#include <QString>
#include <QStringList>

namespace jigsaws {

// How many files the list keeps: the menu shows every one, and each is
// looked for on the disk whenever it opens.
constexpr qsizetype MaxRecentFiles = 10;

// The pictures, puzzles and saved games the player opened last, newest first,
// kept in the player's settings between runs; at most MaxRecentFiles of them,
// however long the stored list has grown.
QStringList RecentFiles();
// Puts the file first, once; the list keeps the newest few.
void RememberRecentFile(const QString& file);
void ForgetRecentFile(const QString& file);

} // namespace jigsaws

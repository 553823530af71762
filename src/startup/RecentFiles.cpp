/*
 * Keeps the recent-files list in QSettings under one key as absolute paths, newest first. The list
 * is cut to MaxRecentFiles both when it is read and when it is stored.
 */
#include "startup/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>

namespace jigsaws {

namespace {

const QString RecentFilesKey = QStringLiteral("RecentFiles");

void Store(const QStringList& files) {
    QSettings().setValue(RecentFilesKey, files);
}

} // namespace

QStringList RecentFiles() {
    return QSettings().value(RecentFilesKey).toStringList().mid(0, MaxRecentFiles);
}

void RememberRecentFile(const QString& file) {
    // An absolute path means that one file reached by different relative names is listed once.
    const QString path = QFileInfo(file).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    Store(files.mid(0, MaxRecentFiles));
}

void ForgetRecentFile(const QString& file) {
    QStringList files = RecentFiles();
    files.removeAll(QFileInfo(file).absoluteFilePath());
    Store(files);
}

} // namespace jigsaws

/*
 * Gives the path of the per-user settings file and moves a damaged one aside.
 * SetAsideDamagedSettings only reads a plain file, and only renames one that QSettings reports as
 * a format error. Its message differs for a failed rename.
 */
#include "startup/SettingsFile.h"

#include "startup/ProductName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace jigsaws {

QString SettingsFilePath() {
    return QStringLiteral("%1/%2/%3.conf")
        .arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             QLatin1String(product::Organisation), QLatin1String(product::Application));
}

QString SetAsideDamagedSettings(const QString& file) {
    // Anything but a plain file is left to the acceptance record, which
    // explains it; reading a pipe here would wait for ever.
    if (!QFileInfo(file).isFile())
        return {};
    // A file that QSettings reads without a format error is left as it is and gives no message.
    if (QSettings(file, QSettings::NativeFormat).status() != QSettings::FormatError)
        return {};
    // The new name adds ".damaged-" and the local time to the second, in the pattern
    // yyyyMMdd-HHmmss, and stays beside the original.
    const QString aside =
        file + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFile::rename(file, aside))
        return QStringLiteral("The settings file '%1' is damaged and cannot be moved aside; "
                              "settings will not be kept.")
            .arg(shown);
    return QStringLiteral("The settings file '%1' was damaged. It was kept as '%2' and the "
                          "settings start afresh.")
        .arg(shown, QDir::toNativeSeparators(aside));
}

} // namespace jigsaws

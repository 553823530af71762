#include "startup/AcceptanceRecord.h"

#include "startup/SettingsFile.h"

#include <QFileInfo>

namespace jigsaws {

namespace {

// Only a plain file, or none yet, can be read without waiting and written.
QString FileKindProblem(const QFileInfo& file) {
    if (!file.exists() || file.isFile())
        return {};
    if (file.isDir())
        return QStringLiteral("it is a folder");
    return QStringLiteral("it is not a regular file");
}

} // namespace

QString TAcceptanceRecord::FilePath() { return SettingsFilePath(); }

TAcceptanceRecord::TAcceptanceRecord() : FFile(FilePath()) {
    FProblem = FileKindProblem(QFileInfo(FFile));
    if (!FProblem.isEmpty())
        return;
    FSettings = std::make_unique<QSettings>(FFile, QSettings::NativeFormat);
    if (!FSettings->isWritable())
        FProblem = QStringLiteral("it cannot be written");
}

bool TAcceptanceRecord::Record(const std::string& agreementName) {
    if (!FProblem.isEmpty())
        return false;
    FSettings->setValue(QString::fromLatin1(agreementName), 1);
    FSettings->sync();
    // A file QSettings could not read is written all the same: only an
    // access error keeps the record from it.
    if (FSettings->status() == QSettings::AccessError)
        FProblem = QStringLiteral("it cannot be written");
    return FProblem.isEmpty();
}

QString TAcceptanceRecord::Message() const {
    return QStringLiteral("Your acceptance of the license agreement cannot be recorded in "
                          "the settings file '%1': %2. The program ends.")
        .arg(FFile, FProblem);
}

} // namespace jigsaws

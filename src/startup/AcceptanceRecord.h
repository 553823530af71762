#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <string>

namespace jigsaws {

// The per-user settings file where the agreement's acceptance is recorded.
// The file is checked before anything reads it: QSettings would wait for ever
// on a named pipe, and a folder or a read-only file would lose the record
// without a word.
class TAcceptanceRecord {
public:
    // Opens the settings file; Problem() says why it cannot take the record.
    TAcceptanceRecord();

    // Empty when the record can be written.
    const QString& Problem() const { return FProblem; }

    // Writes the record under the agreement's name; false with Problem() set
    // when it did not reach the file.
    bool Record(const std::string& agreementName);

    // What the user is told when the acceptance cannot be recorded.
    QString Message() const;

    // The settings file of the product's organisation and application.
    static QString FilePath();

private:
    QString FFile;
    QString FProblem;
    std::unique_ptr<QSettings> FSettings;
};

} // namespace jigsaws

// A damaged settings file: moved aside with one message and started afresh,
// instead of being cut down silently or reported as unwritable.

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include "startup/AcceptanceRecord.h"
#include "startup/SettingsFile.h"

namespace jigsaws {
namespace {

// Gives the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to no bytes.
QByteArray Contents(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The parent directories are made first because SetUp removes the whole settings directory; a
// failed ASSERT here leaves only this helper, not the test.
void Put(const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

// The files beside the settings file that hold a damaged one.
QStringList SetAside(const QString& file) {
    const QFileInfo info(file);
    return QDir(info.path()).entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}

// Each test starts and ends with the settings file's directory removed, so set-aside copies left
// by another test cannot be counted.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { QDir(QFileInfo(File).path()).removeRecursively(); }
    void TearDown() override { QDir(QFileInfo(File).path()).removeRecursively(); }
    const QString File = SettingsFilePath();
};

TEST_F(SettingsFile, ADamagedFileIsKeptAsideAndTheAcceptanceIsRecordedInAFreshOne) {
    // Non-text bytes and a section header that never closes; the explicit length fixes exactly how
    // many bytes are written.
    const QByteArray garbage("\x01\x02\xff\xfe garbage without an equals sign\n[unclosed", 42);
    Put(File, garbage);

    const QString message = SetAsideDamagedSettings(File);
    EXPECT_TRUE(message.contains(QStringLiteral("damaged"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(File))) << message.toStdString();
    const QStringList aside = SetAside(File);
    // Exactly one copy beside the file, holding the damaged bytes unchanged, with the original
    // path gone.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Contents(QFileInfo(File).path() + QLatin1Char('/') + aside[0]), garbage);
    EXPECT_FALSE(QFile::exists(File));

    // Recording must then write into a fresh file at the same path, and checking that file again
    // finds nothing to report.
    TAcceptanceRecord record;
    EXPECT_TRUE(record.Record("{A}")) << record.Message().toStdString();
    EXPECT_EQ(QSettings(File, QSettings::NativeFormat).value(QStringLiteral("{A}")), QVariant(1));
    EXPECT_EQ(SetAsideDamagedSettings(File), QString());
}

// A missing file and a well-formed one both give an empty message and no copy, and the sound
// file's bytes are left byte for byte as they were.
TEST_F(SettingsFile, ASoundOrMissingFileIsLeftAsItIs) {
    EXPECT_EQ(SetAsideDamagedSettings(File), QString());
    EXPECT_FALSE(QFile::exists(File));
    const QByteArray sound("[General]\nRecentFiles=/a.png, /b.png\n{A}=1\n");
    Put(File, sound);
    EXPECT_EQ(SetAsideDamagedSettings(File), QString());
    EXPECT_EQ(Contents(File), sound);
    EXPECT_TRUE(SetAside(File).isEmpty());
}

} // namespace
} // namespace jigsaws

// File names go between Qt and the standard library without losing a
// character: a file Qt names is the file the standard library opens.

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "qtglue/FilePaths.h"

namespace jigsaws {
namespace {

// Names people give their pictures and games, beyond plain ASCII.
const QString Names[] = {
    QStringLiteral("holiday.jpg"),
    QStringLiteral("My game (2).pcp"),
    QStringLiteral("Grüße aus Köln.jigsaw"),
    QStringLiteral("夏の海.png"),
    QStringLiteral("emoji 🧩.jpg"),
};

TEST(FilePaths, ANameComesBackAsItWas) {
    for (const QString& name : Names) {
        SCOPED_TRACE(name.toStdString());
        const QString full = QStringLiteral("/home/anna/Bilder/") + name;
        EXPECT_EQ(QtPath(FileSystemPath(full)), full);
        EXPECT_EQ(QtPath(FileSystemPath(full).filename()), name);
    }
}

TEST(FilePaths, AFileQtWritesIsTheFileTheStandardLibraryReads) {
    const testing::TTempDir dir;
    const QString folder = QtPath(dir.Path());
    for (const QString& name : Names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
        file.close();
        std::ifstream in(FileSystemPath(file.fileName()), std::ios::binary);
        ASSERT_TRUE(in) << "the standard library cannot open what Qt wrote";
        std::ostringstream read;
        read << in.rdbuf();
        EXPECT_EQ(read.str(), name.toUtf8().toStdString());
    }
    // And the names the system lists are the ones Qt gave.
    QStringList listed;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        listed << QtPath(entry.path().filename());
    listed.sort();
    QStringList given(std::begin(Names), std::end(Names));
    given.sort();
    EXPECT_EQ(listed, given);
}

} // namespace
} // namespace jigsaws

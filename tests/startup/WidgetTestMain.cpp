// The widget tests run real widgets; they need an application object, on the
// offscreen platform unless the caller chose another, and settings kept in a
// temporary directory instead of the user's own.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"

namespace {

QTemporaryDir* SettingsDir = nullptr;

class TQtEnvironment : public ::testing::Environment {
public:
    TQtEnvironment(int& argc, char** argv) : FArgc(argc), FArgv(argv) {}
    void SetUp() override {
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        FSettingsDir = std::make_unique<QTemporaryDir>();
        SettingsDir = FSettingsDir.get();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FSettingsDir->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FSettingsDir->path());
        // The acceptance is recorded in the per-user configuration folder.
        qputenv("XDG_CONFIG_HOME", FSettingsDir->path().toLocal8Bit());
    }
    void TearDown() override {
        SettingsDir = nullptr;
        FSettingsDir.reset();
        FApplication.reset();
    }

private:
    int& FArgc;
    char** FArgv;
    std::unique_ptr<QApplication> FApplication;
    std::unique_ptr<QTemporaryDir> FSettingsDir;
};

} // namespace

std::string jigsaws::testing::TestSettingsDirectory() { return SettingsDir->path().toStdString(); }

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}

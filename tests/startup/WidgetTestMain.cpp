// The widget tests run real widgets; they need an application object, on the
// offscreen platform unless the caller chose another, and settings kept in a
// temporary directory instead of the user's own.

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "WidgetTestSupport.h"
#include "qtglue/FilePaths.h"

namespace {

const jigsaws::testing::TTempDir* SettingsDir = nullptr;

class TQtEnvironment : public ::testing::Environment {
public:
    TQtEnvironment(int& argc, char** argv) : FArgc(argc), FArgv(argv) {}
    void SetUp() override {
        FApplication = std::make_unique<QApplication>(FArgc, FArgv);
        FSettingsDir = std::make_unique<jigsaws::testing::TTempDir>();
        SettingsDir = FSettingsDir.get();
        const QString settings = jigsaws::QtPath(FSettingsDir->Path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
        // The acceptance is recorded in the per-user configuration folder.
        qputenv("XDG_CONFIG_HOME", FSettingsDir->Path().c_str());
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
    std::unique_ptr<jigsaws::testing::TTempDir> FSettingsDir;
};

} // namespace

std::string jigsaws::testing::TestSettingsDirectory() { return SettingsDir->Path().string(); }

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}

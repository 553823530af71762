// The guard against errors leaving event handlers lives in the player's own
// application object, so these tests run under it instead of a plain one.

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "startup/PlayerApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    jigsaws::TPlayerApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quolby"));
    QApplication::setApplicationName(QStringLiteral("Jigsaws"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

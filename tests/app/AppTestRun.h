#pragma once

// The main window's tests run real widgets: they need an application object,
// on the offscreen platform unless the caller chose another, and settings
// kept in a temporary directory instead of the user's own.

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "qtglue/FilePaths.h"
#include "startup/ProductName.h"

namespace jigsaws::testing {

template <class TApplication>
int RunAppTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QApplication::setOrganizationName(QLatin1String(product::Organisation));
    QApplication::setApplicationName(QLatin1String(product::Application));
    // Tests close main windows; that must not end anything.
    QApplication::setQuitOnLastWindowClosed(false);
    const TTempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QtPath(settings.Path()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QtPath(settings.Path()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace jigsaws::testing

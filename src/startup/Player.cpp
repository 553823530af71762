#include "startup/Player.h"

#include <QCursor>
#include <QSettings>

#include <exception>

#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"
#include "startup/dlgLicense.h"

namespace jigsaws {

namespace {

// Loads of package records show the hourglass while they read and decode.
void ShowHourglassDuringLoads() {
    SetLoadBusyHandler([](bool busy) {
        if (busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace

bool AcceptAgreement(const TPuzzlePackage& package) {
    if (!package.AgreementRecord)
        return true;
    QSettings settings(QStringLiteral("Quolby"), QStringLiteral("Jigsaws"));
    if (!settings.isWritable())
        return false;

    TdlgLicense dialog;
    std::string text;
    package.AgreementRecord->LoadText(text);
    dialog.SetAgreementText(text);
    if (dialog.exec() != mrYes)
        return false;
    // Recorded on every acceptance and never read: the agreement is asked at
    // every start.
    settings.setValue(QString::fromLatin1(package.AgreementRecord->Header.NameText()), 1);
    settings.sync();
    return true;
}

int RunMainBlock(const std::filesystem::path& packageFile, const TMainWindowFactory& createMainWindow) {
    TPlayerSession session;
    TMainWindow main = createMainWindow(session);
    session.SplashScreen = std::make_unique<TdlgSplashScreen>(session.Package, main.Window.get());
    ReadPuzzlePackage(packageFile, session.Package, *main.Records);
    if (!AcceptAgreement(session.Package))
        return 0;
    session.SplashScreen->ShowStartPages();
    if (!main.Window->isVisible())
        main.Window->show();
    // The keyboard goes to the main window once the pages have closed.
    main.Window->activateWindow();
    return QApplication::exec();
}

int Player(int& argc, char** argv, const TMainWindowFactory& createMainWindow) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quolby"));
    QApplication::setApplicationName(QStringLiteral("Jigsaws"));
    ShowHourglassDuringLoads();
    try {
        return RunMainBlock(ExecutablePath(), createMainWindow);
    } catch (const std::exception& error) {
        ShowError(error);
        return 1;
    }
}

} // namespace jigsaws

#include "startup/Player.h"

#include <QCursor>

#include <exception>
#include <stdexcept>

#include "startup/AcceptanceRecord.h"
#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"
#include "startup/PlayerApplication.h"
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
    TAcceptanceRecord record;
    if (!record.Problem().isEmpty()) {
        ShowError(std::runtime_error(record.Message().toStdString()));
        return false;
    }

    TdlgLicense dialog;
    std::string text;
    package.AgreementRecord->LoadText(text);
    dialog.SetAgreementText(text);
    if (dialog.exec() != mrYes)
        return false;
    // Recorded on every acceptance and never read: the agreement is asked at
    // every start.
    if (!record.Record(package.AgreementRecord->Header.NameText())) {
        ShowError(std::runtime_error(record.Message().toStdString()));
        return false;
    }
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
    TPlayerApplication application(argc, argv);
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

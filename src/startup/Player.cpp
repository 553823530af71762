#include "startup/Player.h"

#include <QCursor>
#include <QTextStream>

#include <exception>
#include <optional>
#include <stdexcept>

#include "startup/AcceptanceRecord.h"
#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"
#include "startup/PlayerApplication.h"
#include "startup/PlayerCommandLine.h"
#include "startup/ProductName.h"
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

TPlayerCommandLine ReadCommandLine() {
    return ReadPlayerCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationVersion());
}

std::optional<int> Answer(const TPlayerCommandLine& commandLine) {
    QTextStream out(stdout), err(stderr);
    return AnswerCommandLine(commandLine, out, err);
}

// --help and --version answer before the window system is reached, so that
// they work where there is no display. Qt's own options (-platform, ...) are
// unknown here: a command line with them is read again once the application
// has taken them.
std::optional<int> AnswerBeforeTheWindowSystem(int& argc, char** argv) {
    const QCoreApplication probe(argc, argv);
    const TPlayerCommandLine commandLine = ReadCommandLine();
    if (commandLine.Action == TPlayerCommandLine::EAction::Refuse)
        return std::nullopt;
    return Answer(commandLine);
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
    if (const std::optional<int> status = AnswerBeforeTheWindowSystem(argc, argv))
        return *status;
    TPlayerApplication application(argc, argv);
    QApplication::setOrganizationName(QLatin1String(product::Organisation));
    QApplication::setApplicationName(QLatin1String(product::Application));
    if (const std::optional<int> status = Answer(ReadCommandLine()))
        return *status;
    ShowHourglassDuringLoads();
    try {
        return RunMainBlock(ExecutablePath(), createMainWindow);
    } catch (const std::exception& error) {
        ShowError(error);
        return 1;
    }
}

} // namespace jigsaws

#include "startup/Player.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>
#include <optional>
#include <stdexcept>

#include "qtglue/BusyCursor.h"
#include "qtglue/FilePaths.h"
#include "startup/AcceptanceRecord.h"
#include "startup/ErrorDisplay.h"
#include "startup/ModalResult.h"
#include "startup/PlayerApplication.h"
#include "startup/PlayerCommandLine.h"
#include "startup/PlayerFile.h"
#include "startup/ProductName.h"
#include "startup/RecentFiles.h"
#include "startup/SettingsFile.h"
#include "startup/dlgLicense.h"

namespace jigsaws {

namespace {

// Loads of package records show the hourglass while they read and decode.
void ShowHourglassDuringLoads() { SetLoadBusyHandler(ShowBusyCursor); }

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

// Keeps the puzzle picture and settings records of the package until the main
// window is there to take them.
class TKeptRecords : public TPuzzleRecordSink {
public:
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override {
        FPicture = std::move(record);
    }
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override {
        FSettings = std::move(record);
    }
    const TResPointer* Picture() const { return FPicture.get(); }
    void HandTo(TPuzzleRecordSink& target) {
        if (FPicture)
            target.SetPuzzlePictureRecord(std::move(FPicture));
        if (FSettings)
            target.SetSettingsRecord(std::move(FSettings));
    }

private:
    std::unique_ptr<TResPointer> FPicture;
    std::unique_ptr<TResPointer> FSettings;
};

// Opens one file for the first game; throws with the reason.
void OpenStartFile(const QString& file, TPlayerSession& session, const TMainWindow& main) {
    switch (ClassifyPlayerFile(file)) {
    case EPlayerFileKind::Puzzle: {
        ReadPuzzlePackage(FileSystemPath(file), session.Package, *main.Records);
        break;
    }
    case EPlayerFileKind::PictureGame:
        main.Pictures->OpenPictureGameFile(file);
        break;
    case EPlayerFileKind::Picture:
        main.Pictures->OpenPictureFile(file);
        break;
    }
    RememberRecentFile(file);
}

// The first game of the player without a puzzle of its own; false when the
// user chose to leave. A file that cannot be opened is explained and the user
// may choose another.
bool StartOwnGame(TPlayerSession& session, const TMainWindow& main, const TPlayerStart& start) {
    QString file = start.File;
    QString problem;
    for (;;) {
        if (file.isEmpty()) {
            const TStartChoice choice = start.Ask(problem, main.Pictures->CanResumeLastGame());
            if (choice.Kind == TStartChoice::EKind::Quit)
                return false;
            try {
                if (choice.Kind == TStartChoice::EKind::DemoPicture) {
                    main.Pictures->OpenDemoPicture();
                    return true;
                }
                if (choice.Kind == TStartChoice::EKind::LastGame) {
                    main.Pictures->ResumeLastGame();
                    return true;
                }
            } catch (const std::exception& error) {
                problem = QString::fromLocal8Bit(error.what());
                continue;
            }
            file = choice.File;
        }
        try {
            OpenStartFile(file, session, main);
            return true;
        } catch (const std::exception& error) {
            problem = QString::fromLocal8Bit(error.what());
            file.clear();
        }
    }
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

int RunMainBlock(const std::filesystem::path& packageFile, const TMainWindowFactory& createMainWindow,
                 const TPlayerStart& start) {
    TPlayerSession session;
    session.PieceCount = start.Pieces;
    // The package is read first, so that its picture decodes while the main
    // window is built.
    TKeptRecords records;
    ReadPuzzlePackage(packageFile, session.Package, records);
    const bool hasPicture = records.Picture() != nullptr;
    if (hasPicture && start.File.isEmpty())
        session.FirstPicture.Start(*records.Picture());
    TMainWindow main = createMainWindow(session);
    session.SplashScreen = std::make_unique<TdlgSplashScreen>(session.Package, main.Window.get());
    records.HandTo(*main.Records);
    if (hasPicture && !start.File.isEmpty()) {
        QTextStream(stderr) << "This puzzle plays its own picture; open '" << start.File
                            << "' with jigsaws-player.\n";
        return 2;
    }
    if (hasPicture && start.Pieces > 0) {
        // Its challenges are the publisher's.
        QTextStream(stderr) << "This puzzle is played at its own challenges; --pieces is for "
                               "pictures played with jigsaws-player.\n";
        return 2;
    }
    if (!hasPicture && main.Pictures != nullptr && !StartOwnGame(session, main, start))
        return 0;
    if (!AcceptAgreement(session.Package))
        return 0;
    session.SplashScreen->ShowStartPages();
    if (session.EndRequested)
        return 0;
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
    const TPlayerCommandLine commandLine = ReadCommandLine();
    if (const std::optional<int> status = Answer(commandLine))
        return *status;
    ShowHourglassDuringLoads();
    if (const QString note = SetAsideDamagedSettings(SettingsFilePath()); !note.isEmpty())
        ShowError(std::runtime_error(note.toStdString()));
    try {
        return RunMainBlock(ExecutablePath(), createMainWindow, {commandLine.File, AskPlayerStart, commandLine.Pieces});
    } catch (const std::exception& error) {
        ShowError(error);
        return 1;
    }
}

} // namespace jigsaws

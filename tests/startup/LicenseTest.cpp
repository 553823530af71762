// The agreement window, the acceptance record, and the main block's order.

#include <QButtonGroup>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <sys/stat.h>

#include "PackageFixtures.h"
#include "WidgetTestSupport.h"
#include "startup/ModalResult.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "startup/Player.h"
#include "startup/dlgLicense.h"

namespace jigsaws {
namespace {

using namespace jigsaws::testing;

// Serves both as the package agreement's name and as the settings key under which acceptance is
// recorded; Recorded reads that key.
const std::string AgreementName = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
// Holds bytes above 0x7F and CRLF line ends. ShowsTheCodePage1252TextLineByLine expects these
// shown as ©, é and curly quotes, with the CRLFs becoming LF line breaks.
const std::string AgreementText = "Terms \xA9 Quolby\r\nCaf\xE9 rules\r\n\x93quoted\x94";

// On the indicator and the start of the caption: a radio button reacts there
// only, not across its whole width.
void Click(QAbstractButton* button) {
    // Clicks 8 pixels from the left edge, halfway down.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The dialog starts with Decline checked, so Next starts disabled. Next then follows each change
// of choice.
TEST(LicenseWindow, NextIsEnabledExactlyWhileAcceptIsChosen) {
    TdlgLicense w;
    w.show();
    EXPECT_TRUE(w.rbDecline->isChecked());
    EXPECT_FALSE(w.bntNext->isEnabled());
    Click(w.rbAccept);
    EXPECT_TRUE(w.bntNext->isEnabled());
    Click(w.rbDecline);
    EXPECT_FALSE(w.bntNext->isEnabled());
    EXPECT_EQ(w.windowTitle(), "License Agreement");
    EXPECT_EQ(w.rbAccept->text(), "I &accept the license agreement");
}

// A 9000 by 9000 request is larger than any screen, so the dialog must be clamped until its frame
// fits the available geometry and Next is still reachable.
TEST(LicenseWindow, NeverLargerThanTheScreen) {
    TdlgLicense w;
    w.resize(9000, 9000);
    w.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w.frameGeometry()))
        << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    EXPECT_TRUE(w.bntNext->isVisible());
}

TEST(LicenseWindow, ShowsTheCodePage1252TextLineByLine) {
    TdlgLicense w;
    w.SetAgreementText(AgreementText);
    EXPECT_EQ(w.memLicense->toPlainText(),
              QString::fromUtf8("Terms \u00A9 Quolby\nCaf\u00E9 rules\n\u201Cquoted\u201D"));
    EXPECT_TRUE(w.memLicense->isReadOnly());
}

// Removing the newlines from the shown text, and CR and LF from the input, must leave the same
// string, so breaking only inserts line breaks and never drops a character. Every line must also
// stay within AgreementLineLimit.
TEST(LicenseWindow, ALongLineIsShownWholeInLinesTheMemoLaysOutAtOnce) {
    struct Case {
        const char* What;
        std::string Text;
        bool WordsWhole;
    };
    std::string words;
    // The suffix words.size() % 7919 changes the word lengths, so the spaces do not fall at evenly
    // repeating columns.
    while (words.size() < 4 * 1024 * 1024)
        words += "agreement" + std::to_string(words.size() % 7919) + " ";
    const Case cases[] = {
        {"1 MiB without a space", std::string(1024 * 1024, 'x'), false},
        {"4 MiB of words", words, true},
        {"long lines between short ones",
         "short\r\n" + std::string(2500, 'y') + "\r\n\r\n" + words.substr(0, 3000) + "\r\nend",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TdlgLicense w;
        w.SetAgreementText(c.Text);
        const QString shown = w.memLicense->toPlainText();
        QString joined = shown;
        joined.remove(QLatin1Char('\n'));
        QString expected = QString::fromLatin1(c.Text);
        expected.remove(QLatin1Char('\r'));
        expected.remove(QLatin1Char('\n'));
        // EXPECT_TRUE reports only that the strings differ, without printing both multi-megabyte
        // strings.
        EXPECT_TRUE(joined == expected);
        const auto lines = QStringView(shown).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_LE(lines[i].size(), AgreementLineLimit) << "line " << i;
            // Broken after a space, so no word is cut.
            if (c.WordsWhole && i + 1 < lines.size()) {
                // This check applies only where the case promises whole words. The last line has
                // no break after it, so it is skipped.
                ASSERT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << "line " << i;
            }
        }
    }
}

// A long line breaks after its last space in the second half of the limit;
// a space further back is out of reach and the line is cut at the limit.
TEST(LicenseWindow, ALongLineBreaksAfterASpaceOnlyWithinReach) {
    // Builds a line three limits long of 'x', with a single space at the given index.
    const auto line = [](qsizetype space) {
        std::string text(3 * AgreementLineLimit, 'x');
        text[static_cast<std::size_t>(space)] = ' ';
        return text;
    };
    // With limit L: a space at L/2-1 is out of reach, so the line is cut at L. A space at L/2
    // breaks right after it, at L/2+1. A space at L-1 also breaks at L. A space at L-2 breaks at
    // L-1.
    const struct {
        qsizetype Space;
        qsizetype FirstLine;
    } cases[] = {
        {AgreementLineLimit / 2 - 1, AgreementLineLimit},
        {AgreementLineLimit / 2, AgreementLineLimit / 2 + 1},
        {AgreementLineLimit - 1, AgreementLineLimit},
        {AgreementLineLimit - 2, AgreementLineLimit - 1},
    };
    // The index of the first '\n' is the length of the first line.
    for (const auto& c : cases)
        EXPECT_EQ(AgreementDisplayText(line(c.Space)).indexOf(QLatin1Char('\n')), c.FirstLine) << c.Space;
}

// Enter while Decline is chosen must not close the dialog with Yes or Cancel; that case expects
// DriveModal to give -1.
TEST(LicenseWindow, EndsWithYesOnlyThroughAcceptAndNext) {
    struct Case {
        const char* What;
        std::function<void(TdlgLicense&)> Drive;
        int Result;
    };
    const Case cases[] = {
        {"accept, next", [](TdlgLicense& w) { Click(w.rbAccept), Click(w.bntNext); }, mrYes},
        {"cancel", [](TdlgLicense& w) { Click(w.bntPrev); }, mrCancel},
        {"accept, cancel", [](TdlgLicense& w) { Click(w.rbAccept), Click(w.bntPrev); }, mrCancel},
        {"close button", [](TdlgLicense& w) { w.close(); }, mrCancel},
        {"escape", [](TdlgLicense& w) { QTest::keyClick(&w, Qt::Key_Escape); }, mrCancel},
        {"enter with decline chosen", [](TdlgLicense& w) { QTest::keyClick(&w, Qt::Key_Return); }, -1},
    };
    for (const Case& c : cases) {
        TdlgLicense w;
        // Each case gets a new dialog, so one case's choice cannot carry over into the next.
        EXPECT_EQ(DriveModal<TdlgLicense>([&] { return w.exec(); }, c.Drive), c.Result) << c.What;
    }
}

// Clears the settings store before each test, so an acceptance recorded by an earlier test is not
// seen. Package returns a reference into Read, which stays valid until the next Package call or
// the end of the test.
class Agreement : public ::testing::Test {
protected:
    void SetUp() override { QSettings(QStringLiteral("Quolby"), QStringLiteral("Jigsaws")).clear(); }

    TPuzzlePackage& Package(bool withAgreement) {
        TPackageContents contents;
        if (withAgreement)
            contents.Agreement = TPackageAgreement{AgreementName, AgreementText};
        Read = ReadBytesAsPackage(Dir, BuildPuzzlePackage(contents));
        return Read->Package;
    }

    // Gives an invalid QVariant when nothing has been recorded.
    static QVariant Recorded() {
        return QSettings(QStringLiteral("Quolby"), QStringLiteral("Jigsaws"))
            .value(QString::fromStdString(AgreementName));
    }

    TTempDir Dir;
    std::unique_ptr<TReadPackage> Read;
};

// Runs AcceptAgreement, answering its window with `drive`; returns whether the
// program may go on and counts the windows shown.
bool Answer(const TPuzzlePackage& package, const std::function<void(TdlgLicense&)>& drive, int& shown) {
    bool goOn = false;
    // The first lambda returns 0 only to satisfy DriveModal; AcceptAgreement's answer comes back
    // through goOn.
    DriveModal<TdlgLicense>(
        [&] {
            goOn = AcceptAgreement(package);
            return 0;
        },
        [&](TdlgLicense& w) {
            ++shown;
            // Every window shown must display the agreement text already decoded, with é and not
            // the raw byte.
            EXPECT_NE(w.memLicense->toPlainText().indexOf(QStringLiteral("Caf\u00E9")), -1);
            drive(w);
        });
    return goOn;
}

// Two starts in a row: the window is shown both times, even though the record from the first start
// is already there.
TEST_F(Agreement, AcceptanceIsRecordedAndAskedAgainAtEveryStart) {
    const TPuzzlePackage& package = Package(true);
    int shown = 0;
    for (int start = 0; start < 2; ++start) {
        EXPECT_TRUE(Answer(package, [](TdlgLicense& w) { Click(w.rbAccept), Click(w.bntNext); }, shown));
        EXPECT_EQ(Recorded(), QVariant(1));
    }
    EXPECT_EQ(shown, 2);
}

TEST_F(Agreement, DecliningEndsTheProgramAndRecordsNothing) {
    const TPuzzlePackage& package = Package(true);
    int shown = 0;
    EXPECT_FALSE(Answer(package, [](TdlgLicense& w) { Click(w.bntPrev); }, shown));
    EXPECT_EQ(shown, 1);
    // Declining leaves the key absent, not set to another value.
    EXPECT_FALSE(Recorded().isValid());
}

TEST_F(Agreement, WithoutAnAgreementRecordNothingIsShownOrTouched) {
    const TPuzzlePackage& package = Package(false);
    int shown = 0;
    EXPECT_TRUE(Answer(package, [](TdlgLicense&) {}, shown));
    EXPECT_EQ(shown, 0);
    // No keys at all: without an agreement, not even an empty record is written.
    EXPECT_TRUE(QSettings(QStringLiteral("Quolby"), QStringLiteral("Jigsaws")).allKeys().isEmpty());
}

// Three ways the settings path cannot hold the file. AcceptAgreement must show a message box
// before any agreement window (shown stays 0) and return false. The message must name both the
// general failure and this case's reason.
TEST_F(Agreement, ASettingsFileThatCannotTakeTheRecordIsReportedBeforeTheEnd) {
    const TPuzzlePackage& package = Package(true);
    const std::filesystem::path folder = std::filesystem::path(TestSettingsDirectory()) / "Quolby";
    const std::filesystem::path file = folder / "Jigsaws.conf";
    struct Case {
        const char* What;
        std::function<void()> Make;
        const char* Reason;
    };
    const Case cases[] = {
        {"a named pipe",
         [&] {
             std::filesystem::create_directories(folder);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "not a regular file"},
        {"a folder", [&] { std::filesystem::create_directories(file); }, "folder"},
        {"below a plain file", [&] { WriteFile(folder, TextBytes("not a folder")); },
         "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Clearing before and after each case lets every case, and every later test, start with no
        // folder.
        std::filesystem::remove_all(folder);
        c.Make();
        QString message;
        const QObject context;
        // Captures the message box's text and closes it, so Answer is not left blocked on the box.
        WhenModal<QMessageBox>(context, [&message](QMessageBox& box) {
            message = box.text();
            box.accept();
        });
        int shown = 0;
        EXPECT_FALSE(Answer(package, [](TdlgLicense& w) { Click(w.rbAccept), Click(w.bntNext); }, shown));
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(message.contains(QStringLiteral("cannot be recorded"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.Reason))) << message.toStdString();
        std::filesystem::remove_all(folder);
    }
}

// A main window that notes what the main block does with it.
class TFakeMainWindow : public QWidget, public TPuzzleRecordSink {
public:
    // Also stores the session in the static pointer, so a test that never reaches the window can
    // still set EndRequested.
    explicit TFakeMainWindow(TPlayerSession& session) : FSession(session) { Session = &session; }
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override { Picture = std::move(record); }
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override { Settings = std::move(record); }

    // Counts how many times any fake window was shown; FakeMainWindow resets it before each main
    // block.
    static inline int Shows = 0;
    static inline bool PagesOpenAtFirstShow = false;
    // The session of the last window made.
    static inline TPlayerSession* Session = nullptr;
    std::unique_ptr<TResPointer> Picture;
    std::unique_ptr<TResPointer> Settings;

protected:
    // On the first show only, records whether the start-page window was still visible.
    void showEvent(QShowEvent*) override {
        if (Shows++ == 0)
            PagesOpenAtFirstShow = FSession.SplashScreen->isVisible();
        // Leave at once, so the message loop ends.
        QTimer::singleShot(0, this, &QWidget::close);
    }

private:
    TPlayerSession& FSession;
};

// Resets the statics so that each test's counts cover only its own run of the main block.
TMainWindowFactory FakeMainWindow() {
    TFakeMainWindow::Shows = 0;
    TFakeMainWindow::PagesOpenAtFirstShow = false;
    return [](TPlayerSession& session) { return MakeMainWindow(std::make_unique<TFakeMainWindow>(session)); };
}

// Contains an agreement, one start page, a puzzle picture and settings, which is enough for the
// main block to reach its main window.
TBytes PlayablePackage() {
    TPackageContents contents;
    contents.Agreement = TPackageAgreement{AgreementName, AgreementText};
    contents.StartPages = {{"s", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(4, 4)), clWhite}};
    contents.PuzzlePicture = TPackagePicture{"p", rfDeflatedBitmap, EncodeDeflatedBitmap(PatternBitmap(6, 4)), clWhite};
    contents.Settings = DefaultPuzzleSettings();
    return BuildPuzzlePackage(contents);
}

// Declining must make the main block return 0 with no main window ever shown and nothing recorded.
TEST_F(Agreement, MainBlockEndsBeforeAnythingOfPlayShowsWhenDeclined) {
    WriteFile(Dir.File("player"), PlayablePackage());
    const int result = DriveModal<TdlgLicense>([&] { return RunMainBlock(Dir.File("player"), FakeMainWindow()); },
                                               [&](TdlgLicense& w) {
                                                   Click(w.rbDecline);
                                                   Click(w.bntPrev);
                                               });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TFakeMainWindow::Shows, 0);
    EXPECT_FALSE(Recorded().isValid());
}

TEST_F(Agreement, MainBlockRunsAgreementThenStartPagesThenTheMainWindow) {
    WriteFile(Dir.File("player"), PlayablePackage());
    // The agreement first; once it is accepted, the start page.
    const QObject context;
    // The start-page handler is registered only once the agreement window is up, so the order of
    // the two windows is checked. The main window must not have been shown before the agreement.
    WhenModal<TdlgLicense>(context, [&context](TdlgLicense& license) {
        EXPECT_EQ(TFakeMainWindow::Shows, 0);
        WhenModal<TdlgSplashScreen>(context, [](TdlgSplashScreen& pages) {
            EXPECT_EQ(pages.bntNext->text(), "&Start");
            Click(pages.bntNext);
        });
        Click(license.rbAccept);
        Click(license.bntNext);
    });
    EXPECT_EQ(RunMainBlock(Dir.File("player"), FakeMainWindow()), 0);
    EXPECT_EQ(TFakeMainWindow::Shows, 1);
    // The start page is still up when the main window is first shown.
    EXPECT_TRUE(TFakeMainWindow::PagesOpenAtFirstShow);
    EXPECT_EQ(Recorded(), QVariant(1));
}

// A logout or a kill while the start pages are up: the program's answer ends
// the loops that run, and the main block must not start the main loop after
// them, or the program would go on as if nothing had been asked.
TEST_F(Agreement, MainBlockEndsWhenTheEndIsAskedForDuringTheStartPages) {
    WriteFile(Dir.File("player"), PlayablePackage());
    const QObject context;
    WhenModal<TdlgLicense>(context, [&context](TdlgLicense& license) {
        WhenModal<TdlgSplashScreen>(context, [](TdlgSplashScreen&) {
            // Marks the end as asked for, then ends the running loop.
            TFakeMainWindow::Session->EndRequested = true;
            QCoreApplication::exit(0);
        });
        Click(license.rbAccept);
        Click(license.bntNext);
    });
    // Should the main loop run after all, this ends it, with a status the
    // main block never gives.
    QTimer guard;
    // If the main loop runs after all, this 20-second guard ends it with 99, so the test fails
    // instead of hanging.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(std::chrono::seconds(20));
    EXPECT_EQ(RunMainBlock(Dir.File("player"), FakeMainWindow()), 0);
    EXPECT_EQ(TFakeMainWindow::Shows, 0);
}

} // namespace
} // namespace jigsaws

// The publisher's pack tool: its command line, what it writes, and that a
// failed run leaves nothing behind.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "PackageFixtures.h"
#include "package/PackageLimits.h"
#include "package/PictureDecoder.h"
#include "tools/pack/PackTool.h"

namespace jigsaws::pack {
namespace {

using namespace jigsaws::testing;

// Reads the whole file in binary mode, so comparisons see every byte unchanged.
TBytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

// A pipe that already holds `bytes` and whose writing end is closed, named as
// a file through /proc, the way a shell's process substitution hands one over.
class TFilledPipe {
public:
    // The writing end is closed once the bytes are in, so a reader gets end of file right after
    // them instead of waiting for more.
    explicit TFilledPipe(const TBytes& bytes) {
        if (::pipe(FEnds) != 0)
            throw std::runtime_error("no pipe");
        // Small enough for the pipe's buffer, so no reader has to wait.
        if (::write(FEnds[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("the pipe took less");
        ::close(FEnds[1]);
    }
    // Only the reading end is still open here; closing it ends the pipe.
    ~TFilledPipe() { ::close(FEnds[0]); }
    // Copies are deleted so that each descriptor has one owner and is closed once.
    TFilledPipe(const TFilledPipe&) = delete;
    TFilledPipe& operator=(const TFilledPipe&) = delete;
    // The path names this process's own descriptor, so the tool, run in the same process through
    // RunPackTool, can open it by name. A pipe can be read only once and has no size or position
    // to seek to.
    QString Name() const { return QStringLiteral("/proc/self/fd/%1").arg(FEnds[0]); }

private:
    // Index 0 is the reading end and index 1 the writing end, as pipe fills them.
    int FEnds[2] = {-1, -1};
};

// #RRGGBB puts red in the low byte: #8393CA gives red 83, green 93 and blue CA, so 0x00CA9383. The
// $ form is read as the stored number itself, so $FF is pure red.
TEST(PackOptions, ColoursAreReadInBothNotations) {
    EXPECT_EQ(ParseColor("#8393CA"), 0x00CA9383u);
    EXPECT_EQ(ParseColor("$00CA9383"), 0x00CA9383u);
    EXPECT_EQ(ParseColor("$FF"), 0x000000FFu);
}

TEST(PackOptions, PagesBoxesAndSwitchesAreRead) {
    const TPackOptions o = ParsePackOptions(
        {"--player", "p", "--output", "o", "--picture", "pic.jpg", "--start-page", "a.png@#FF0000",
         "--start-page", "mail@home.png", "--end-page", "e.png", "--table-color", "#010203", "--box",
         "1=Sky@$00112233", "--box", "10=Secret", "--auto-solve"});
    ASSERT_EQ(o.StartPages.size(), 2u);
    EXPECT_EQ(o.StartPages[0].File, "a.png");
    EXPECT_EQ(o.StartPages[0].Color, 0x000000FFu);
    EXPECT_EQ(o.StartPages[1].File, "mail@home.png");
    EXPECT_EQ(o.StartPages[1].Color, clWhite);
    // The table colour is kept in entry 0 of the settings, and #010203 is stored as 0x00030201.
    EXPECT_EQ(o.Settings.Entries[0].Color, 0x00030201u);
    // Box numbers index the entries directly, so box 1 is entry 1.
    EXPECT_EQ(o.Settings.Entries[1], (TBoxSetting{"Sky", 0x00112233}));
    EXPECT_EQ(o.Settings.Entries[10].Caption, "Secret");
    // A box given without @colour keeps the default colour for its entry and changes only its
    // caption.
    EXPECT_EQ(o.Settings.Entries[10].Color, DefaultPuzzleSettings().Entries[10].Color);
    EXPECT_TRUE(o.AutoSolve);
}

TEST(PackOptions, BadCommandLinesAreRefusedWithAReason) {
    // This is a complete, valid command line, so each case that extends it fails only because of
    // the option it adds.
    const QStringList base = {"--player", "p", "--output", "o", "--picture", "x.jpg"};
    struct Case {
        QStringList Args;
        const char* Reason;
    };
    // Giving neither --player nor --package-only, or giving both, brings the same message.
    // "Thirteen char" has 13 characters, one more than a caption may hold. A box with no "=" gets
    // the same message as a number out of range.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown argument"},
        {{"--output", "o", "--picture", "x"}, "--player or --package-only"},
        {base + QStringList{"--package-only"}, "--player or --package-only"},
        {{"--player", "p", "--picture", "x"}, "--output is missing"},
        {{"--player", "p", "--output", "o"}, "--picture is missing"},
        {base + QStringList{"--start-page"}, "needs a value"},
        {base + QStringList{"--table-color", "blue"}, "not a colour"},
        {base + QStringList{"--box", "11=X"}, "1 to 10"},
        {base + QStringList{"--box", "F1"}, "1 to 10"},
        {base + QStringList{"--box", "2=Thirteen char"}, "longer than 12"},
        {base + QStringList{"--box", QString::fromUtf8("2=\u65E5\u672C")}, "code page 1252"},
        {base + QStringList{"--agreement-name", "{A}"}, "goes with --agreement"},
        {base + QStringList{"--agreement", "a", "--agreement-name", QString(256, u'n')}, "longer than 255"},
    };
    for (const Case& c : cases) {
        try {
            ParsePackOptions(c.Args);
            // This line is reached only if parsing accepted the case, which is itself a failure.
            ADD_FAILURE() << c.Args.join(' ').toStdString() << ": accepted";
        } catch (const EUsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos)
                << c.Args.join(' ').toStdString() << ": " << e.what();
        }
    }
}

// Each test gets a fresh temporary directory holding a fake player, a 16 x 12 JPEG picture, a 7 x
// 5 PNG page and a short agreement already in code page 1252 with CR LF.
class PackTool : public ::testing::Test {
protected:
    void SetUp() override {
        Player = Dir.File("player");
        WriteFile(Player, PlayerBytes);
        // 0755 gives the owner read, write and execute, and everyone else read and execute.
        std::filesystem::permissions(Player, std::filesystem::perms(0755));
        Jpeg = EncodeJpeg(PatternBitmap(16, 12), false);
        WriteFile(Dir.File("picture.jpg"), Jpeg);
        Page = QImage(7, 5, QImage::Format_RGB32);
        // Each pixel's colour follows from its position, so a pixel read back shows whether the
        // page was kept. For example, (3, 2) is (90, 100, 200).
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                Page.setPixel(x, y, qRgb(x * 30, y * 50, 200));
        Page.save(Path("page.png"), "PNG");
        WriteFile(Dir.File("agreement.txt"), TextBytes("Agree\r\n\xE9"));
    }

    QString Path(const char* name) const { return QString::fromStdString(Dir.File(name).string()); }

    // Clears both captured streams first, so each run's output is checked alone, and returns the
    // tool's exit status.
    int Run(QStringList args) {
        Out.clear();
        Err.clear();
        QTextStream out(&Out), err(&Err);
        return RunPackTool(args, out, err);
    }

    // Index 1 of this list is the player path, which some tests replace. The first start page
    // carries the colour #102030, the second start page is the JPEG, and the PNG page also serves
    // as the end page.
    QStringList Publish(const char* output) const {
        return {"--player", QString::fromStdString(Player.string()), "--output", Path(output),
                "--picture", Path("picture.jpg"), "--start-page", Path("page.png") + "@#102030",
                "--start-page", Path("picture.jpg"), "--end-page", Path("page.png"),
                "--agreement", Path("agreement.txt"), "--agreement-name", "{GUID}",
                "--box", "3=Trees@#00FF00", "--auto-solve"};
    }

    // Whatever the tool leaves in the directory besides the inputs.
    QStringList Leftovers() const {
        // Only plain files are listed, and every input any test writes is taken out, so a
        // temporary file left behind by a run shows up.
        QStringList files = QDir(QString::fromStdString(Dir.Path().string())).entryList(QDir::Files);
        for (const char* input : {"player", "picture.jpg", "page.png", "agreement.txt", "broken.jpg", "text.png",
                                  "japanese.txt", "cmyk.jpg"})
            files.removeAll(input);
        return files;
    }

    TTempDir Dir;
    std::filesystem::path Player;
    // The tool only copies the player, so any bytes serve; the test checks that they come first in
    // the output, unchanged.
    const TBytes PlayerBytes = TextBytes("\x7F" "ELF bare player");
    TBytes Jpeg;
    QImage Page;
    QString Out;
    QString Err;
};

TEST_F(PackTool, WritesAnExecutablePlayerWithItsPackage) {
    ASSERT_EQ(Run(Publish("puzzle")), 0) << Err.toStdString();
    const auto output = Dir.File("puzzle");
    EXPECT_NE(std::filesystem::status(output).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);

    TPuzzlePackage package;
    TRecordingSink sink;
    ReadPuzzlePackage(output, package, sink);
    ASSERT_EQ(package.StartPages.size(), 2u);
    // #102030 is stored with red in the low byte, as 0x00302010.
    EXPECT_EQ(package.StartPages[0]->Header.Color, 0x00302010u);
    // The PNG page is stored as a deflated bitmap, while the JPEG page keeps its JPEG format.
    EXPECT_EQ(package.StartPages[0]->Header.Format, rfDeflatedBitmap);
    EXPECT_EQ(package.StartPages[1]->Header.Format, rfJpeg);
    ASSERT_EQ(package.EndPages.size(), 1u);
    ASSERT_EQ(sink.Pictures.size(), 1u);
    ASSERT_EQ(sink.Settings.size(), 1u);
    EXPECT_EQ(sink.Settings[0]->Header.Format, 1);

    // The player comes first, unchanged; the JPEG is kept as it was.
    std::ifstream in(output, std::ios::binary);
    TBytes head(PlayerBytes.size());
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, PlayerBytes);
    // The stored picture has exactly the JPEG's length, so it was not decoded and encoded again.
    EXPECT_EQ(sink.Pictures[0]->Header.Size, static_cast<std::int64_t>(Jpeg.size()));

    TBitmap32 page;
    package.StartPages[0]->LoadPicture(page);
    ASSERT_EQ(page.Width(), 7);
    // (3, 2) was set to qRgb(3 * 30, 2 * 50, 200), so the stored page kept its pixels.
    EXPECT_EQ(page.Pixel(3, 2), Color32(90, 100, 200));
    std::string text;
    package.AgreementRecord->LoadText(text);
    EXPECT_EQ(text, "Agree\r\n\xE9");
    TPuzzleSettings settings;
    sink.Settings[0]->LoadSettings(settings);
    EXPECT_EQ(settings.Entries[3], (TBoxSetting{"Trees", 0x0000FF00}));
    // Only the output may remain, with no temporary file beside it.
    EXPECT_TRUE(Leftovers() == QStringList{"puzzle"}) << Leftovers().join(' ').toStdString();
}

TEST_F(PackTool, ListsWhatItWrote) {
    ASSERT_EQ(Run(Publish("puzzle")), 0);
    EXPECT_EQ(Run({"--list", Path("puzzle")}), 0) << Out.toStdString();
    for (const char* expected : {"agreement", "start page", "puzzle picture", "end page", "settings", "{GUID}",
                                 "16 x 12 pixels", "auto-solve offered", "\"Trees\""})
        EXPECT_TRUE(Out.contains(QString::fromUtf8(expected))) << expected << "\n" << Out.toStdString();
    // The player alone holds no package, so listing it fails with status 1.
    EXPECT_EQ(Run({"--list", QString::fromStdString(Player.string())}), 1);
    EXPECT_TRUE(Out.contains("no package"));
}

TEST_F(PackTool, FailedRunsLeaveNoOutputAndKeepAnOldOne) {
    // The first 40 bytes of the JPEG make a truncated one.
    WriteFile(Dir.File("broken.jpg"), TBytes(Jpeg.begin(), Jpeg.begin() + 40));
    WriteFile(Dir.File("text.png"), TextBytes("not a picture"));
    WriteFile(Dir.File("old"), TextBytes("previous output"));
    WriteFile(Dir.File("japanese.txt"), TextBytes("Terms\nYes \u65E5\u672C"));
    WriteFile(Dir.File("cmyk.jpg"), EncodeCmykJpeg(8, 8));
    struct Case {
        const char* What;
        QStringList Extra;
        const char* Reason;
    };
    // In japanese.txt the second line is "Yes " followed by characters outside code page 1252, so
    // the first of them is reported at column 5.
    const Case cases[] = {
        {"missing picture", {"--end-page", Path("absent.png")}, "cannot read picture"},
        {"not a picture", {"--end-page", Path("text.png")}, "cannot read picture"},
        {"damaged JPEG", {"--end-page", Path("broken.jpg")}, "would not load"},
        {"missing agreement", {"--agreement", Path("absent.txt")}, "cannot read agreement"},
        {"agreement outside code page 1252", {"--agreement", Path("japanese.txt")}, "line 2, column 5"},
        {"CMYK JPEG", {"--end-page", Path("cmyk.jpg")}, "-colorspace sRGB"},
    };
    for (const Case& c : cases) {
        // Each case adds options after a valid command line, and the run must fail with status 1
        // while "old" already exists.
        EXPECT_EQ(Run(Publish("old") + c.Extra), 1) << c.What;
        EXPECT_TRUE(Err.contains(QString::fromUtf8(c.Reason))) << c.What << ": " << Err.toStdString();
        // After each failure only the previous output remains, with no temporary file beside it.
        EXPECT_TRUE(Leftovers() == QStringList{"old"}) << c.What << ": " << Leftovers().join(' ').toStdString();
    }
    QFile old(Path("old"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The earlier output is still exactly as it was.
    EXPECT_EQ(old.readAll(), "previous output");
}

TEST_F(PackTool, RefusesAPlayerThatAlreadyCarriesAPackage) {
    ASSERT_EQ(Run(Publish("puzzle")), 0);
    QStringList args = Publish("again");
    // Uses the packed puzzle as the player, which already carries a package.
    args[1] = Path("puzzle");
    EXPECT_EQ(Run(args), 1);
    EXPECT_TRUE(Err.contains("already carries a package")) << Err.toStdString();
    // Writing the output over the player itself is refused.
    QStringList self = Publish("player");
    EXPECT_EQ(Run(self), 1);
    EXPECT_TRUE(Err.contains("replace the player")) << Err.toStdString();
}

TEST_F(PackTool, PackageOnlyWritesNoPlayer) {
    QStringList args = Publish("pkg");
    // Removing index 0 twice drops --player and its path.
    args.removeAt(0);
    args.removeAt(0);
    args << "--package-only";
    ASSERT_EQ(Run(args), 0) << Err.toStdString();
    std::ifstream in(Dir.File("pkg"), std::ios::binary);
    // The file starts with the leading marker's name.
    char first[17] = {};
    in.read(first, 17);
    // The first byte is a length, 16, which is the length of the name that follows it.
    EXPECT_EQ(first[0], 16);
    EXPECT_EQ(std::string(first + 1, 16), "THIS IS A MARKER");
}

TEST_F(PackTool, HelpExplainsEveryOptionAndBadUsageExitsWith2) {
    EXPECT_EQ(Run({"--help"}), 0);
    for (const char* option : {"--player", "--output", "--package-only", "--picture", "--start-page", "--end-page",
                               "--agreement", "--agreement-name", "--table-color", "--box", "--auto-solve", "--quiet",
                               "--list"})
        EXPECT_TRUE(Out.contains(QString::fromLatin1(option))) << option;
    // An unknown argument is a usage error, with exit status 2 rather than the 1 of a failed run.
    EXPECT_EQ(Run({"--nonsense"}), 2);
    EXPECT_TRUE(Err.contains("unknown argument"));
}

TEST(PackOptions, AnAgreementWithoutANameGetsANewGuid) {
    const QStringList args = {"--player", "p", "--output", "o", "--picture", "x.jpg", "--agreement", "a.txt"};
    // Parsing the same arguments twice must give two different names, so the name is made anew on
    // each parse.
    const TPackOptions first = ParsePackOptions(args), second = ParsePackOptions(args);
    // Uppercase hexadecimal digits in groups of 8-4-4-4-12, inside braces.
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(first.AgreementName).hasMatch()) << first.AgreementName.toStdString();
    // AgreementNameChosen is true only when the tool made the name, not when it was given.
    EXPECT_TRUE(first.AgreementNameChosen);
    EXPECT_NE(first.AgreementName, second.AgreementName);
    const TPackOptions named = ParsePackOptions(args + QStringList{"--agreement-name", "{Mine}"});
    EXPECT_EQ(named.AgreementName, "{Mine}");
    EXPECT_FALSE(named.AgreementNameChosen);
}

TEST(PackWarnings, PicturesOutsideCommonScreenSizesAreWarnedAbout) {
    struct Case {
        int Width, Height;
        const char* Expected; // nullptr: no warning
    };
    // Sizes from 400x300 to 1920x1200 are accepted, both ends included. One pixel past either
    // edge, in either dimension, brings exactly one warning.
    const Case cases[] = {
        {1920, 1200, nullptr}, {400, 300, nullptr},  {1024, 768, nullptr},
        {1921, 1200, "larger than 1920x1200"}, {1920, 1201, "larger than 1920x1200"},
        {399, 300, "smaller than 400x300"},    {400, 299, "smaller than 400x300"},
    };
    for (const Case& c : cases) {
        TPackReport report;
        // An end page with index 2 and file end.png; the warning must name the kind, the index,
        // the file and the size.
        report.Pictures.push_back({rkEndPage, 2, "end.png", c.Width, c.Height});
        const QStringList warnings = PackWarnings(report);
        const std::string size = std::to_string(c.Width) + "x" + std::to_string(c.Height);
        if (!c.Expected) {
            EXPECT_TRUE(warnings.isEmpty()) << size << ": " << warnings.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1) << size;
        EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(c.Expected))) << warnings[0].toStdString();
        EXPECT_TRUE(warnings[0].contains("end page 2 end.png is " + QString::fromStdString(size)))
            << warnings[0].toStdString();
    }
}

TEST_F(PackTool, WarnsAboutSmallPagesSumsUpAndStillSucceeds) {
    ASSERT_EQ(Run(Publish("puzzle")), 0) << Err.toStdString();
    // The 7x5 page is both the first start page and the end page; the 16x12
    // picture is small too.
    for (const char* warning : {"warning: start page 1", "warning: end page 1", "warning: the puzzle picture"})
        EXPECT_TRUE(Err.contains(QString::fromLatin1(warning))) << warning << "\n" << Err.toStdString();
    // Warnings go to the error stream, and standard output gets a single summary line.
    EXPECT_EQ(Out.count('\n'), 1) << Out.toStdString();
    for (const char* fact : {"wrote", "puzzle picture 16x12 (JPEG)", "2 start pages", "1 end page",
                             "an agreement named {GUID}", "auto-solve offered"})
        EXPECT_TRUE(Out.contains(QString::fromLatin1(fact))) << fact << "\n" << Out.toStdString();
    const auto size = static_cast<qint64>(std::filesystem::file_size(Dir.File("puzzle")));
    const QRegularExpression sizes(QStringLiteral("player \\((\\d+) bytes\\) and a package of (\\d+) bytes"));
    const QRegularExpressionMatch m = sizes.match(Out);
    ASSERT_TRUE(m.hasMatch()) << Out.toStdString();
    EXPECT_EQ(m.captured(1).toLongLong(), static_cast<qint64>(PlayerBytes.size()));
    // The file is the player followed by the package, so the two sizes add up to the file's size.
    EXPECT_EQ(m.captured(1).toLongLong() + m.captured(2).toLongLong(), size);
}

TEST_F(PackTool, QuietPrintsNothingButErrors) {
    QStringList args = Publish("puzzle");
    // The value is removed first, by its index after the option. Removing the option first would
    // make indexOf return -1, so the index would be 0 and --player would be dropped instead.
    args.removeAt(args.indexOf("--agreement-name") + 1);
    args.removeAll("--agreement-name");
    // Without a given name the tool makes one. --quiet keeps both that name and the small-picture
    // warnings off both streams.
    ASSERT_EQ(Run(args + QStringList{"--quiet"}), 0) << Err.toStdString();
    EXPECT_TRUE(Out.isEmpty()) << Out.toStdString();
    EXPECT_TRUE(Err.isEmpty()) << Err.toStdString();
    // The added --picture names a missing file, and errors are still printed under --quiet.
    EXPECT_EQ(Run(args + QStringList{"--quiet", "--picture", Path("absent.jpg")}), 1);
    EXPECT_TRUE(Err.contains("cannot read picture")) << Err.toStdString();
}

TEST_F(PackTool, PrintsAndStoresTheAgreementNameItChose) {
    QStringList args = Publish("puzzle");
    args.removeAt(args.indexOf("--agreement-name") + 1);
    args.removeAll("--agreement-name");
    ASSERT_EQ(Run(args), 0) << Err.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("agreement is named (\\{[0-9A-F-]{36}\\})")).match(Out);
    ASSERT_TRUE(m.hasMatch()) << Out.toStdString();
    TPuzzlePackage package;
    TRecordingSink sink;
    ReadPuzzlePackage(Dir.File("puzzle"), package, sink);
    ASSERT_TRUE(package.AgreementRecord);
    // The name stored in the record must be the one the tool printed.
    EXPECT_EQ(QString::fromStdString(package.AgreementRecord->Header.NameText()), m.captured(1));
}

TEST_F(PackTool, StoresAUtf8AgreementAs1252) {
    WriteFile(Dir.File("agreement.txt"), TextBytes("\xEF\xBB\xBF" "Caf\u00E9 \u201Cok\u201D\nEnd"));
    ASSERT_EQ(Run(Publish("puzzle")), 0) << Err.toStdString();
    TPuzzlePackage package;
    TRecordingSink sink;
    ReadPuzzlePackage(Dir.File("puzzle"), package, sink);
    std::string text;
    package.AgreementRecord->LoadText(text);
    // The byte-order mark is dropped, é becomes E9, the curly quotes become 93 and 94, and LF
    // becomes CR LF.
    EXPECT_EQ(text, "Caf\xE9 \x93ok\x94\r\nEnd");
}

TEST_F(PackTool, RefusesAnOutputThatIsOneOfItsInputsByAnyName) {
    // A hard link and a symbolic link give other names for two inputs, and sub/../player reaches
    // the player through a directory; each must be seen as the same file.
    std::filesystem::create_hard_link(Dir.File("agreement.txt"), Dir.File("agreement-link"));
    std::filesystem::create_symlink(Dir.File("page.png"), Dir.File("page-link"));
    std::filesystem::create_directory(Dir.File("sub"));
    struct Case {
        const char* What;
        QString Output;
        const char* Input; // the file that must stay as it was
    };
    const Case cases[] = {
        {"the picture", Path("picture.jpg"), "picture.jpg"},
        {"a hard link to the agreement", Path("agreement-link"), "agreement.txt"},
        {"a symbolic link to a page", Path("page-link"), "page.png"},
        {"the player by another path", Path("sub") + "/../player", "player"},
    };
    for (const Case& c : cases) {
        const TBytes before = ReadBytes(Dir.File(c.Input));
        QStringList args = Publish("puzzle");
        args[args.indexOf("--output") + 1] = c.Output;
        EXPECT_EQ(Run(args), 1) << c.What;
        EXPECT_TRUE(Err.contains("would replace")) << c.What << ": " << Err.toStdString();
        // The input must not be touched at all, not even replaced by a copy.
        EXPECT_EQ(ReadBytes(Dir.File(c.Input)), before) << c.What;
    }
    // The link must still be a symbolic link, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.File("page-link")));
}

TEST_F(PackTool, ReadsPicturesAndTheAgreementFromPipes) {
    QFile png(Path("page.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    // The PNG goes to the puzzle picture and the JPEG to the start page, the other way round from
    // the fixture, so each record can be matched to its pipe.
    const TFilledPipe picture(TBytes(pngBytes.begin(), pngBytes.end()));
    const TFilledPipe page(Jpeg);
    const TFilledPipe agreement(TextBytes("Piped terms"));
    QStringList args = {"--player", QString::fromStdString(Player.string()), "--output", Path("puzzle"),
                        "--picture", picture.Name(), "--start-page", page.Name(),
                        "--agreement", agreement.Name(), "--agreement-name", "{P}"};
    ASSERT_EQ(Run(args), 0) << Err.toStdString();
    TPuzzlePackage package;
    TRecordingSink sink;
    ReadPuzzlePackage(Dir.File("puzzle"), package, sink);
    ASSERT_EQ(sink.Pictures.size(), 1u);
    TBitmap32 bitmap;
    sink.Pictures[0]->LoadPicture(bitmap);
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Pixel(3, 2), Color32(90, 100, 200));
    ASSERT_EQ(package.StartPages.size(), 1u);
    // The page record's size equals the JPEG's length, so the page was read whole from its pipe.
    EXPECT_EQ(package.StartPages[0]->Header.Size, static_cast<std::int64_t>(Jpeg.size()));
    std::string text;
    package.AgreementRecord->LoadText(text);
    EXPECT_EQ(text, "Piped terms");
}

// What packed with success once ended the published puzzle at every start.
TEST_F(PackTool, RefusesWhatThePlayerWouldRefuseAndSaysWhy) {
    // One byte over the limit must be refused, while exactly the limit, in full.txt, must be
    // accepted.
    WriteFile(Dir.File("long.txt"), TBytes(static_cast<std::size_t>(MaxTextRecordBytes) + 1, 'a'));
    WriteFile(Dir.File("full.txt"), TBytes(static_cast<std::size_t>(MaxTextRecordBytes), 'a'));
    QStringList manyPages;
    // Counting from 0 through MaxSeriesPages gives one end page more than allowed.
    for (int i = 0; i <= MaxSeriesPages; ++i)
        manyPages << "--end-page" << Path("page.png");
    struct Case {
        const char* What;
        QStringList Extra;
        const char* Reason;
    };
    const Case cases[] = {
        {"an agreement longer than the player shows", {"--agreement", Path("long.txt")}, "the player shows at most"},
        {"more end pages than the player shows", manyPages, "the player shows at most 100"},
        {"an agreement as long as the player shows", {"--agreement", Path("full.txt")}, ""},
    };
    for (const Case& c : cases) {
        const int status = Run(Publish("puzzle") + c.Extra);
        // An empty reason marks a case that must succeed.
        if (*c.Reason == '\0') {
            EXPECT_EQ(status, 0) << c.What << ": " << Err.toStdString();
            continue;
        }
        EXPECT_EQ(status, 1) << c.What;
        EXPECT_TRUE(Err.contains(QString::fromUtf8(c.Reason))) << c.What << ": " << Err.toStdString();
        // A refused run writes no output file.
        EXPECT_FALSE(QFile::exists(Path("puzzle"))) << c.What;
    }
}

} // namespace
} // namespace jigsaws::pack

// The publisher's pack tool: its command line, what it writes, and that a
// failed run leaves nothing behind.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <gtest/gtest.h>

#include <fstream>

#include "PackageFixtures.h"
#include "package/PictureDecoder.h"
#include "tools/pack/PackTool.h"

namespace jigsaws::pack {
namespace {

using namespace jigsaws::testing;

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
    EXPECT_EQ(o.Settings.Entries[0].Color, 0x00030201u);
    EXPECT_EQ(o.Settings.Entries[1], (TBoxSetting{"Sky", 0x00112233}));
    EXPECT_EQ(o.Settings.Entries[10].Caption, "Secret");
    EXPECT_EQ(o.Settings.Entries[10].Color, DefaultPuzzleSettings().Entries[10].Color);
    EXPECT_TRUE(o.AutoSolve);
}

TEST(PackOptions, BadCommandLinesAreRefusedWithAReason) {
    const QStringList base = {"--player", "p", "--output", "o", "--picture", "x.jpg"};
    struct Case {
        QStringList Args;
        const char* Reason;
    };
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
        {base + QStringList{"--agreement", "a.txt"}, "go together"},
        {base + QStringList{"--agreement", "a", "--agreement-name", QString(256, u'n')}, "longer than 255"},
    };
    for (const Case& c : cases) {
        try {
            ParsePackOptions(c.Args);
            ADD_FAILURE() << c.Args.join(' ').toStdString() << ": accepted";
        } catch (const EUsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos)
                << c.Args.join(' ').toStdString() << ": " << e.what();
        }
    }
}

class PackTool : public ::testing::Test {
protected:
    void SetUp() override {
        Player = Dir.File("player");
        WriteFile(Player, PlayerBytes);
        std::filesystem::permissions(Player, std::filesystem::perms(0755));
        Jpeg = EncodeJpeg(PatternBitmap(16, 12), false);
        WriteFile(Dir.File("picture.jpg"), Jpeg);
        Page = QImage(7, 5, QImage::Format_RGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                Page.setPixel(x, y, qRgb(x * 30, y * 50, 200));
        Page.save(Path("page.png"), "PNG");
        WriteFile(Dir.File("agreement.txt"), TextBytes("Agree\r\n\xE9"));
    }

    QString Path(const char* name) const { return QString::fromStdString(Dir.File(name).string()); }

    int Run(QStringList args) {
        Out.clear();
        Err.clear();
        QTextStream out(&Out), err(&Err);
        return RunPackTool(args, out, err);
    }

    QStringList Publish(const char* output) const {
        return {"--player", QString::fromStdString(Player.string()), "--output", Path(output),
                "--picture", Path("picture.jpg"), "--start-page", Path("page.png") + "@#102030",
                "--start-page", Path("picture.jpg"), "--end-page", Path("page.png"),
                "--agreement", Path("agreement.txt"), "--agreement-name", "{GUID}",
                "--box", "3=Trees@#00FF00", "--auto-solve"};
    }

    // Whatever the tool leaves in the directory besides the inputs.
    QStringList Leftovers() const {
        QStringList files = QDir(QString::fromStdString(Dir.Path().string())).entryList(QDir::Files);
        for (const char* input : {"player", "picture.jpg", "page.png", "agreement.txt", "broken.jpg", "text.png"})
            files.removeAll(input);
        return files;
    }

    TTempDir Dir;
    std::filesystem::path Player;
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
    EXPECT_EQ(package.StartPages[0]->Header.Color, 0x00302010u);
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
    EXPECT_EQ(sink.Pictures[0]->Header.Size, static_cast<std::int64_t>(Jpeg.size()));

    TBitmap32 page;
    package.StartPages[0]->LoadPicture(page);
    ASSERT_EQ(page.Width(), 7);
    EXPECT_EQ(page.Pixel(3, 2), Color32(90, 100, 200));
    std::string text;
    package.AgreementRecord->LoadText(text);
    EXPECT_EQ(text, "Agree\r\n\xE9");
    TPuzzleSettings settings;
    sink.Settings[0]->LoadSettings(settings);
    EXPECT_EQ(settings.Entries[3], (TBoxSetting{"Trees", 0x0000FF00}));
    EXPECT_TRUE(Leftovers() == QStringList{"puzzle"}) << Leftovers().join(' ').toStdString();
}

TEST_F(PackTool, ListsWhatItWrote) {
    ASSERT_EQ(Run(Publish("puzzle")), 0);
    EXPECT_EQ(Run({"--list", Path("puzzle")}), 0) << Out.toStdString();
    for (const char* expected : {"agreement", "start page", "puzzle picture", "end page", "settings", "{GUID}",
                                 "16 x 12 pixels", "auto-solve offered", "\"Trees\""})
        EXPECT_TRUE(Out.contains(QString::fromUtf8(expected))) << expected << "\n" << Out.toStdString();
    EXPECT_EQ(Run({"--list", QString::fromStdString(Player.string())}), 1);
    EXPECT_TRUE(Out.contains("no package"));
}

TEST_F(PackTool, FailedRunsLeaveNoOutputAndKeepAnOldOne) {
    WriteFile(Dir.File("broken.jpg"), TBytes(Jpeg.begin(), Jpeg.begin() + 40));
    WriteFile(Dir.File("text.png"), TextBytes("not a picture"));
    WriteFile(Dir.File("old"), TextBytes("previous output"));
    struct Case {
        const char* What;
        QStringList Extra;
        const char* Reason;
    };
    const Case cases[] = {
        {"missing picture", {"--end-page", Path("absent.png")}, "cannot read picture"},
        {"not a picture", {"--end-page", Path("text.png")}, "cannot read picture"},
        {"damaged JPEG", {"--end-page", Path("broken.jpg")}, "would not load"},
        {"missing agreement", {"--agreement", Path("absent.txt")}, "cannot read agreement"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(Publish("old") + c.Extra), 1) << c.What;
        EXPECT_TRUE(Err.contains(QString::fromUtf8(c.Reason))) << c.What << ": " << Err.toStdString();
        EXPECT_TRUE(Leftovers() == QStringList{"old"}) << c.What << ": " << Leftovers().join(' ').toStdString();
    }
    QFile old(Path("old"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous output");
}

TEST_F(PackTool, RefusesAPlayerThatAlreadyCarriesAPackage) {
    ASSERT_EQ(Run(Publish("puzzle")), 0);
    QStringList args = Publish("again");
    args[1] = Path("puzzle");
    EXPECT_EQ(Run(args), 1);
    EXPECT_TRUE(Err.contains("already carries a package")) << Err.toStdString();
    QStringList self = Publish("player");
    EXPECT_EQ(Run(self), 1);
    EXPECT_TRUE(Err.contains("replace the player")) << Err.toStdString();
}

TEST_F(PackTool, PackageOnlyWritesNoPlayer) {
    QStringList args = Publish("pkg");
    args.removeAt(0);
    args.removeAt(0);
    args << "--package-only";
    ASSERT_EQ(Run(args), 0) << Err.toStdString();
    std::ifstream in(Dir.File("pkg"), std::ios::binary);
    // The file starts with the leading marker's name.
    char first[17] = {};
    in.read(first, 17);
    EXPECT_EQ(first[0], 16);
    EXPECT_EQ(std::string(first + 1, 16), "THIS IS A MARKER");
}

TEST_F(PackTool, HelpExplainsEveryOptionAndBadUsageExitsWith2) {
    EXPECT_EQ(Run({"--help"}), 0);
    for (const char* option : {"--player", "--output", "--package-only", "--picture", "--start-page", "--end-page",
                               "--agreement", "--agreement-name", "--table-color", "--box", "--auto-solve", "--list"})
        EXPECT_TRUE(Out.contains(QString::fromLatin1(option))) << option;
    EXPECT_EQ(Run({"--nonsense"}), 2);
    EXPECT_TRUE(Err.contains("unknown argument"));
}

} // namespace
} // namespace jigsaws::pack

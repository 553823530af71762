// The player's command line: --help and --version answer on the terminal,
// anything it does not know is refused, and no arguments or one file plays.

#include <QTextStream>

#include <gtest/gtest.h>

#include "startup/PlayerCommandLine.h"

namespace jigsaws {
namespace {

using EAction = TPlayerCommandLine::EAction;

// Each case runs the whole reader on the arguments. InText is only a substring check, so the help
// and refusal texts may be reworded as long as they keep the words listed.
TEST(PlayerCommandLine, EachCommandLineGetsItsAnswer) {
    struct Case {
        QStringList Arguments; // after the program's name
        EAction Action;
        const char* InText; // nullptr: nothing to check
        // Defaults to "", so every case that does not play, and the bare Play case, expects an
        // empty File.
        const char* File = "";
    };
    const Case cases[] = {
        {{}, EAction::Play, nullptr},
        {{"photo.jpg"}, EAction::Play, nullptr, "photo.jpg"},
        {{"--", "-odd name.png"}, EAction::Play, nullptr, "-odd name.png"},
        {{"--help"}, EAction::ShowHelp, "FILE"},
        {{"-h"}, EAction::ShowHelp, "jigsaws-pack"},
        {{"--version"}, EAction::ShowVersion, "jigsaws-demo (Jigsaws) 2.3.4.5\n"},
        {{"-v"}, EAction::ShowVersion, "2.3.4.5"},
        {{"--frobnicate"}, EAction::Refuse, "frobnicate"},
        {{"photo.jpg", "more.png"}, EAction::Refuse, "more.png"},
    };
    for (const Case& c : cases) {
        const TPlayerCommandLine result =
            ReadPlayerCommandLine(QStringList{"/opt/games/jigsaws-demo"} + c.Arguments, QStringLiteral("2.3.4.5"));
        const std::string args = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(result.Action, c.Action) << args << ": " << result.Text.toStdString();
        EXPECT_EQ(result.File, QString::fromUtf8(c.File)) << args;
        if (c.InText) {
            EXPECT_TRUE(result.Text.contains(QString::fromUtf8(c.InText))) << args << ": " << result.Text.toStdString();
        }
    }
}

// Accepted counts run from 24 to 10000 inclusive. 23 and 10001 are refused, as are a negative, a
// word, "1e3" and a --pieces with nothing after it. Both "--pieces N" and "--pieces=N" work,
// before or after the file. Pieces stays 0 when the option is absent or refused.
TEST(PlayerCommandLine, PiecesAreAskedForWithinTheCountsAGameIsCutInto) {
    const struct {
        QStringList Arguments;
        EAction Action;
        int Pieces;
    } cases[] = {
        {{"photo.jpg"}, EAction::Play, 0},
        {{"--pieces", "1000", "photo.jpg"}, EAction::Play, 1000},
        {{"--pieces=24", "photo.jpg"}, EAction::Play, 24},
        {{"photo.jpg", "--pieces", "10000"}, EAction::Play, 10000},
        {{"--pieces", "23", "photo.jpg"}, EAction::Refuse, 0},
        {{"--pieces", "10001", "photo.jpg"}, EAction::Refuse, 0},
        {{"--pieces", "-5", "photo.jpg"}, EAction::Refuse, 0},
        {{"--pieces", "many", "photo.jpg"}, EAction::Refuse, 0},
        {{"--pieces", "1e3", "photo.jpg"}, EAction::Refuse, 0},
        {{"photo.jpg", "--pieces"}, EAction::Refuse, 0},
    };
    for (const auto& c : cases) {
        const TPlayerCommandLine result =
            ReadPlayerCommandLine(QStringList{"jigsaws-player"} + c.Arguments, QStringLiteral("1"));
        const std::string args = c.Arguments.join(' ').toStdString();
        EXPECT_EQ(result.Action, c.Action) << args << ": " << result.Text.toStdString();
        EXPECT_EQ(result.Pieces, c.Pieces) << args;
        // A refusal must name the option, so the user can tell which argument was wrong.
        if (c.Action == EAction::Refuse) {
            EXPECT_TRUE(result.Text.contains(QStringLiteral("pieces"))) << args << ": " << result.Text.toStdString();
        } else {
            EXPECT_EQ(result.File, QStringLiteral("photo.jpg")) << args;
        }
    }
    // The help text must document the option together with its argument.
    const TPlayerCommandLine help = ReadPlayerCommandLine({"jigsaws-player", "--help"}, QStringLiteral("1"));
    EXPECT_TRUE(help.Text.contains(QStringLiteral("--pieces <N>"))) << help.Text.toStdString();
}

// nullopt means the program goes on to play. Help and version return 0 and write to the out
// stream; a refusal returns 2 and writes to the error stream.
TEST(PlayerCommandLine, AnswersGoToTheirStreamsWithTheirExitStatus) {
    struct Case {
        TPlayerCommandLine CommandLine;
        std::optional<int> Status;
        bool ToOut, ToErr;
    };
    const Case cases[] = {
        {{EAction::Play, {}, {}}, std::nullopt, false, false},
        {{EAction::Play, {}, "photo.jpg"}, std::nullopt, false, false},
        {{EAction::ShowHelp, "usage", {}}, 0, true, false},
        {{EAction::ShowVersion, "v 1\n", {}}, 0, true, false},
        {{EAction::Refuse, "bad", {}}, 2, false, true},
    };
    for (const Case& c : cases) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        EXPECT_EQ(AnswerCommandLine(c.CommandLine, outStream, errStream), c.Status) << c.CommandLine.Text.toStdString();
        // The isEmpty test is needed because the Play cases have an empty Text, which any string
        // contains, even an empty one. With contains alone those cases would report output.
        EXPECT_EQ(out.contains(c.CommandLine.Text) && !out.isEmpty(), c.ToOut) << c.CommandLine.Text.toStdString();
        EXPECT_EQ(err.contains(c.CommandLine.Text) && !err.isEmpty(), c.ToErr) << c.CommandLine.Text.toStdString();
    }
}

} // namespace
} // namespace jigsaws

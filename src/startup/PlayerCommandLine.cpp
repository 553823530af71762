#include "startup/PlayerCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace jigsaws {

TPlayerCommandLine ReadPlayerCommandLine(const QStringList& arguments, const QString& version) {
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("jigsaws-player"))).fileName();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the jigsaw puzzle packed behind this program: its agreement, its start\n"
                       "pages, then the puzzle itself. Puzzles are published with jigsaws-pack."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    if (!parser.parse(arguments))
        return {TPlayerCommandLine::EAction::Refuse, parser.errorText()};
    if (parser.isSet(help))
        return {TPlayerCommandLine::EAction::ShowHelp, parser.helpText()};
    if (parser.isSet(versionOption))
        return {TPlayerCommandLine::EAction::ShowVersion, QStringLiteral("%1 (Jigsaws) %2\n").arg(program, version)};
    if (!parser.positionalArguments().isEmpty())
        return {TPlayerCommandLine::EAction::Refuse,
                QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst())};
    return {};
}

std::optional<int> AnswerCommandLine(const TPlayerCommandLine& commandLine, QTextStream& out, QTextStream& err) {
    switch (commandLine.Action) {
    case TPlayerCommandLine::EAction::Play:
        return std::nullopt;
    case TPlayerCommandLine::EAction::ShowHelp:
    case TPlayerCommandLine::EAction::ShowVersion:
        out << commandLine.Text;
        out.flush();
        return 0;
    case TPlayerCommandLine::EAction::Refuse:
        err << commandLine.Text << "\nTry --help.\n";
        err.flush();
        return 2;
    }
    return std::nullopt;
}

} // namespace jigsaws

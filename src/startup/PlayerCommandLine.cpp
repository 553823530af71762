/*
 * Turns the player's arguments into one TPlayerCommandLine and then into an exit status.
 * ReadPlayerCommandLine checks parse errors, help, version, extra files and --pieces in that
 * order, returning at the first that decides. AnswerCommandLine prints the resulting text and maps
 * Play to no status, help and version to 0, and a refusal to 2.
 */
#include "startup/PlayerCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "model/PieceGrid.h"

namespace jigsaws {

TPlayerCommandLine ReadPlayerCommandLine(const QStringList& arguments, const QString& version) {
    // With no arguments at all the name falls back to jigsaws-player; otherwise the path's last
    // part is used, so /opt/x/player gives player.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("jigsaws-player"))).fileName();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays the jigsaw puzzle packed behind this program: its agreement, its start\n"
                       "pages, then the puzzle itself. Puzzles are published with jigsaws-pack.\n"
                       "The player without a puzzle of its own plays FILE: a picture (JPEG, PNG,\n"
                       "BMP, GIF, WebP, TIFF, ...), a puzzle package or packed puzzle (read, never\n"
                       "run), or a game of a picture saved by it; without FILE it asks for one."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption piecesOption(
        QStringLiteral("pieces"),
        QStringLiteral("Cut new games of pictures into about N pieces (%1 to %2) without asking.")
            .arg(FewestPieces)
            .arg(MostPieces),
        QStringLiteral("N"));
    parser.addOption(piecesOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The picture, puzzle or saved game to play."),
                                 QStringLiteral("[FILE]"));
    // An unknown option makes parse fail, so the command line is refused before help or version
    // are looked at.
    if (!parser.parse(arguments))
        return {TPlayerCommandLine::EAction::Refuse, parser.errorText(), {}};
    if (parser.isSet(help))
        return {TPlayerCommandLine::EAction::ShowHelp, parser.helpText(), {}};
    if (parser.isSet(versionOption))
        return {TPlayerCommandLine::EAction::ShowVersion, QStringLiteral("%1 (Jigsaws) %2\n").arg(program, version), {}};
    const QStringList files = parser.positionalArguments();
    // Only the first positional argument is played; a second one refuses the whole line and is
    // named in the message.
    if (files.size() > 1)
        return {TPlayerCommandLine::EAction::Refuse,
                QStringLiteral("Unexpected argument '%1': give one file.").arg(files.at(1)), {}};
    int pieces = 0;
    if (parser.isSet(piecesOption)) {
        bool number = false;
        pieces = parser.value(piecesOption).toInt(&number);
        // toInt fails on text such as 'ten', leaving number false; a number outside FewestPieces
        // to MostPieces is refused the same way, quoting the value as typed.
        if (!number || pieces < FewestPieces || pieces > MostPieces)
            return {TPlayerCommandLine::EAction::Refuse,
                    QStringLiteral("--pieces takes a number of pieces from %1 to %2, not '%3'.")
                        .arg(FewestPieces)
                        .arg(MostPieces)
                        .arg(parser.value(piecesOption)),
                    {}};
    }
    return {TPlayerCommandLine::EAction::Play, {}, files.value(0), pieces};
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
    // Reached only with an Action outside the enumerators, which is then treated as Play.
    return std::nullopt;
}

} // namespace jigsaws

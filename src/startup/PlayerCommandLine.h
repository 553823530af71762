#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace jigsaws {

// What the player's command line asks for.
struct TPlayerCommandLine {
    enum class EAction { Play, ShowHelp, ShowVersion, Refuse };
    EAction Action = EAction::Play;
    // The help, the version line, or why the command line is refused.
    QString Text;
    // The picture, puzzle or saved game to play, as given.
    QString File;
    // The pieces a new game of a picture is cut into, asked for with
    // --pieces; 0 when the player is to ask.
    int Pieces = 0;
};

// Reads the player's arguments, the program's name first, as they are once
// Qt has taken its own options (-platform, -display, ...). `version` is the
// program's version.
TPlayerCommandLine ReadPlayerCommandLine(const QStringList& arguments, const QString& version);

// Prints what the command line asks for and returns the exit status (0 for
// the help and the version, 2 for a refused command line); nothing when the
// game is to be played.
std::optional<int> AnswerCommandLine(const TPlayerCommandLine& commandLine, QTextStream& out, QTextStream& err);

} // namespace jigsaws

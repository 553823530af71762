#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace jigsaws {

// What the player without a puzzle of its own plays when it was given no file
// or one it cannot open.
struct TStartChoice {
    enum class EKind { OpenFile, DemoPicture, LastGame, Quit };
    EKind Kind = EKind::Quit;
    // For OpenFile: the file chosen.
    QString File;
};

// Asks the user; `problem` is why the last file could not be opened, or
// empty; `offerLastGame`: whether the game played last can be resumed.
using TStartAsker = std::function<TStartChoice(const QString& problem, bool offerLastGame)>;

// The start window: the problem, if any, then the choice of a picture (or
// puzzle, or saved game) to open, the last game, the built-in demo picture,
// or leaving.
TStartChoice AskPlayerStart(const QString& problem, bool offerLastGame);

// The file dialog's filters for what the player opens: pictures of every
// format Qt reads here, puzzles and saved games; and pictures alone.
QString PlayerFileFilter();
QString PictureFileFilter();

} // namespace jigsaws

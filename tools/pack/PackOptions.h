#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

#include "package/PuzzleSettings.h"

namespace jigsaws::pack {

// A bad command line; the message says what is wrong.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TPageOption {
    QString File;
    TColor Color = clWhite;
};

struct TPackOptions {
    bool Help = false;
    // --list FILE: only list that file's records.
    QString ListFile;

    QString Player;
    QString Output;
    bool PackageOnly = false;
    QString Picture;
    std::vector<TPageOption> StartPages;
    std::vector<TPageOption> EndPages;
    QString Agreement;
    QString AgreementName;
    // No --agreement-name was given: AgreementName is a new GUID, which the
    // publisher is told so that the next version can keep it.
    bool AgreementNameChosen = false;
    TPuzzleSettings Settings = DefaultPuzzleSettings();
    bool AutoSolve = false;
    // --quiet: errors only, for builds that pack on purpose what the
    // warnings are about (a tiny test puzzle).
    bool Quiet = false;
};

// Parses the arguments after the program name. Throws EUsageError.
TPackOptions ParsePackOptions(const QStringList& arguments);

// "#RRGGBB" (as web pages write it) or "$BBGGRR" (a form-library colour,
// up to eight hex digits). Throws EUsageError.
TColor ParseColor(const QString& text);

// Text as the package stores it: 8-bit characters of code page 1252. Throws
// EUsageError when a character has no place there or the text is longer than
// `capacity` bytes.
std::string To8Bit(const QString& text, std::size_t capacity, const char* what);

QString PackUsage();

} // namespace jigsaws::pack

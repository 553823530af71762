#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <stdexcept>

#include "package/PackageWriter.h"
#include "tools/pack/PackOptions.h"

namespace jigsaws::pack {

// An input that cannot be read or an output that cannot be written.
class EPackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One picture as the pack tool read it.
struct TPictureFacts {
    std::uint8_t Kind = rkPuzzlePicture; // rkStartPage, rkPuzzlePicture or rkEndPage
    int Number = 1;                      // of the page in its series, from 1
    QString File;
    int Width = 0;
    int Height = 0;
};

// What a run learns beyond the package itself, for the publisher's warnings
// and summary.
struct TPackReport {
    std::vector<TPictureFacts> Pictures;
    qint64 PlayerBytes = 0;
    qint64 PackageBytes = 0;
};

// A picture file as a record stores it: a JPEG unchanged, anything else Qt
// reads as a deflated BMP. The file is read once, so a pipe serves. The result
// is decoded as the player decodes it, and its facts go to `report`; throws
// EPackError when the file cannot be read or does not decode.
TPackagePicture ReadPicture(const QString& file, TColor color, std::uint8_t kind, int number,
                            TPackReport& report);

// Reads every input the options name.
TPackageContents ReadContents(const TPackOptions& options, TPackReport& report);

// Writes player + package to the output through a temporary file beside it
// that is flushed to the disk and renamed into place; the output gets the
// player's permissions. Refuses a player that already carries a package.
void WritePublishedPuzzle(const TPackOptions& options, const TPackageContents& contents, TPackReport& report);

// Advice that does not stop the run: each picture or page larger than
// 1920x1200 or smaller than 400x300, the sizes that suit common screens.
QStringList PackWarnings(const TPackReport& report);

// The one line that sums up a written output.
QString PackSummary(const TPackOptions& options, const TPackageContents& contents, const TPackReport& report);

// Prints every record of `file` in file order and loads each; returns false
// when there is no package or a record does not load. An empty package is
// fine.
bool ListPackage(const QString& file, QTextStream& out);

// The whole tool: returns the exit status. It refuses an output that is one
// of the inputs by any name or link before it reads anything.
int RunPackTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace jigsaws::pack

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

// A picture file as a record stores it: a JPEG unchanged, anything else Qt
// reads as a deflated BMP. The result is decoded as the player decodes it;
// throws EPackError when the file cannot be read or does not decode.
TPackagePicture ReadPicture(const QString& file, TColor color);

// Reads every input the options name.
TPackageContents ReadContents(const TPackOptions& options);

// Writes player + package to `output` through a temporary file beside it that
// is renamed into place; the output gets the player's permissions. Refuses a
// player that already carries a package.
void WritePublishedPuzzle(const TPackOptions& options, const TPackageContents& contents);

// Prints every record of `file` in file order and loads each; returns false
// when there is no package or a record does not load. An empty package is
// fine.
bool ListPackage(const QString& file, QTextStream& out);

// The whole tool: returns the exit status.
int RunPackTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace jigsaws::pack

#pragma once

#include <QString>

#include <filesystem>

namespace jigsaws {

// A file name as Qt holds it and as the system's file calls take it, in the
// encoding Qt uses for file names, so that a name read from a file window
// opens the same file through the standard library, and back.
std::filesystem::path FileSystemPath(const QString& file);
QString QtPath(const std::filesystem::path& file);

} // namespace jigsaws

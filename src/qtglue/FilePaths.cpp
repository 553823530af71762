/*
 * Converts file names between QString and std::filesystem::path through Qt's file-name encoding,
 * in both directions.
 */
#include "qtglue/FilePaths.h"

#include <QFile>

namespace jigsaws {

std::filesystem::path FileSystemPath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

QString QtPath(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

} // namespace jigsaws

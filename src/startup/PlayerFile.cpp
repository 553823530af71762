#include "startup/PlayerFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>

#include "package/PackageError.h"
#include "package/PuzzlePackage.h"
#include "qtglue/BitmapImage.h"
#include "qtglue/FilePaths.h"

namespace jigsaws {

EPlayerFileError::EPlayerFileError(const QString& file, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot open '%1': %2.")
                             .arg(QDir::toNativeSeparators(file), reason)
                             .toLocal8Bit()
                             .toStdString()) {}

namespace {

// The magic of a saved game of a published puzzle, whatever its case.
constexpr char SavedGameMagic[] = "PCP QUOLBY JIGSAWS";
constexpr qint64 SavedGameMagicSize = sizeof(SavedGameMagic) - 1;

QByteArray ReadAt(QFile& file, qint64 position, qint64 count) {
    if (position < 0 || !file.seek(position))
        return {};
    return file.read(count);
}

bool EndsWithPackage(QFile& file) {
    constexpr auto trailerSize = static_cast<qint64>(TResHeader::ByteSize);
    const QByteArray tail = ReadAt(file, file.size() - trailerSize, trailerSize);
    if (tail.size() != trailerSize)
        return false;
    return IsClosingMarker(ReadResHeader(std::span<const std::uint8_t, TResHeader::ByteSize>(
        reinterpret_cast<const std::uint8_t*>(tail.constData()), TResHeader::ByteSize)));
}

EPlayerFileKind PackageKind(const QString& file) {
    bool picture = false;
    bool game = false;
    try {
        WalkPuzzlePackage(FileSystemPath(file), [&](std::unique_ptr<TResPointer> record) {
            picture = picture || record->Header.Kind == rkPuzzlePicture;
            game = game || record->Header.Kind == rkSavedGame;
        });
    } catch (const EPackageError& error) {
        throw EPlayerFileError(file, QString::fromLocal8Bit(error.what()));
    }
    if (game)
        return EPlayerFileKind::PictureGame;
    if (!picture)
        throw EPlayerFileError(file, QStringLiteral("it is a puzzle package without a picture"));
    return EPlayerFileKind::Puzzle;
}

} // namespace

EPlayerFileKind ClassifyPlayerFile(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        throw EPlayerFileError(file, QStringLiteral("there is no such file"));
    if (info.isDir())
        throw EPlayerFileError(file, QStringLiteral("it is a folder, not a file"));
    // A pipe or a device could keep a read waiting for ever.
    if (!info.isFile())
        throw EPlayerFileError(file, QStringLiteral("it is not a plain file"));
    QFile bytes(file);
    if (!bytes.open(QIODevice::ReadOnly))
        throw EPlayerFileError(file, QStringLiteral("it cannot be read (%1)").arg(bytes.errorString()));
    if (bytes.size() == 0)
        throw EPlayerFileError(file, QStringLiteral("it is empty"));
    if (EndsWithPackage(bytes))
        return PackageKind(file);
    if (ReadAt(bytes, 0, SavedGameMagicSize).toUpper() == SavedGameMagic)
        throw EPlayerFileError(
            file, QStringLiteral("it is a game saved by a published puzzle and holds no picture; "
                                 "open it with File > Open in that puzzle"));
    bytes.close();
    if (!QImageReader(file).canRead())
        throw EPlayerFileError(
            file, QStringLiteral("it is not a picture, a puzzle or a saved game that Jigsaws can open"));
    return EPlayerFileKind::Picture;
}

TBitmap32 LoadPictureFile(const QString& file, QSize room) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw EPlayerFileError(file, QStringLiteral("the picture cannot be decoded (%1)")
                                         .arg(reader.errorString()));
    if (room.isValid() && (image.width() > room.width() || image.height() > room.height()))
        image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Pieces are cut from opaque pixels; a transparent part shows as black.
    return OpaqueBitmapOf(image);
}

} // namespace jigsaws

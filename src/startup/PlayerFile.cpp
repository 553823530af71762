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

constexpr auto TrailerSize = static_cast<qint64>(TResHeader::ByteSize);

bool IsMarker(const QByteArray& bytes) {
    return bytes.size() == TrailerSize &&
           IsClosingMarker(ReadResHeader(std::span<const std::uint8_t, TResHeader::ByteSize>(
               reinterpret_cast<const std::uint8_t*>(bytes.constData()), TResHeader::ByteSize)));
}

bool EndsWithPackage(QFile& file) {
    return IsMarker(ReadAt(file, file.size() - TrailerSize, TrailerSize));
}

// A game saved with its picture is named so and begins with a marker whose
// record is the saved game. Either is enough to hold the file to be a game:
// one damaged beyond reading is then refused, never taken for a new puzzle
// of the picture it still holds.
bool ClaimsToBePictureGame(QFile& file) {
    if (QFileInfo(file.fileName()).suffix().compare(QLatin1String(PictureGameExtension), Qt::CaseInsensitive) == 0)
        return true;
    return IsMarker(ReadAt(file, 0, TrailerSize)) &&
           ReadAt(file, TrailerSize, SavedGameMagicSize).toUpper() == SavedGameMagic;
}

// Keeps whether the package has a puzzle picture; the records themselves are
// read again when the puzzle is played.
class TPictureProbe : public TPuzzleRecordSink {
public:
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer>) override { HasPicture = true; }
    void SetSettingsRecord(std::unique_ptr<TResPointer>) override {}
    bool HasPicture = false;
};

EPlayerFileKind PackageKind(const QString& file) {
    bool game = false;
    TPictureProbe probe;
    try {
        WalkPuzzlePackage(FileSystemPath(file), [&](std::unique_ptr<TResPointer> record) {
            game = game || record->Header.Kind == rkSavedGame;
        });
        if (game)
            return EPlayerFileKind::PictureGame;
        // The player that plays the puzzle reads it the same way: a package
        // refused there is refused here, where the user chose it.
        TPuzzlePackage package;
        ReadPuzzlePackage(FileSystemPath(file), package, probe);
    } catch (const EPackageError& error) {
        throw EPlayerFileError(file, QString::fromLocal8Bit(error.what()));
    }
    if (!probe.HasPicture)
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
    if (ClaimsToBePictureGame(bytes))
        return EPlayerFileKind::PictureGame;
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

namespace {

constexpr qint64 DecodedPixelBytes = 4;

qint64 DecodedBytes(QSize size) {
    return qint64{size.width()} * size.height() * DecodedPixelBytes;
}

qint64 AllocationLimitBytes() {
    return qint64{QImageReader::allocationLimit()} * 1024 * 1024;
}

// The largest the picture may be in `room`, turned as it is stored.
QSize StoredRoom(const QImageReader& reader, QSize room) {
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? room.transposed() : room;
}

// JPEG scales while it decodes, by eighths of the whole. Other formats that
// take a scaled size (PNG among them) decode the whole picture first and
// scale it afterwards, which needs as much memory as decoding it whole.
bool DecodesScaled(const QImageReader& reader) {
    return reader.format() == "jpeg";
}

// Qt decodes no picture larger than its allocation limit. A JPEG needs no
// more than the game keeps: the smallest halving that still fills the room
// is decoded, and scaled smoothly to the room afterwards like any large
// picture. Other pictures are decoded whole as before. Returns the size that
// will be decoded.
QSize ChooseDecodedSize(QImageReader& reader, QSize room) {
    const QSize stored = reader.size();
    if (!stored.isValid() || DecodedBytes(stored) <= AllocationLimitBytes() || !room.isValid() ||
        !DecodesScaled(reader))
        return stored;
    const QSize fitted = stored.scaled(StoredRoom(reader, room), Qt::KeepAspectRatio);
    // libjpeg scales by eighths; halving three times is as far as it goes.
    QSize decoded = stored;
    for (int halving = 1; halving <= 3; ++halving) {
        const QSize next((stored.width() + (1 << halving) - 1) >> halving,
                         (stored.height() + (1 << halving) - 1) >> halving);
        if (next.width() < fitted.width() || next.height() < fitted.height())
            break;
        decoded = next;
    }
    if (decoded != stored)
        reader.setScaledSize(decoded);
    return decoded;
}

} // namespace

TBitmap32 LoadPictureFile(const QString& file, QSize room) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize decoded = ChooseDecodedSize(reader, room);
    if (decoded.isValid() && DecodedBytes(decoded) > AllocationLimitBytes())
        throw EPlayerFileError(
            file, QStringLiteral("the picture is %1 x %2 pixels, more than the %3 million this player "
                                 "decodes in one piece%4")
                      .arg(reader.size().width())
                      .arg(reader.size().height())
                      .arg(AllocationLimitBytes() / DecodedPixelBytes / 1000000)
                      .arg(DecodesScaled(reader)
                               ? QString()
                               : QStringLiteral("; saved as a JPEG it can be read")));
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

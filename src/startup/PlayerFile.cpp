#include "startup/PlayerFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

#include "package/PackageError.h"
#include "package/PackageLimits.h"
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

// What may be decoded in one piece: Qt's limit, or for a cap on the pixels
// kept room for a picture twice the cap, so that a photo a little larger
// than the cap is decoded whole and scaled down smoothly.
qint64 DecodeBudgetBytes(qint64 maxPixels) {
    return std::max(AllocationLimitBytes(), 2 * maxPixels * DecodedPixelBytes);
}

// Qt's limit raised to the budget while one picture decodes.
class TAllocationLimit {
public:
    explicit TAllocationLimit(qint64 bytes) : FPrevious(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(static_cast<int>((bytes + (1 << 20) - 1) >> 20));
    }
    ~TAllocationLimit() { QImageReader::setAllocationLimit(FPrevious); }
    TAllocationLimit(const TAllocationLimit&) = delete;
    TAllocationLimit& operator=(const TAllocationLimit&) = delete;

private:
    int FPrevious;
};

// The size keeping the proportions that holds at most maxPixels.
QSize WithinPixels(QSize size, qint64 maxPixels) {
    if (maxPixels <= 0 || qint64{size.width()} * size.height() <= maxPixels)
        return size;
    const double scale = std::sqrt(static_cast<double>(maxPixels) /
                                   (static_cast<double>(size.width()) * size.height()));
    return {std::max(1, static_cast<int>(size.width() * scale)),
            std::max(1, static_cast<int>(size.height() * scale))};
}

// The largest the picture may be, turned as it is stored.
QSize StoredTarget(const QImageReader& reader, QSize stored, QSize room, qint64 maxPixels) {
    QSize target = WithinPixels(stored, maxPixels);
    if (room.isValid()) {
        const QSize storedRoom =
            reader.transformation() & QImageIOHandler::TransformationRotate90 ? room.transposed() : room;
        target = target.boundedTo(stored.scaled(storedRoom, Qt::KeepAspectRatio));
    }
    return target;
}

// JPEG scales while it decodes, by eighths of the whole. Other formats that
// take a scaled size (PNG among them) decode the whole picture first and
// scale it afterwards, which needs as much memory as decoding it whole.
bool DecodesScaled(const QImageReader& reader) {
    return reader.format() == "jpeg";
}

QSize Halved(QSize size, int halving) {
    return {(size.width() + (1 << halving) - 1) >> halving, (size.height() + (1 << halving) - 1) >> halving};
}

// No picture larger than the budget is decoded. A JPEG needs no more than
// the game keeps: the smallest halving that still fills the target is
// decoded, and scaled smoothly to it afterwards like any large picture; one
// whose target itself is beyond the budget is decoded at the first halving
// within it. Other pictures are decoded whole as before. Returns the size
// that will be decoded.
QSize ChooseDecodedSize(QImageReader& reader, QSize room, qint64 maxPixels) {
    const QSize stored = reader.size();
    const qint64 budget = DecodeBudgetBytes(maxPixels);
    if (!stored.isValid() || DecodedBytes(stored) <= budget || (!room.isValid() && maxPixels <= 0) ||
        !DecodesScaled(reader))
        return stored;
    const QSize fitted = StoredTarget(reader, stored, room, maxPixels);
    // libjpeg scales by eighths; halving three times is as far as it goes.
    constexpr int MostHalvings = 3;
    QSize decoded = stored;
    int halving = 1;
    for (; halving <= MostHalvings; ++halving) {
        const QSize next = Halved(stored, halving);
        if (next.width() < fitted.width() || next.height() < fitted.height())
            break;
        decoded = next;
    }
    for (; DecodedBytes(decoded) > budget && halving <= MostHalvings; ++halving)
        decoded = Halved(stored, halving);
    if (decoded != stored)
        reader.setScaledSize(decoded);
    return decoded;
}

QSize Upright(const QImageReader& reader, QSize stored) {
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

} // namespace

qint64 OwnPictureMaxPixels() {
    return MaxPicturePixels;
}

TBitmap32 LoadPictureFile(const QString& file, QSize room, qint64 maxPixels, QSize* storedSize) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize decoded = ChooseDecodedSize(reader, room, maxPixels);
    const qint64 budget = DecodeBudgetBytes(maxPixels);
    if (decoded.isValid() && DecodedBytes(decoded) > budget)
        throw EPlayerFileError(
            file, QStringLiteral("the picture is %1 x %2 pixels, more than the %3 million this player "
                                 "decodes in one piece%4")
                      .arg(reader.size().width())
                      .arg(reader.size().height())
                      .arg(budget / DecodedPixelBytes / 1000000)
                      .arg(DecodesScaled(reader)
                               ? QString()
                               : QStringLiteral("; saved as a JPEG it can be read")));
    if (storedSize != nullptr)
        *storedSize = Upright(reader, reader.size());
    QImage image;
    {
        const TAllocationLimit limit(budget);
        image = reader.read();
    }
    if (image.isNull())
        throw EPlayerFileError(file, QStringLiteral("the picture cannot be decoded (%1)")
                                         .arg(reader.errorString()));
    if (room.isValid() && (image.width() > room.width() || image.height() > room.height()))
        image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (const QSize within = WithinPixels(image.size(), maxPixels); within != image.size())
        image = image.scaled(within, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Pieces are cut from opaque pixels; a transparent part shows as black.
    return OpaqueBitmapOf(image);
}

} // namespace jigsaws

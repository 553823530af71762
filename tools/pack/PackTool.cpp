#include "tools/pack/PackTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include "package/PackageError.h"
#include "package/PackageFile.h"
#include "package/PictureDecoder.h"
#include "package/PictureEncoder.h"
#include "package/PuzzlePackage.h"

namespace jigsaws::pack {

namespace {

[[noreturn]] void Fail(const QString& message) { throw EPackError(message.toStdString()); }

std::vector<std::uint8_t> ReadWholeFile(const QString& file, const char* what) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1 %2: %3").arg(what, file, in.errorString()));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        Fail(QStringLiteral("cannot read %1 %2: %3").arg(what, file, in.errorString()));
    return {bytes.begin(), bytes.end()};
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

TBitmap32 ToBitmap(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap32 bitmap(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            bitmap.SetPixel(x, y, Color32(static_cast<std::uint8_t>(qRed(line[x])),
                                          static_cast<std::uint8_t>(qGreen(line[x])),
                                          static_cast<std::uint8_t>(qBlue(line[x])),
                                          static_cast<std::uint8_t>(qAlpha(line[x]))));
    }
    return bitmap;
}

std::string RecordName(const QString& file) {
    // The name is informative only; keep what fits.
    return QFileInfo(file).fileName().toLatin1().left(255).toStdString();
}

std::vector<TPackagePicture> ReadSeries(const std::vector<TPageOption>& pages) {
    std::vector<TPackagePicture> out;
    for (const TPageOption& page : pages)
        out.push_back(ReadPicture(page.File, page.Color));
    return out;
}

bool CarriesPackage(const std::vector<std::uint8_t>& player) {
    if (player.size() < TResHeader::ByteSize)
        return false;
    return IsClosingMarker(ReadResHeader(
        std::span<const std::uint8_t, TResHeader::ByteSize>(player.end() - TResHeader::ByteSize, player.end())));
}

void WriteAtomically(const QString& output, const std::vector<std::uint8_t>& player,
                     const std::vector<std::uint8_t>& package, QFileDevice::Permissions permissions) {
    const QFileInfo target(output);
    QTemporaryFile temporary(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open())
        Fail(QStringLiteral("cannot write beside %1: %2").arg(output, temporary.errorString()));
    auto write = [&](const std::vector<std::uint8_t>& bytes) {
        if (temporary.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
            Fail(QStringLiteral("cannot write %1: %2").arg(temporary.fileName(), temporary.errorString()));
    };
    write(player);
    write(package);
    if (!temporary.flush() || !temporary.setPermissions(permissions))
        Fail(QStringLiteral("cannot write %1: %2").arg(temporary.fileName(), temporary.errorString()));
    temporary.close();
    std::error_code error;
    std::filesystem::rename(temporary.fileName().toStdString(), output.toStdString(), error);
    if (error)
        Fail(QStringLiteral("cannot rename %1 to %2: %3")
                 .arg(temporary.fileName(), output, QString::fromStdString(error.message())));
    temporary.setAutoRemove(false);
}

const char* KindName(std::uint8_t kind) {
    switch (kind) {
    case rkStartPage: return "start page";
    case rkEndPage: return "end page";
    case rkPuzzlePicture: return "puzzle picture";
    case rkAgreement: return "agreement";
    case rkSettings: return "settings";
    case rkMarker: return "marker";
    default: return "unknown kind";
    }
}

QString ColorText(TColor color) { return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper(); }

QString From8Bit(const std::string& text) {
    QStringDecoder decoder("windows-1252");
    return decoder.isValid() ? decoder.decode(QByteArrayView(text)) : QString::fromLatin1(text);
}

// Loads one record and says what it holds; false when it does not load.
bool DescribeRecord(const TResPointer& record, QTextStream& out) {
    try {
        switch (record.Header.Kind) {
        case rkStartPage:
        case rkEndPage:
        case rkPuzzlePicture: {
            TBitmap32 bitmap;
            record.LoadPicture(bitmap);
            const char* format = record.Header.Format == rfJpeg ? "JPEG"
                                 : record.Header.Format == rfDeflatedBitmap ? "deflated BMP"
                                                                            : "no picture format";
            out << "      " << format << ", " << bitmap.Width() << " x " << bitmap.Height() << " pixels\n";
            break;
        }
        case rkAgreement: {
            std::string text;
            record.LoadText(text);
            out << "      " << text.size() << " bytes of text, value name \""
                << From8Bit(record.Header.NameText()) << "\"\n";
            break;
        }
        case rkSettings: {
            TPuzzleSettings settings;
            record.LoadSettings(settings);
            out << "      auto-solve " << (record.Header.Format != 0 ? "offered" : "hidden")
                << "; table " << ColorText(settings.Entries[0].Color) << "\n";
            for (std::size_t i = 1; i < settings.Entries.size(); ++i)
                out << "      box " << i << ": \"" << From8Bit(settings.Entries[i].Caption) << "\" "
                    << ColorText(settings.Entries[i].Color) << "\n";
            break;
        }
        default:
            break;
        }
        return true;
    } catch (const EPackageError& e) {
        out << "      does not load: " << e.what() << "\n";
        return false;
    }
}

} // namespace

TPackagePicture ReadPicture(const QString& file, TColor color) {
    TPackagePicture picture;
    picture.Name = RecordName(file);
    picture.Color = color;
    std::vector<std::uint8_t> bytes = ReadWholeFile(file, "picture");
    if (IsJpeg(bytes)) {
        picture.Format = rfJpeg;
        picture.Data = std::move(bytes);
    } else {
        QImageReader reader(file);
        const QImage image = reader.read();
        if (image.isNull())
            Fail(QStringLiteral("cannot read picture %1: %2").arg(file, reader.errorString()));
        picture.Format = rfDeflatedBitmap;
        try {
            picture.Data = EncodeDeflatedBitmap(ToBitmap(image));
        } catch (const EPackageError& e) {
            Fail(QStringLiteral("cannot store picture %1: %2").arg(file, QString::fromUtf8(e.what())));
        }
    }
    try {
        TBitmap32 check;
        DecodePicture(picture.Format, check, picture.Data);
    } catch (const EPackageError& e) {
        Fail(QStringLiteral("picture %1 would not load in the player: %2").arg(file, QString::fromUtf8(e.what())));
    }
    return picture;
}

TPackageContents ReadContents(const TPackOptions& options) {
    TPackageContents contents;
    if (!options.Agreement.isEmpty()) {
        const std::vector<std::uint8_t> text = ReadWholeFile(options.Agreement, "agreement");
        contents.Agreement = TPackageAgreement{To8Bit(options.AgreementName, 255, "the agreement name"),
                                               std::string(text.begin(), text.end())};
    }
    contents.StartPages = ReadSeries(options.StartPages);
    contents.PuzzlePicture = ReadPicture(options.Picture, clWhite);
    contents.EndPages = ReadSeries(options.EndPages);
    contents.Settings = options.Settings;
    contents.AutoSolve = options.AutoSolve;
    return contents;
}

void WritePublishedPuzzle(const TPackOptions& options, const TPackageContents& contents) {
    std::vector<std::uint8_t> player;
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!options.PackageOnly) {
        const QFileInfo playerInfo(options.Player), outputInfo(options.Output);
        if (outputInfo.exists() && playerInfo.canonicalFilePath() == outputInfo.canonicalFilePath())
            Fail(QStringLiteral("the output %1 would replace the player itself").arg(options.Output));
        player = ReadWholeFile(options.Player, "player");
        if (CarriesPackage(player))
            Fail(QStringLiteral("the player %1 already carries a package: give the bare player").arg(options.Player));
        permissions = QFile::permissions(options.Player) | QFileDevice::ExeOwner;
    }
    const std::vector<std::uint8_t> package = BuildPuzzlePackage(contents);
    WriteAtomically(options.Output, player, package, permissions);
}

bool ListPackage(const QString& file, QTextStream& out) {
    std::vector<std::unique_ptr<TResPointer>> records;
    WalkPuzzlePackage(file.toStdString(), [&](std::unique_ptr<TResPointer> r) { records.push_back(std::move(r)); });
    if (records.empty()) {
        // Tell an empty package from none at all: the walk sees both alike.
        TPackageFile probe(file.toStdString());
        TResHeaderBytes last{};
        const bool marked = probe.Size() >= static_cast<std::int64_t>(last.size()) &&
                            probe.ReadAt(probe.Size() - static_cast<std::int64_t>(last.size()), last) == last.size() &&
                            IsClosingMarker(ReadResHeader(last));
        out << file << (marked ? ": an empty package, no records\n"
                               : ": no package (the file does not end with a closing marker)\n");
        return marked;
    }
    bool allLoad = true;
    out << "   offset       size  kind            index  format  colour     name\n";
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const TResPointer& r = **it;
        out << qSetFieldWidth(9) << r.DataPosition << qSetFieldWidth(0) << " " << qSetFieldWidth(9) << r.Header.Size
            << qSetFieldWidth(0) << "  " << Qt::left << qSetFieldWidth(14) << KindName(r.Header.Kind)
            << qSetFieldWidth(0) << Qt::right << "  " << qSetFieldWidth(5) << r.Header.Index << qSetFieldWidth(0)
            << "  " << qSetFieldWidth(6) << r.Header.Format << qSetFieldWidth(0) << "  " << ColorText(r.Header.Color)
            << "  " << From8Bit(r.Header.NameText()) << "\n";
        allLoad = DescribeRecord(r, out) && allLoad;
    }
    return allLoad;
}

int RunPackTool(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    TPackOptions options;
    try {
        options = ParsePackOptions(arguments);
    } catch (const EUsageError& e) {
        err << "jigsaws-pack: " << e.what() << "\n";
        return 2;
    }
    if (options.Help) {
        out << PackUsage();
        return 0;
    }
    try {
        if (!options.ListFile.isEmpty())
            return ListPackage(options.ListFile, out) ? 0 : 1;
        WritePublishedPuzzle(options, ReadContents(options));
        return 0;
    } catch (const std::exception& e) {
        err << "jigsaws-pack: " << e.what() << "\n";
        return 1;
    }
}

} // namespace jigsaws::pack

/*
 * Builds a published puzzle from command-line options. RunPackTool parses them and refuses an
 * output that names an input. It then reads every input into package contents, recording each
 * picture's decoded size in a TPackReport, appends the built package to the bare player and writes
 * the result as one buffer. Pictures are checked on the way in: CMYK JPEGs, oversized records and
 * anything that would not decode as the player decodes it stop the run with an EPackError. The
 * report then feeds size warnings that do not stop the run and a one-line summary, while a
 * separate listing mode walks an existing file's records and loads each one.
 */
#include "tools/pack/PackTool.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>

#include "package/PackageError.h"
#include "package/PackageFile.h"
#include "package/PackageLimits.h"
#include "package/PictureDecoder.h"
#include "package/PictureEncoder.h"
#include "package/PuzzlePackage.h"
#include "platform/AtomicFile.h"
#include "qtglue/BitmapImage.h"
#include "qtglue/FilePaths.h"
#include "tools/pack/AgreementText.h"

namespace jigsaws::pack {

namespace {

// Every refusal in this file goes through here, so RunPackTool's std::exception handler prints the
// message and exits with status 1.
[[noreturn]] void Fail(const QString& message) { throw EPackError(message.toStdString()); }

// Every input is read exactly once, so that a pipe (a process substitution,
// /dev/stdin) serves as well as a file.
QByteArray ReadWholeFile(const QString& file, const char* what) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1 %2: %3").arg(what, file, in.errorString()));
    const QByteArray bytes = in.readAll();
    // A read can fail after open succeeded, so the device's error is checked again once readAll
    // returns.
    if (in.error() != QFileDevice::NoError)
        Fail(QStringLiteral("cannot read %1 %2: %3").arg(what, file, in.errorString()));
    return bytes;
}

// Checks the JPEG start-of-image marker followed by the 0xFF of the next marker; anything else
// goes to Qt's image reader.
bool IsJpeg(const QByteArray& bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }

// The number of colour components in a JPEG's frame header, 0 when there is
// none to find. Four means CMYK (or YCCK), which the player does not show.
int JpegComponents(const QByteArray& bytes) {
    // Starts just past the two-byte start-of-image marker and walks segment by segment while a
    // marker and its length fit. For example FF D8 FF E0 00 10 gives marker E0 with length 16, not
    // a frame, so the walk moves on to 2 + 2 + 16 = 20.
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && static_cast<std::uint8_t>(bytes[at]) == 0xFF) {
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        const int length = static_cast<std::uint8_t>(bytes[at + 2]) << 8 | static_cast<std::uint8_t>(bytes[at + 3]);
        // Start-of-frame markers are C0 to CF except C4, C8 and CC, which share that range but
        // carry other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return at + 9 < bytes.size() ? static_cast<std::uint8_t>(bytes[at + 9]) : 0;
        // Scan data follows DA without length-framed segments, and a length under 2 would not move
        // the walk forward, so both end the search with 0.
        if (marker == 0xDA || length < 2)
            return 0;
        at += 2 + length;
    }
    return 0;
}

// Every kind other than the two page kinds reads as the puzzle picture, and only pages show their
// number.
QString PictureName(std::uint8_t kind, int number) {
    switch (kind) {
    case rkStartPage: return QStringLiteral("start page %1").arg(number);
    case rkEndPage: return QStringLiteral("end page %1").arg(number);
    default: return QStringLiteral("the puzzle picture");
    }
}

QString Counted(qsizetype count, const char* one, const char* many) {
    // For example 0 gives "no start pages", 1 gives "1 start page" and 3 gives "3 start pages".
    const QString number = count == 0 ? QStringLiteral("no") : QString::number(count);
    return QStringLiteral("%1 %2").arg(number, QString::fromLatin1(count == 1 ? one : many));
}

std::string RecordName(const QString& file) {
    // The name is informative only; keep what fits.
    return QFileInfo(file).fileName().toLatin1().left(255).toStdString();
}

std::vector<TPackagePicture> ReadSeries(const std::vector<TPageOption>& pages, std::uint8_t kind,
                                        TPackReport& report) {
    // Checked before any page is read, so an overlong series fails without decoding pictures;
    // pages are numbered from 1 in the order given.
    if (pages.size() > static_cast<std::size_t>(MaxSeriesPages))
        Fail(QStringLiteral("%1 %2 pages were given; the player shows at most %3")
                 .arg(pages.size())
                 .arg(kind == rkStartPage ? QStringLiteral("start") : QStringLiteral("end"))
                 .arg(MaxSeriesPages));
    std::vector<TPackagePicture> out;
    for (std::size_t i = 0; i < pages.size(); ++i)
        out.push_back(ReadPicture(pages[i].File, pages[i].Color, kind, static_cast<int>(i) + 1, report));
    return out;
}

// The output must not take the place of what it is made from: the same file
// by any name, hard link or symbolic link.
void RefuseOutputOverAnInput(const TPackOptions& options) {
    // Pairs a description for the message with each path; the player counts as an input only when
    // it is being appended to.
    std::vector<std::pair<QString, QString>> inputs;
    if (!options.PackageOnly)
        inputs.emplace_back(QStringLiteral("the player"), options.Player);
    inputs.emplace_back(PictureName(rkPuzzlePicture, 1), options.Picture);
    for (std::size_t i = 0; i < options.StartPages.size(); ++i)
        inputs.emplace_back(PictureName(rkStartPage, static_cast<int>(i) + 1), options.StartPages[i].File);
    for (std::size_t i = 0; i < options.EndPages.size(); ++i)
        inputs.emplace_back(PictureName(rkEndPage, static_cast<int>(i) + 1), options.EndPages[i].File);
    if (!options.Agreement.isEmpty())
        inputs.emplace_back(QStringLiteral("the agreement"), options.Agreement);
    const std::filesystem::path output = FileSystemPath(options.Output);
    for (const auto& [what, file] : inputs) {
        std::error_code error;
        // With an error_code, equivalent returns false instead of throwing when the output does
        // not exist yet, which is the usual case for a fresh output.
        if (std::filesystem::equivalent(output, FileSystemPath(file), error))
            Fail(QStringLiteral("the output %1 would replace %2 %3: give another --output")
                     .arg(options.Output, what, file));
    }
}

bool CarriesPackage(const QByteArray& player) {
    // A file shorter than one header cannot end with a closing marker; otherwise its last
    // TResHeader::ByteSize bytes are read as a header.
    if (player.size() < static_cast<qsizetype>(TResHeader::ByteSize))
        return false;
    const auto* end = reinterpret_cast<const std::uint8_t*>(player.constData()) + player.size();
    return IsClosingMarker(
        ReadResHeader(std::span<const std::uint8_t, TResHeader::ByteSize>(end - TResHeader::ByteSize, end)));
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

// Eight upper-case hex digits after a dollar sign, zero padded: 0xFF8000 becomes $00FF8000.
QString ColorText(TColor color) { return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper(); }

QString From8Bit(const std::string& text) {
    QStringDecoder decoder("windows-1252");
    // Names and captions are stored as 8-bit text; Latin-1 is the fallback when Qt has no
    // windows-1252 decoder.
    return decoder.isValid() ? decoder.decode(QByteArrayView(text)) : QString::fromLatin1(text);
}

// Loads one record and says what it holds; false when it does not load.
bool DescribeRecord(const TResPointer& record, QTextStream& out) {
    // Only EPackageError marks a record that does not load; it is reported inline so the listing
    // goes on with the next record.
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
            // The settings record's Format field carries the auto-solve flag. Entry 0 is the table
            // colour, and entries from 1 on are the boxes, numbered as stored.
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

TPackagePicture ReadPicture(const QString& file, TColor color, std::uint8_t kind, int number,
                            TPackReport& report) {
    TPackagePicture picture;
    picture.Name = RecordName(file);
    picture.Color = color;
    // Read once into memory, so the JPEG check and QImageReader work on the same bytes even when
    // the input is a pipe.
    QByteArray bytes = ReadWholeFile(file, "picture");
    if (IsJpeg(bytes)) {
        // Only four-component JPEGs are refused; a JPEG whose frame header is not found gives 0
        // and is stored as it is.
        if (JpegComponents(bytes) == 4)
            Fail(QStringLiteral("%1 %2 is a CMYK JPEG, which the player cannot show: convert it to RGB first, "
                                "for example with ImageMagick (convert %2 -colorspace sRGB rgb.jpg) or by saving "
                                "it as RGB in an image editor")
                     .arg(PictureName(kind, number), file));
        picture.Format = rfJpeg;
        picture.Data.assign(bytes.begin(), bytes.end());
    } else {
        QBuffer buffer(&bytes);
        // The reader has no file name to go on, so Qt picks the format from the bytes themselves.
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        if (image.isNull())
            Fail(QStringLiteral("cannot read picture %1: %2").arg(file, reader.errorString()));
        picture.Format = rfDeflatedBitmap;
        try {
            picture.Data = EncodeDeflatedBitmap(BitmapOf(image));
        } catch (const EPackageError& e) {
            Fail(QStringLiteral("cannot store picture %1: %2").arg(file, QString::fromUtf8(e.what())));
        }
    }
    // The limit applies to the stored bytes, so a picture that is small on disk can still fail
    // when its deflated bitmap is large.
    if (static_cast<std::int64_t>(picture.Data.size()) > MaxPictureRecordBytes)
        Fail(QStringLiteral("%1 %2 takes %3 bytes stored; the player reads at most %4")
                 .arg(PictureName(kind, number), file)
                 .arg(picture.Data.size())
                 .arg(MaxPictureRecordBytes));
    TBitmap32 check;
    try {
        // Decodes the stored bytes the way the player will, so the report holds the stored
        // record's width and height.
        DecodePicture(picture.Format, check, picture.Data);
    } catch (const EPackageError& e) {
        Fail(QStringLiteral("picture %1 would not load in the player: %2").arg(file, QString::fromUtf8(e.what())));
    }
    report.Pictures.push_back({kind, number, file, check.Width(), check.Height()});
    return picture;
}

TPackageContents ReadContents(const TPackOptions& options, TPackReport& report) {
    TPackageContents contents;
    // The agreement is read and converted before any picture, so its errors come first; the size
    // limit applies to the converted 8-bit text.
    if (!options.Agreement.isEmpty()) {
        contents.Agreement = TPackageAgreement{To8Bit(options.AgreementName, 255, "the agreement name"),
                                               AgreementAs1252(ReadWholeFile(options.Agreement, "agreement"))};
        const auto size = static_cast<std::int64_t>(contents.Agreement->Text.size());
        if (size > MaxTextRecordBytes)
            Fail(QStringLiteral("the agreement %1 takes %2 bytes stored; the player shows at most %3")
                     .arg(options.Agreement)
                     .arg(size)
                     .arg(MaxTextRecordBytes));
    }
    // Reading start pages, then the puzzle picture, then end pages sets the order of
    // report.Pictures and so of the warnings.
    contents.StartPages = ReadSeries(options.StartPages, rkStartPage, report);
    // The puzzle picture is always number 1, with white as its colour.
    contents.PuzzlePicture = ReadPicture(options.Picture, clWhite, rkPuzzlePicture, 1, report);
    contents.EndPages = ReadSeries(options.EndPages, rkEndPage, report);
    contents.Settings = options.Settings;
    contents.AutoSolve = options.AutoSolve;
    return contents;
}

void WritePublishedPuzzle(const TPackOptions& options, const TPackageContents& contents, TPackReport& report) {
    QByteArray player;
    if (!options.PackageOnly) {
        player = ReadWholeFile(options.Player, "player");
        // A player that already ends with a closing marker would give two packages back to back,
        // so only a bare player is taken.
        if (CarriesPackage(player))
            Fail(QStringLiteral("the player %1 already carries a package: give the bare player").arg(options.Player));
    }
    // With PackageOnly the player stays empty, so the output is the package alone and PlayerBytes
    // is 0.
    std::vector<std::uint8_t> bytes(player.begin(), player.end());
    const std::vector<std::uint8_t> package = BuildPuzzlePackage(contents);
    bytes.insert(bytes.end(), package.begin(), package.end());
    const std::filesystem::path output = FileSystemPath(options.Output);
    WriteFileAtomically(output, bytes);
    report.PlayerBytes = player.size();
    report.PackageBytes = static_cast<qint64>(package.size());
    if (!options.PackageOnly) {
        // The published puzzle runs as the player does.
        std::error_code error;
        // When the player's mode cannot be read, 0755 is used; otherwise the output gets the
        // player's permissions plus owner execute. The same error_code is then passed to
        // permissions, so the check below reflects that call.
        const auto mode = std::filesystem::status(FileSystemPath(options.Player), error).permissions();
        std::filesystem::permissions(
            output, error ? std::filesystem::perms(0755) : mode | std::filesystem::perms::owner_exec, error);
        if (error)
            Fail(QStringLiteral("cannot make %1 executable: %2")
                     .arg(options.Output, QString::fromStdString(error.message())));
    }
}

QStringList PackWarnings(const TPackReport& report) {
    // The limits are strict: 1920x1200 gives no warning, 2000x1000 is large by its width, 800x200
    // is small by its height, and 2500x250 gets both warnings.
    constexpr int largeWidth = 1920, largeHeight = 1200, smallWidth = 400, smallHeight = 300;
    QStringList warnings;
    for (const TPictureFacts& p : report.Pictures) {
        const QString size = QStringLiteral("%1 %2 is %3x%4 pixels")
                                 .arg(PictureName(p.Kind, p.Number), p.File)
                                 .arg(p.Width)
                                 .arg(p.Height);
        if (p.Width > largeWidth || p.Height > largeHeight)
            warnings << QStringLiteral("%1, larger than %2x%3: many screens cannot show it whole")
                            .arg(size)
                            .arg(largeWidth)
                            .arg(largeHeight);
        if (p.Width < smallWidth || p.Height < smallHeight)
            warnings << QStringLiteral("%1, smaller than %2x%3: it will look small on most screens")
                            .arg(size)
                            .arg(smallWidth)
                            .arg(smallHeight);
    }
    return warnings;
}

QString PackSummary(const TPackOptions& options, const TPackageContents& contents, const TPackReport& report) {
    QStringList records;
    // The summary takes the format from the contents and the size from the report, which holds the
    // decoded size.
    const bool jpeg = contents.PuzzlePicture && contents.PuzzlePicture->Format == rfJpeg;
    for (const TPictureFacts& p : report.Pictures)
        if (p.Kind == rkPuzzlePicture)
            records << QStringLiteral("the puzzle picture %1x%2 (%3)")
                           .arg(p.Width)
                           .arg(p.Height)
                           .arg(jpeg ? QStringLiteral("JPEG") : QStringLiteral("deflated BMP"));
    records << Counted(static_cast<qsizetype>(contents.StartPages.size()), "start page", "start pages");
    records << Counted(static_cast<qsizetype>(contents.EndPages.size()), "end page", "end pages");
    if (contents.Agreement)
        records << QStringLiteral("an agreement named %1").arg(QString::fromLatin1(contents.Agreement->Name));
    records << (contents.AutoSolve ? QStringLiteral("settings (auto-solve offered)") : QStringLiteral("settings"));
    const QString what = options.PackageOnly
                             ? QStringLiteral("a package of %1 bytes").arg(report.PackageBytes)
                             : QStringLiteral("the player (%1 bytes) and a package of %2 bytes")
                                   .arg(report.PlayerBytes)
                                   .arg(report.PackageBytes);
    return QStringLiteral("wrote %1: %2 holding %3").arg(options.Output, what, records.join(QStringLiteral(", ")));
}

bool ListPackage(const QString& file, QTextStream& out) {
    std::vector<std::unique_ptr<TResPointer>> records;
    // The walk hands over records one at a time; they are kept so they can be printed in reverse
    // of the order the walk delivers them.
    WalkPuzzlePackage(file.toStdString(), [&](std::unique_ptr<TResPointer> r) { records.push_back(std::move(r)); });
    if (records.empty()) {
        // Tell an empty package from none at all: the walk sees both alike.
        TPackageFile probe(file.toStdString());
        // Reads the last header-sized block straight from the file and tests it for a closing
        // marker, as CarriesPackage does for a player in memory. An empty package returns true and
        // a missing one false.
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
    // Reversed so the listing runs in file order, as the header promises.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const TResPointer& r = **it;
        out << qSetFieldWidth(9) << r.DataPosition << qSetFieldWidth(0) << " " << qSetFieldWidth(9) << r.Header.Size
            << qSetFieldWidth(0) << "  " << Qt::left << qSetFieldWidth(14) << KindName(r.Header.Kind)
            << qSetFieldWidth(0) << Qt::right << "  " << qSetFieldWidth(5) << r.Header.Index << qSetFieldWidth(0)
            << "  " << qSetFieldWidth(6) << r.Header.Format << qSetFieldWidth(0) << "  " << ColorText(r.Header.Color)
            << "  " << From8Bit(r.Header.NameText()) << "\n";
        // DescribeRecord comes first in the expression, so every record is still loaded and
        // described after one has failed.
        allLoad = DescribeRecord(r, out) && allLoad;
    }
    return allLoad;
}

// Exit statuses: 2 for bad usage, and 0 for help, a listing that loads or a written output. Any
// failure, and any listing where a record does not load, gives 1.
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
        // Listing mode returns before any of the packing steps below.
        if (!options.ListFile.isEmpty())
            return ListPackage(options.ListFile, out) ? 0 : 1;
        if (options.AgreementNameChosen && !options.Quiet)
            out << "jigsaws-pack: the agreement is named " << options.AgreementName
                << "; give --agreement-name " << options.AgreementName
                << " to the next version of this puzzle to keep the name\n";
        // Done before any input is read, so a clash costs no reading.
        RefuseOutputOverAnInput(options);
        TPackReport report;
        const TPackageContents contents = ReadContents(options, report);
        // Warnings go to err and the summary to out, and Quiet silences both; the warnings print
        // before the write, so they show even when writing fails.
        if (!options.Quiet)
            for (const QString& warning : PackWarnings(report))
                err << "jigsaws-pack: warning: " << warning << "\n";
        WritePublishedPuzzle(options, contents, report);
        if (!options.Quiet)
            out << "jigsaws-pack: " << PackSummary(options, contents, report) << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "jigsaws-pack: " << e.what() << "\n";
        return 1;
    }
}

} // namespace jigsaws::pack

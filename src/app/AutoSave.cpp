/*
 * Keeps one game's automatic save in a folder under a key, as a game file plus a small JSON record
 * of the playing time. The game file either carries its picture (the picture constructor) or is a
 * plain .pcp file. Write makes the folder, moves aside anything that is not a regular file under
 * either name, and writes the game file before the time file. Read, SetAside and Remove work on
 * the same two paths. Claim holds a lock file beside them for as long as the object lives.
 */
#include "app/AutoSave.h"

#include "app/PictureGameFile.h"
#include "app/PlayClock.h"
#include "platform/AtomicFile.h"
#include "platform/Bitmap32.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"
#include "qtglue/FilePaths.h"
#include "startup/PictureKey.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <system_error>

namespace jigsaws {

namespace {

// The time record is tiny; anything longer is not ours.
constexpr std::size_t MaxTimeRecordSize = 4096;

// The compact record looks like {"playingTimeMs":12345}.
std::vector<std::uint8_t> TimeRecord(std::int64_t playingTimeMs) {
    const QJsonObject record{{QStringLiteral("playingTimeMs"), static_cast<qint64>(playingTimeMs)}};
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Compact);
    return {json.begin(), json.end()};
}

// Any trouble reading the record gives 0 rather than an error: the record cannot be read, is not
// JSON, has no number under the key, or holds an implausible time. Qt turns unparsable text into
// an empty document, whose missing value reads as 0.
std::int64_t ReadPlayingTime(const std::filesystem::path& file) {
    std::error_code error;
    // A missing record, as after SetAside, reads as 0 without touching the file.
    if (!std::filesystem::exists(file, error))
        return 0;
    try {
        const std::vector<std::uint8_t> bytes = ReadFileBytes(file, MaxTimeRecordSize);
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size())));
        const qint64 ms = document.object().value(QStringLiteral("playingTimeMs")).toInteger();
        return IsPlausiblePlayingTime(ms) ? ms : 0;
    } catch (const EFileError&) {
        return 0;
    }
}

QString Stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// The automatic save writes regular files of its own folder only. Whatever
// else holds one of its names (a link, which would carry the save to a file
// elsewhere, or a folder, a pipe, ...) is moved aside, kept for the user to
// look at, and they are told once.
void ClearTheWay(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    // symlink_status does not follow links, so a link is moved aside even when it points to a
    // regular file.
    if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return;
    std::filesystem::path aside = file;
    // The suffix is appended to the whole name, so ".pcp" becomes part of the new name and the
    // saved extension no longer matches.
    aside += FileSystemPath(QStringLiteral(".moved-") + Stamp());
    std::filesystem::rename(file, aside, error);
    if (error)
        throw EFileError("move aside", file, error);
    qWarning("The automatic save found '%s', which is not a plain file; it was moved to '%s'.",
             file.c_str(), aside.c_str());
}

} // namespace

// Without a picture, the game is written by WriteSavedGame and read back by ReadFile.
TAutoSave::TAutoSave(const std::filesystem::path& folder, const QString& key)
    : FFolder(folder), FGameFile(folder / FileSystemPath(key + QStringLiteral(".pcp"))),
      FTimeFile(folder / FileSystemPath(key + QStringLiteral(".time"))) {}

TAutoSave::TAutoSave(const std::filesystem::path& folder, const QString& key,
                     const TBitmap32& picture, std::string pictureName)
    : TAutoSave(folder, key, std::make_shared<TPictureRecord>(picture), std::move(pictureName)) {}

TAutoSave::TAutoSave(const std::filesystem::path& folder, const QString& key,
                     std::shared_ptr<const TPictureRecord> picture, std::string pictureName)
    : FFolder(folder),
      FGameFile(folder / FileSystemPath(key + QStringLiteral(".") + QLatin1String(PictureGameExtension))),
      FTimeFile(folder / FileSystemPath(key + QStringLiteral(".time"))), FPicture(std::move(picture)),
      FPictureName(std::move(pictureName)) {}

TAutoSave::~TAutoSave() = default;

std::optional<std::filesystem::path> TAutoSave::NewestPictureGame(const std::filesystem::path& folder) {
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Saves set aside as damaged are kept for a look, never offered.
        const std::string name = entry.path().filename().string();
        // SetAside keeps the extension ("KEY.pcp" becomes "KEY.damaged-STAMP.pcp"), so the name
        // test is what excludes those files. A missing folder or an iteration error ends the loop,
        // and the result is then nothing.
        if (entry.path().extension() != std::string(".") + PictureGameExtension ||
            name.find(".damaged-") != std::string::npos || !entry.is_regular_file(error))
            continue;
        const auto time = entry.last_write_time(error);
        // A file whose time cannot be read is skipped; among the others the newest wins, with ties
        // keeping the first one found.
        if (!error && (!newest || time > newestTime)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

std::filesystem::path TAutoSave::DefaultFolder() {
    return FileSystemPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) /
           "autosave";
}

QString TAutoSave::KeyOf(const TBitmap32& picture) {
    return QString::fromStdString(PictureKey(picture));
}

bool TAutoSave::Exists() const {
    std::error_code error;
    // An error counts as not existing.
    return std::filesystem::exists(FGameFile, error);
}

void TAutoSave::Write(const TSavedGame& game, std::int64_t playingTimeMs) const {
    std::error_code error;
    std::filesystem::create_directories(FFolder, error);
    if (error)
        throw EFileError("create the folder", FFolder, error);
    // Both names are cleared before either file is written.
    for (const auto& file : {FGameFile, FTimeFile})
        ClearTheWay(file);
    WriteOwnFileAtomically(FGameFile, FPicture != nullptr
                                          ? WritePictureGame(FPicture->Bytes(), FPictureName, game)
                                          : WriteSavedGame(game));
    // The time is written after the game, so a failed game write leaves the old time record in
    // place.
    WriteOwnFileAtomically(FTimeFile, TimeRecord(playingTimeMs));
}

TAutoSavedGame TAutoSave::Read() const {
    // The save is named by the picture's pixels, which are in memory.
    if (FPicture != nullptr)
        return {ReadPictureGameWithoutPicture(FGameFile), ReadPlayingTime(FTimeFile)};
    // Without a picture, the whole file, picture included, is read.
    return {ReadFile(FGameFile), ReadPlayingTime(FTimeFile)};
}

std::filesystem::path TAutoSave::SetAside() const {
    const std::string stamp = Stamp().toStdString();
    std::filesystem::path target = FGameFile;
    target.replace_extension(".damaged-" + stamp + FGameFile.extension().string());
    std::error_code error;
    std::filesystem::rename(FGameFile, target, error);
    if (error)
        throw EFileError("set aside", FGameFile, error);
    // A failure here is ignored: the game file has already been moved.
    std::filesystem::remove(FTimeFile, error);
    return target;
}

void TAutoSave::Remove() const {
    // Removing an absent file is not an error here; the first real failure throws and may leave
    // the time file behind.
    for (const auto& file : {FGameFile, FTimeFile}) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error)
            throw EFileError("remove", file, error);
    }
}

bool TAutoSave::Claim() {
    std::error_code error;
    std::filesystem::create_directories(FFolder, error);
    std::filesystem::path lockFile = FGameFile;
    // The lock is "KEY.lock" beside the game file.
    lockFile.replace_extension(".lock");
    auto lock = std::make_unique<QLockFile>(QtPath(lockFile));
    // A game stays open for hours: only a holder that is no longer running
    // gives up its lock, never one that has merely held it long.
    lock->setStaleLockTime(0);
    if (lock->tryLock())
        FLock = std::move(lock);
    // After the move, lock is null, but lock->error() is reached only when tryLock failed and
    // nothing was moved. The method returns false only when another live holder has the lock;
    // other failures go ahead without one.
    return FLock != nullptr || lock->error() != QLockFile::LockFailedError;
}

} // namespace jigsaws

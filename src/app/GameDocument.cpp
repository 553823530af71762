#include "app/GameDocument.h"

#include "app/AutoSave.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"
#include "qtglue/FilePaths.h"
#include "startup/RecentFiles.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace jigsaws {

namespace {

class TPublishedPuzzle final : public TGameDocument {
public:
    TPublishedPuzzle(const TBitmap32& picture, std::string pictureKey)
        : FPicture(picture), FPictureKey(std::move(pictureKey)) {}

    bool OwnPicture() const override { return false; }
    QString FileFilter() const override {
        return QStringLiteral("Partially completed puzzle (*.pcp)");
    }
    QString DefaultSuffix() const override { return QStringLiteral("pcp"); }
    QString SuggestedName() const override { return {}; }
    void Write(const std::filesystem::path& file, const TSavedGame& game) const override {
        WriteFileAtomically(file, WriteSavedGame(game));
    }
    std::unique_ptr<TAutoSave> MakeAutoSave(const std::filesystem::path& folder) const override {
        return std::make_unique<TAutoSave>(folder, FPictureKey.empty()
                                                       ? TAutoSave::KeyOf(FPicture)
                                                       : QString::fromStdString(FPictureKey));
    }
    // Always the easiest challenge; the last game is on offer beside it.
    TGameStart FirstGame() const override { return {TDealGame{dfEasy}, true}; }

private:
    const TBitmap32& FPicture;
    std::string FPictureKey;
};

class TOwnPictureGame final : public TGameDocument {
public:
    TOwnPictureGame(const TBitmap32& picture, std::string pictureName,
                    std::optional<TSavedGame> game, std::optional<std::int64_t> autoSavedTimeMs,
                    TGridSize grid)
        : FPicture(picture), FPictureRecord(std::make_shared<TPictureRecord>(picture)),
          FPictureName(std::move(pictureName)), FGame(std::move(game)),
          FAutoSavedTimeMs(autoSavedTimeMs), FGrid(grid) {}

    bool OwnPicture() const override { return true; }
    QString FileFilter() const override {
        return QStringLiteral("Game saved with its picture (*.jigsaw)");
    }
    QString DefaultSuffix() const override { return QString::fromLatin1(PictureGameExtension); }
    // The picture's own name: the game is the picture's.
    QString SuggestedName() const override {
        return QFileInfo(QString::fromStdString(FPictureName)).completeBaseName();
    }
    // The picture goes with the game, so that it resumes without the
    // picture file.
    void Write(const std::filesystem::path& file, const TSavedGame& game) const override {
        WriteFileAtomically(file, WritePictureGame(FPictureRecord->Bytes(), FPictureName, game));
        RememberRecentFile(QFile::decodeName(file.c_str()));
    }
    std::unique_ptr<TAutoSave> MakeAutoSave(const std::filesystem::path& folder) const override {
        return std::make_unique<TAutoSave>(folder, TAutoSave::KeyOf(FPicture), FPictureRecord,
                                           FPictureName);
    }
    // A saved game goes on where it was left, and a resumed one leaves
    // nothing else to offer.
    TGameStart FirstGame() const override {
        if (FGame)
            return {TRestoreGame{*FGame, FAutoSavedTimeMs}, false};
        return {TDealGame{dfEasy, FGrid}, true};
    }

private:
    const TBitmap32& FPicture;
    // Deflated once for every save of the game, by hand or automatic.
    std::shared_ptr<const TPictureRecord> FPictureRecord;
    std::string FPictureName;
    std::optional<TSavedGame> FGame;
    std::optional<std::int64_t> FAutoSavedTimeMs;
    TGridSize FGrid;
};

} // namespace

std::unique_ptr<TGameDocument> PublishedPuzzle(const TBitmap32& picture, std::string pictureKey) {
    return std::make_unique<TPublishedPuzzle>(picture, std::move(pictureKey));
}

std::unique_ptr<TGameDocument> OwnPictureGame(const TBitmap32& picture, std::string pictureName,
                                              std::optional<TSavedGame> game,
                                              std::optional<std::int64_t> autoSavedTimeMs,
                                              TGridSize grid) {
    return std::make_unique<TOwnPictureGame>(picture, std::move(pictureName), std::move(game),
                                             autoSavedTimeMs, grid);
}

// The automatic save goes on in the same files: the key follows from the
// picture it holds.
TLastPictureGame ReadLastPictureGame(const std::filesystem::path& folder) {
    const auto file = TAutoSave::NewestPictureGame(folder);
    if (!file)
        throw std::runtime_error("There is no game to resume.");
    const QString key = QtPath(file->stem());
    TLastPictureGame last;
    try {
        last.Game = ReadPictureGame(*file);
    } catch (const EInvalidPictureGame&) {
        // Where it cannot be moved, the reason it cannot be resumed still
        // goes to the user.
        try {
            TAutoSave(file->parent_path(), key, last.Game.Picture, last.Game.PictureName)
                .SetAside();
        } catch (const EFileError&) {
        }
        throw;
    }
    last.PlayingTimeMs =
        TAutoSave(file->parent_path(), key, last.Game.Picture, last.Game.PictureName)
            .Read()
            .PlayingTimeMs;
    return last;
}

} // namespace jigsaws

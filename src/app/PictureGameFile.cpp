#include "app/PictureGameFile.h"

#include "package/PackageError.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "package/PuzzlePackage.h"
#include "platform/FileBytes.h"

#include <algorithm>
#include <memory>

namespace jigsaws {

EInvalidPictureGame::EInvalidPictureGame(const std::string& fileName, const std::string& reason)
    : std::runtime_error("The file '" + fileName + "' is not a game Jigsaws can resume: " + reason +
                         ".") {}

std::string PictureTooSmallReason(int width, int height, TGridSize grid) {
    const int needWidth = grid.Cols * MinPieceSide;
    const int needHeight = grid.Rows * MinPieceSide;
    if (width >= needWidth && height >= needHeight)
        return {};
    return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, too small or too thin for pieces of at least " + std::to_string(MinPieceSide) +
           " pixels: cutting it into " + std::to_string(grid.Cols) + " x " + std::to_string(grid.Rows) +
           " pieces takes at least " + std::to_string(needWidth) + " x " + std::to_string(needHeight);
}

EUnplayablePicture::EUnplayablePicture(const std::string& fileName, const std::string& reason)
    : std::runtime_error("Cannot play '" + fileName + "': " + reason + ".") {}

void CheckNewGamePicture(const TBitmap32& picture, const std::string& fileName) {
    TGridSize finest;
    for (const TDifficulty challenge : {dfEasy, dfHarder, dfMedium, dfHidden}) {
        const TGridSize grid = ChallengeGrid(challenge);
        finest = {std::max(finest.Cols, grid.Cols), std::max(finest.Rows, grid.Rows)};
    }
    const std::string reason = PictureTooSmallReason(picture.Width(), picture.Height(), finest);
    if (!reason.empty())
        throw EUnplayablePicture(fileName, reason);
}

namespace {

constexpr auto TrailerSize = static_cast<std::int64_t>(TResHeader::ByteSize);

TResHeader Header(std::string_view name, TResKind kind, std::uint8_t format) {
    TResHeader header;
    header.SetName(name.substr(0, TResHeader::NameCapacity));
    header.Kind = kind;
    header.Index = kind == rkPuzzlePicture ? -1 : 0;
    header.Format = format;
    return header;
}

// The records of the package, nearest the start of the file first, when they
// fill it from the leading marker to the closing one without a gap; the
// reason otherwise.
std::vector<std::unique_ptr<TResPointer>> WholePackage(const std::filesystem::path& file,
                                                       const std::string& name) {
    const std::vector<std::uint8_t> head = ReadFileBytes(file, TResHeader::ByteSize);
    if (head.size() < TResHeader::ByteSize ||
        !IsClosingMarker(ReadResHeader(std::span<const std::uint8_t, TResHeader::ByteSize>(
            head.data(), TResHeader::ByteSize))))
        throw EInvalidPictureGame(name, "it does not begin as a saved picture game");
    std::vector<std::unique_ptr<TResPointer>> records;
    try {
        WalkPuzzlePackage(file, [&](std::unique_ptr<TResPointer> record) {
            records.push_back(std::move(record));
        });
    } catch (const EPackageError& error) {
        throw EInvalidPictureGame(name, error.what());
    }
    std::reverse(records.begin(), records.end());
    std::error_code error;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file, error));
    if (error)
        throw EInvalidPictureGame(name, error.message());
    std::int64_t expected = TrailerSize;
    for (const auto& record : records) {
        if (record->DataPosition != expected)
            throw EInvalidPictureGame(name, "its records are damaged");
        expected += record->Header.Size + TrailerSize;
    }
    if (records.empty() || expected + TrailerSize != size)
        throw EInvalidPictureGame(name, "it is damaged or cut short");
    return records;
}

const TResPointer& TheRecord(const std::vector<std::unique_ptr<TResPointer>>& records,
                             TResKind kind, const std::string& name, const char* what) {
    const TResPointer* found = nullptr;
    for (const auto& record : records) {
        if (record->Header.Kind != kind)
            continue;
        if (found != nullptr)
            throw EInvalidPictureGame(name, std::string("it holds two ") + what + "s");
        found = record.get();
    }
    if (found == nullptr)
        throw EInvalidPictureGame(name, std::string("it holds no ") + what);
    return *found;
}

TSavedGame ReadGame(const TResPointer& record, const std::string& name) {
    if (record.Header.Size > static_cast<std::int64_t>(MaxSavedGameSize()))
        throw EInvalidPictureGame(name, "its saved game is larger than any game");
    std::string bytes;
    try {
        record.LoadText(bytes);
        return ReadSavedGame(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size()),
                             name);
    } catch (const EPackageError& error) {
        throw EInvalidPictureGame(name, error.what());
    } catch (const EInvalidSavedGame& error) {
        throw EInvalidPictureGame(name, "its saved game is damaged (" + error.Reason() + ")");
    }
}

TBitmap32 ReadPicture(const TResPointer& record, const std::string& name) {
    if (record.Header.Format != rfDeflatedBitmap && record.Header.Format != rfJpeg)
        throw EInvalidPictureGame(name, "its picture is stored in an unknown format");
    TBitmap32 picture;
    try {
        record.LoadPicture(picture);
    } catch (const EPackageError& error) {
        throw EInvalidPictureGame(name, std::string("its picture is damaged (") + error.what() + ")");
    }
    if (picture.Empty())
        throw EInvalidPictureGame(name, "its picture is empty");
    return picture;
}

} // namespace

std::vector<std::uint8_t> WritePictureGame(const TBitmap32& picture, const std::string& pictureName,
                                           const TSavedGame& game) {
    TPackageWriter writer;
    writer.WriteMarker();
    writer.WriteRecord(Header("Saved game", rkSavedGame, rfRaw), WriteSavedGame(game));
    writer.WriteRecord(Header(pictureName, rkPuzzlePicture, rfDeflatedBitmap),
                       EncodeDeflatedBitmap(picture));
    writer.WriteMarker();
    return writer.Bytes();
}

TPictureGame ReadPictureGame(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const auto records = WholePackage(file, name);
    const TResPointer& game = TheRecord(records, rkSavedGame, name, "saved game");
    const TResPointer& picture = TheRecord(records, rkPuzzlePicture, name, "picture");
    if (records.size() != 2)
        throw EInvalidPictureGame(name, "it holds records of other kinds");
    TPictureGame result;
    result.Game = ReadGame(game, name);
    result.Picture = ReadPicture(picture, name);
    if (const std::string reason = PictureTooSmallReason(
            result.Picture.Width(), result.Picture.Height(), ChallengeGrid(result.Game.Difficulty));
        !reason.empty())
        throw EInvalidPictureGame(name, reason);
    result.PictureName = picture.Header.NameText();
    return result;
}

} // namespace jigsaws

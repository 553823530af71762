/*
 * Writes and reads a single file that holds a game together with its picture, laid out as a
 * package: a marker, the saved game, an optional grid record, the picture, and a closing marker.
 * Reading first checks that the records fill the file without a gap. It then requires exactly one
 * saved game and one picture and at most one grid. The grid is decoded before the game, because it
 * bounds the game's size and shape. Every failure, from the package layer or the saved-game
 * reader, is rethrown as EInvalidPictureGame, with a reason the user can read.
 */
#include "app/PictureGameFile.h"

#include "package/PackageError.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "package/PuzzlePackage.h"
#include "platform/FileBytes.h"
#include "platform/LittleEndian.h"

#include <algorithm>
#include <memory>

namespace jigsaws {

EInvalidPictureGame::EInvalidPictureGame(const std::string& fileName, const std::string& reason)
    : std::runtime_error("The file '" + fileName + "' is not a game Jigsaws can resume: " + reason +
                         ".") {}

std::string PictureTooSmallReason(int width, int height, TGridSize grid) {
    // For a grid of 30 x 20 pieces, the picture needs at least 30 and 20 times MinPieceSide
    // pixels. Meeting both sides returns an empty reason.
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
    // Columns and rows are maximised separately, so two challenges of 10 x 8 and 8 x 12 demand
    // room for 10 x 12. A picture that passes fits every one of these challenges.
    for (const TDifficulty challenge : {dfEasy, dfHarder, dfMedium, dfHidden}) {
        const TGridSize grid = ChallengeGrid(challenge);
        finest = {std::max(finest.Cols, grid.Cols), std::max(finest.Rows, grid.Rows)};
    }
    const std::string reason = PictureTooSmallReason(picture.Width(), picture.Height(), finest);
    if (!reason.empty())
        throw EUnplayablePicture(fileName, reason);
}

namespace {

// Each record's header follows its data, and the markers take the same size, so this one size
// steps over every header and marker.
constexpr auto TrailerSize = static_cast<std::int64_t>(TResHeader::ByteSize);

TResHeader Header(std::string_view name, TResKind kind, std::uint8_t format) {
    TResHeader header;
    header.SetName(name.substr(0, TResHeader::NameCapacity));
    header.Kind = kind;
    // The picture's record gets index -1, and every other kind gets 0.
    header.Index = kind == rkPuzzlePicture ? -1 : 0;
    header.Format = format;
    return header;
}

// The records of the package, nearest the start of the file first, when they
// fill it from the leading marker to the closing one without a gap; the
// reason otherwise.
std::vector<std::unique_ptr<TResPointer>> WholePackage(const std::filesystem::path& file,
                                                       const std::string& name) {
    // Only the first header's worth of bytes is read, to refuse a file that lacks the leading
    // marker before the whole package is walked.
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
    // The walk delivers records from the end of the file backwards, so reversing puts them in file
    // order.
    std::reverse(records.begin(), records.end());
    std::error_code error;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file, error));
    if (error)
        throw EInvalidPictureGame(name, error.message());
    // Each record's data must start right after the previous record's header. For records of 100
    // and 14 bytes and a header size H, the data sit at H and 2H + 100, expected reaches 3H + 114,
    // and the file must be 4H + 114 bytes to end in the closing marker.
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
    // Finding the kind a second time throws at once. Finding it not at all throws after the loop,
    // so the caller always gets exactly one record.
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

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// grid: the record's grid, 0 x 0 when the file has none.
TSavedGame ReadGame(const TResPointer& record, const std::string& name, TGridSize grid) {
    // The size is checked before LoadText, so a record claiming a huge size is refused without
    // being read. A known grid gives a tighter bound than the bound for any grid.
    const std::size_t largest = grid.Cols > 0 ? MaxSavedGameSize(grid) : MaxSavedGameSize();
    if (record.Header.Size > static_cast<std::int64_t>(largest))
        throw EInvalidPictureGame(name, "its saved game is larger than any game");
    std::string bytes;
    try {
        record.LoadText(bytes);
        return grid.Cols > 0 ? ReadSavedGame(BytesOf(bytes), name, grid)
                             : ReadSavedGame(BytesOf(bytes), name);
    } catch (const EPackageError& error) {
        throw EInvalidPictureGame(name, error.what());
    } catch (const EInvalidSavedGame& error) {
        throw EInvalidPictureGame(name, "its saved game is damaged (" + error.Reason() + ")");
    }
}

constexpr char GridMagic[] = {'G', 'R', 'I', 'D'};
constexpr std::uint16_t GridVersion = 1;
namespace grid_record {
// Byte offsets into the grid record: "GRID" fills 0 to 3, the version takes 4 and 5, the columns 6
// to 9, and the rows 10 to 13, for 14 bytes in all.
constexpr std::size_t Version = 4;
constexpr std::size_t Cols = 6;
constexpr std::size_t Rows = 10;
constexpr std::size_t Size = 14;
} // namespace grid_record

TGridSize ReadGrid(const TResPointer& record, const std::string& name) {
    // A grid record is always exactly 14 bytes, so any other size is damage, refused before
    // loading.
    if (record.Header.Size != static_cast<std::int64_t>(grid_record::Size))
        throw EInvalidPictureGame(name, "its grid record is damaged");
    std::string bytes;
    try {
        record.LoadText(bytes);
        return ReadPieceGrid(BytesOf(bytes));
    } catch (const EPackageError& error) {
        throw EInvalidPictureGame(name, error.what());
    } catch (const std::invalid_argument& error) {
        throw EInvalidPictureGame(name, std::string("its grid is damaged (") + error.what() + ")");
    }
}

const TResPointer* OptionalRecord(const std::vector<std::unique_ptr<TResPointer>>& records,
                                  TResKind kind, const std::string& name, const char* what) {
    // Counting first lets absence return null, while a duplicate still throws through TheRecord.
    const auto count = std::count_if(records.begin(), records.end(),
                                     [kind](const auto& record) { return record->Header.Kind == kind; });
    return count == 0 ? nullptr : &TheRecord(records, kind, name, what);
}

bool KnownPictureFormat(const TResPointer& record) {
    return record.Header.Format == rfDeflatedBitmap || record.Header.Format == rfJpeg;
}

TBitmap32 ReadPicture(const TResPointer& record, const std::string& name) {
    TBitmap32 picture;
    try {
        record.LoadPicture(picture);
    } catch (const EPackageError& error) {
        throw EInvalidPictureGame(name, std::string("its picture is damaged (") + error.what() + ")");
    }
    // A picture that decodes to nothing is refused here, so callers never get an empty bitmap.
    if (picture.Empty())
        throw EInvalidPictureGame(name, "its picture is empty");
    return picture;
}

} // namespace

std::vector<std::uint8_t> WritePictureGame(const TBitmap32& picture, const std::string& pictureName,
                                           const TSavedGame& game) {
    // This overload encodes the picture on every call. Saving many games of one picture should
    // encode once and pass the bytes to the other overload.
    return WritePictureGame(EncodePictureRecord(picture), pictureName, game);
}

std::vector<std::uint8_t> EncodePictureRecord(const TBitmap32& picture) {
    return EncodeDeflatedBitmap(picture);
}

const std::vector<std::uint8_t>& TPictureRecord::Bytes() const {
    // call_once runs the encoding a single time. A thread that calls while another is encoding
    // waits for it, and later calls return the stored bytes.
    std::call_once(FEncoded, [this] { FBytes = EncodePictureRecord(FPicture); });
    return FBytes;
}

std::vector<std::uint8_t> WritePictureGame(std::span<const std::uint8_t> pictureRecord,
                                           const std::string& pictureName, const TSavedGame& game) {
    TPackageWriter writer;
    writer.WriteMarker();
    // The saved game is written first, as ReadCheckedRecords does not depend on that order but the
    // file's opening bytes do. The grid record is written only for a grid with columns, matching
    // the 0 x 0 that the reader uses for "no grid".
    writer.WriteRecord(Header("Saved game", rkSavedGame, rfRaw), WriteSavedGame(game));
    if (game.Grid.Cols > 0)
        writer.WriteRecord(Header("Grid", rkPieceGrid, rfRaw), WritePieceGrid(game.Grid));
    // The header always names the deflated bitmap format, whatever bytes pictureRecord holds.
    writer.WriteRecord(Header(pictureName, rkPuzzlePicture, rfDeflatedBitmap), pictureRecord);
    writer.WriteMarker();
    return writer.Bytes();
}

std::vector<std::uint8_t> WritePieceGrid(TGridSize grid) {
    std::vector<std::uint8_t> bytes(grid_record::Size);
    std::copy(std::begin(GridMagic), std::end(GridMagic), bytes.begin());
    le::WriteU16(bytes, grid_record::Version, GridVersion);
    le::WriteU32(bytes, grid_record::Cols, static_cast<std::uint32_t>(grid.Cols));
    le::WriteU32(bytes, grid_record::Rows, static_cast<std::uint32_t>(grid.Rows));
    return bytes;
}

TGridSize ReadPieceGrid(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != grid_record::Size)
        throw std::invalid_argument("it is " + std::to_string(bytes.size()) + " bytes, not " +
                                    std::to_string(grid_record::Size));
    if (!std::equal(std::begin(GridMagic), std::end(GridMagic), bytes.begin()))
        throw std::invalid_argument("it does not start with GRID");
    if (const std::uint16_t version = le::ReadU16(bytes, grid_record::Version); version != GridVersion)
        throw std::invalid_argument("version " + std::to_string(version) + " is not 1");
    const std::uint32_t cols = le::ReadU32(bytes, grid_record::Cols);
    const std::uint32_t rows = le::ReadU32(bytes, grid_record::Rows);
    // A side larger than MostPieces becomes 0 before the cast to int, so a huge 32-bit value
    // cannot wrap to a negative or odd int. IsPlayableGrid then refuses the grid, and the message
    // still quotes the raw numbers.
    const auto playable = [](std::uint32_t side) { return side <= static_cast<std::uint32_t>(MostPieces); };
    const TGridSize grid{playable(cols) ? static_cast<int>(cols) : 0,
                         playable(rows) ? static_cast<int>(rows) : 0};
    if (!IsPlayableGrid(grid))
        throw std::invalid_argument(std::to_string(cols) + " x " + std::to_string(rows) +
                                    " pieces is not a grid a game is dealt on");
    return grid;
}

namespace {

// The file's records, each kind there once (the grid at most once), and the
// game read and checked.
struct TCheckedRecords {
    std::vector<std::unique_ptr<TResPointer>> Records;
    // Picture points at an object owned by a unique_ptr in Records. It stays valid when the struct
    // is moved or returned, for as long as Records holds it.
    const TResPointer* Picture = nullptr;
    TSavedGame Game;
};

TCheckedRecords ReadCheckedRecords(const std::filesystem::path& file, const std::string& name) {
    TCheckedRecords checked{WholePackage(file, name), nullptr, {}};
    const auto& records = checked.Records;
    const TResPointer& game = TheRecord(records, rkSavedGame, name, "saved game");
    checked.Picture = &TheRecord(records, rkPuzzlePicture, name, "picture");
    const TResPointer* gridRecord = OptionalRecord(records, rkPieceGrid, name, "grid");
    // Each counted kind appears exactly once by this point, so any size other than 2, or 3 with a
    // grid, means records of another kind.
    if (records.size() != (gridRecord != nullptr ? 3u : 2u))
        throw EInvalidPictureGame(name, "it holds records of other kinds");
    // The picture's format is checked before the grid and game are decoded. That way a file with
    // an unknown picture is refused without that work.
    if (!KnownPictureFormat(*checked.Picture))
        throw EInvalidPictureGame(name, "its picture is stored in an unknown format");
    const TGridSize grid = gridRecord != nullptr ? ReadGrid(*gridRecord, name) : TGridSize{};
    checked.Game = ReadGame(game, name, grid);
    return checked;
}

} // namespace

TPictureGame ReadPictureGame(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    TCheckedRecords checked = ReadCheckedRecords(file, name);
    TPictureGame result;
    result.Game = std::move(checked.Game);
    result.Picture = ReadPicture(*checked.Picture, name);
    // The picture is checked against the game's own grid, not the finest challenge, since only
    // that grid will be cut.
    if (const std::string reason = PictureTooSmallReason(
            result.Picture.Width(), result.Picture.Height(), GridOf(result.Game));
        !reason.empty())
        throw EInvalidPictureGame(name, reason);
    result.PictureName = checked.Picture->Header.NameText();
    return result;
}

TSavedGame ReadPictureGameWithoutPicture(const std::filesystem::path& file) {
    // The picture's record is checked for presence and format but never loaded or decoded.
    return ReadCheckedRecords(file, file.filename().string()).Game;
}

} // namespace jigsaws

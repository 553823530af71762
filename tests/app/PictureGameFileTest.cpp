// A game of the player's own picture saved with the picture: it comes back
// whole, pixels and all, and a file damaged anywhere is refused whole.

#include "PackageFixtures.h"
#include "app/PictureGameFile.h"
#include "model/Puzzle.h"
#include "model/SavedGame.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"
#include "platform/FileError.h"
#include "platform/LittleEndian.h"

#include <functional>
#include <thread>
#include <gtest/gtest.h>

namespace jigsaws {
namespace {

using testing::PatternBitmap;
using testing::TBytes;
using testing::TTempDir;

// Every cell of the easy grid a piece of its own, and a named box.
TSavedGame EasyGame() {
    // Containers[0] takes one group per cell of the easy challenge's grid, each group a single
    // piece whose column and row are its cell; the table positions step by 21 across and 17 down
    // from (3, 5), so no two pieces share a place.
    TSavedGame game;
    const TGridSize grid = ChallengeGrid(dfEasy);
    for (int row = 0; row < grid.Rows; ++row)
        for (int col = 0; col < grid.Cols; ++col)
            game.Containers[0].Groups.push_back(
                {pkBoth, {{col * 21 + 3, row * 17 + 5, col, row, skFlat, skTab, skBlank, skFlat, false}}});
    // Container 0 stays uncaptioned and every other gets "Box 1", "Box 2" and so on, so a round
    // trip that dropped or shifted a caption fails the game's equality check.
    for (std::size_t i = 1; i < SavedContainerCount; ++i)
        game.Containers[i].Caption = "Box " + std::to_string(i);
    // Visibility and ShowKinds are set here so that the round trip's equality check covers them
    // too.
    game.Containers[0].Visible = true;
    game.ShowKinds = pkEdge;
    return game;
}

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // The sizes are equal by now, so b holds as many pixels as a; the product is taken in
    // std::size_t so that width times height cannot overflow int.
    return std::equal(a.Bits(), a.Bits() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Bits());
}

// A marker and a record header take the same number of bytes, so this length steps over either.
// WritePictureGame lays the file out as leading marker, saved game, its header, picture data, its
// header, closing marker: each header follows its record's data.
constexpr std::size_t Trailer = TResHeader::ByteSize;

// Members are built in declaration order, and that order matters: Bytes needs Picture and Game,
// GameTrailer needs GameSize, and PictureTrailer needs Bytes.
class PictureGameFile : public ::testing::Test {
protected:
    const TTempDir Dir;
    const TBitmap32 Picture = PatternBitmap(48, 36);
    const TSavedGame Game = EasyGame();
    // The whole file under test; every damage case below starts from a copy of it.
    const TBytes Bytes = WritePictureGame(Picture, "holiday.jpg", Game);
    // The saved game's own length, which is the data size its record's header must state.
    const std::size_t GameSize = WriteSavedGame(Game).size();
    // Where the records' trailers begin.
    const std::size_t GameTrailer = Trailer + GameSize;
    // The picture's header is the last one, just before the closing marker of Trailer bytes.
    // Within a header the tests below write the data size as a 64-bit little-endian number at byte
    // 256, the kind at byte 264 and the picture format at byte 269.
    const std::size_t PictureTrailer = Bytes.size() - 2 * Trailer;

    // Every call writes over the same 'game.jigsaw', whose name the refusal message must carry.
    std::filesystem::path Write(const TBytes& bytes) const {
        const auto file = Dir.File("game.jigsaw");
        testing::WriteFile(file, bytes);
        return file;
    }
};

TEST_F(PictureGameFile, GivesBackThePictureItsNameAndTheGame) {
    // Reading goes through a real file on disk, not through the bytes in memory.
    const TPictureGame read = ReadPictureGame(Write(Bytes));
    EXPECT_TRUE(SamePixels(read.Picture, Picture));
    EXPECT_EQ(read.PictureName, "holiday.jpg");
    EXPECT_EQ(read.Game, Game);
}

TEST_F(PictureGameFile, BeginsWithAMarkerAndTheSavedGameSoThatItsTypeIsKnownByItsBytes) {
    // The marker is a length byte, 0x10 = 16, followed by its 16 characters: 17 bytes in all.
    const std::string head(Bytes.begin(), Bytes.begin() + 17);
    EXPECT_EQ(head, "\x10THIS IS A MARKER");
    // The saved game starts right after the marker with its 18-byte magic, so the file opens as a
    // saved game would.
    const std::string game(Bytes.begin() + Trailer, Bytes.begin() + Trailer + 18);
    EXPECT_EQ(game, "PCP QUOLBY JIGSAWS");
}

TEST_F(PictureGameFile, AnOverlongPictureNameIsCut) {
    const TBytes bytes = WritePictureGame(Picture, std::string(300, 'n'), Game);
    // 300 characters go in and only the first 255 come back.
    EXPECT_EQ(ReadPictureGame(Write(bytes)).PictureName, std::string(255, 'n'));
}

TEST_F(PictureGameFile, AFileDamagedAnywhereIsRefusedWhole) {
    struct Case {
        const char* What;
        std::function<void(TBytes&)> Damage;
    };
    // Overwrites the 64-bit data size held in the header that starts at trailer.
    const auto setSize = [](TBytes& b, std::size_t trailer, std::int64_t size) {
        le::WriteU64(b, trailer + 256, static_cast<std::uint64_t>(size));
    };
    // Sizes are damaged by one byte either way, and once set to 1 << 40 bytes, far beyond any file
    // here. Setting the kind byte to 7 or to rkSavedGame leaves the file without a picture or with
    // a second game. The byte flipped with 0x55 lies midway between the picture data's start at
    // GameTrailer + Trailer and its header at PictureTrailer.
    const Case cases[] = {
        {"empty", [](TBytes& b) { b.clear(); }},
        {"only the leading marker", [](TBytes& b) { b.resize(Trailer); }},
        {"cut inside the game", [this](TBytes& b) { b.resize(Trailer + GameSize / 2); }},
        {"cut after the game", [this](TBytes& b) { b.resize(GameTrailer + Trailer); }},
        {"without the closing marker", [](TBytes& b) { b.resize(b.size() - Trailer); }},
        {"one byte short", [](TBytes& b) { b.pop_back(); }},
        {"bytes after the closing marker", [](TBytes& b) { b.push_back(0); }},
        {"bytes before the leading marker", [](TBytes& b) { b.insert(b.begin(), 7, 0); }},
        {"the game's size one more", [&](TBytes& b) { setSize(b, GameTrailer, std::int64_t(GameSize) + 1); }},
        {"the game's size one less", [&](TBytes& b) { setSize(b, GameTrailer, std::int64_t(GameSize) - 1); }},
        {"the picture's size huge", [&](TBytes& b) { setSize(b, PictureTrailer, std::int64_t{1} << 40); }},
        {"the game's magic changed", [](TBytes& b) { b[Trailer] = 'Q'; }},
        {"a piece outside the grid", [](TBytes& b) {
             // The first piece's column, behind the header, the table's record
             // and its first group record.
             le::WriteU32(b, Trailer + 23 + 282 + 5 + 16, 99);
         }},
        {"no picture", [this](TBytes& b) { b[PictureTrailer + 264] = 7; }},
        {"no game", [this](TBytes& b) { b[GameTrailer + 264] = 7; }},
        {"two games", [this](TBytes& b) { b[PictureTrailer + 264] = rkSavedGame; }},
        {"the picture in no known format", [this](TBytes& b) { b[PictureTrailer + 269] = rfRaw; }},
        {"the picture's data changed", [this](TBytes& b) { b[(GameTrailer + Trailer + PictureTrailer) / 2] ^= 0x55; }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so one case's damage never carries into the next.
        TBytes bytes = Bytes;
        c.Damage(bytes);
        // The case's name is printed with any failure, the only way to tell which case was read.
        EXPECT_THROW(ReadPictureGame(Write(bytes)), EInvalidPictureGame) << c.What;
    }
}

// The automatic save of a picture's game is read for its game alone: the
// picture is the one in memory. Every record is still checked but for the
// picture's pixels, which are never decoded.
TEST_F(PictureGameFile, TheGameAloneIsReadWithEveryCheckButThePicturesPixels) {
    // The undamaged file is read first, so that any refusal below is due to the damage alone.
    EXPECT_EQ(ReadPictureGameWithoutPicture(Write(Bytes)), Game);
    struct Case {
        const char* What;
        std::function<void(TBytes&)> Damage;
        bool Refused;
    };
    // Refused gives each case's required outcome: a throw, or the whole game read back unchanged.
    const Case cases[] = {
        {"cut inside the game", [this](TBytes& b) { b.resize(Trailer + GameSize / 2); }, true},
        {"one byte short", [](TBytes& b) { b.pop_back(); }, true},
        {"the game's magic changed", [](TBytes& b) { b[Trailer] = 'Q'; }, true},
        {"no picture", [this](TBytes& b) { b[PictureTrailer + 264] = 7; }, true},
        {"two games", [this](TBytes& b) { b[PictureTrailer + 264] = rkSavedGame; }, true},
        {"the picture in no known format", [this](TBytes& b) { b[PictureTrailer + 269] = rfRaw; }, true},
        {"the picture's data changed",
         [this](TBytes& b) { b[(GameTrailer + Trailer + PictureTrailer) / 2] ^= 0x55; }, false},
    };
    for (const Case& c : cases) {
        TBytes bytes = Bytes;
        c.Damage(bytes);
        const auto file = Write(bytes);
        if (c.Refused)
            EXPECT_THROW(ReadPictureGameWithoutPicture(file), EInvalidPictureGame) << c.What;
        else
            EXPECT_EQ(ReadPictureGameWithoutPicture(file), Game) << c.What;
    }
}

// The automatic save writes on a thread of its own while a save by hand may
// ask on the window's: both get the one record, deflated once.
TEST_F(PictureGameFile, APicturesRecordIsEncodedOnceForEveryThreadThatAsks) {
    // One record, whose bytes are asked for from two threads at once.
    const TPictureRecord record(Picture);
    // The address each caller got back; equal addresses show that both share one stored buffer
    // rather than two encodings.
    const std::vector<std::uint8_t>* seen[2] = {};
    std::thread other([&] { seen[0] = &record.Bytes(); });
    seen[1] = &record.Bytes();
    // Joined before seen[0] is read, so the other thread's write is complete and visible.
    other.join();
    EXPECT_EQ(seen[0], seen[1]);
    // The shared bytes must equal what a direct EncodePictureRecord produces.
    EXPECT_EQ(*seen[1], EncodePictureRecord(Picture));
    // WritePictureGame also accepts the picture already encoded, and the file it makes must still
    // read back to the same pixels.
    const TPictureGame read =
        ReadPictureGame(Write(WritePictureGame(record.Bytes(), "holiday.jpg", Game)));
    EXPECT_TRUE(SamePixels(read.Picture, Picture));
}

TEST_F(PictureGameFile, AThirdRecordOfAnyKindIsRefused) {
    // Built by hand in WritePictureGame's order (marker, game, picture, marker) plus one record of
    // a third kind, so the extra record is the file's only fault.
    TPackageWriter writer;
    writer.WriteMarker();
    TResHeader game;
    game.Kind = rkSavedGame;
    writer.WriteRecord(game, WriteSavedGame(Game));
    TResHeader picture;
    picture.Kind = rkPuzzlePicture;
    picture.Format = rfDeflatedBitmap;
    writer.WriteRecord(picture, EncodeDeflatedBitmap(Picture));
    TResHeader agreement;
    agreement.Kind = rkAgreement;
    writer.WriteRecord(agreement, testing::TextBytes("I agree"));
    writer.WriteMarker();
    EXPECT_THROW(ReadPictureGame(Write(writer.Bytes())), EInvalidPictureGame);
}

TEST_F(PictureGameFile, TheMessageNamesTheFileAndTheReason) {
    TBytes bytes = Bytes;
    // Kind 7 turns the picture's record into one of another kind: the "no picture" case.
    bytes[PictureTrailer + 264] = 7;
    try {
        ReadPictureGame(Write(bytes));
        // Reached only if the read did not throw.
        FAIL() << "refused";
    } catch (const EInvalidPictureGame& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'game.jigsaw'"), std::string::npos) << message;
        EXPECT_NE(message.find("no picture"), std::string::npos) << message;
    }
}

TEST_F(PictureGameFile, AFileThatCannotBeReadSaysSo) {
    // A file that cannot be read throws EFileError rather than EInvalidPictureGame, which keeps
    // the two failures apart.
    EXPECT_THROW(ReadPictureGame(Dir.File("missing.jigsaw")), EFileError);
}

} // namespace
} // namespace jigsaws

namespace jigsaws {
namespace {

// A game of a grid of the player's own choice: 10 x 8 pieces, each a group of
// its own, on a picture of 12 x 12 pixels a piece.
constexpr TGridSize OwnGrid{10, 8};

// Unlike EasyGame, the grid is set on the game itself; pieces step by 15 across and 13 down.
TSavedGame OwnGridGame() {
    TSavedGame game;
    game.Grid = OwnGrid;
    for (int row = 0; row < OwnGrid.Rows; ++row)
        for (int col = 0; col < OwnGrid.Cols; ++col)
            game.Containers[0].Groups.push_back(
                {pkBoth, {{col * 15, row * 13, col, row, skFlat, skTab, skBlank, skFlat, false}}});
    game.Containers[0].Visible = true;
    return game;
}

class OwnGridGameFile : public ::testing::Test {
protected:
    const TTempDir Dir;
    const TBitmap32 Picture = PatternBitmap(120, 96);
    const TSavedGame Game = OwnGridGame();

    // The file as the player writes it, with the grid record's bytes and the
    // saved game's as given.
    TBytes Build(const std::vector<TBytes>& grids, const TBytes& game) const {
        // Records go in WritePictureGame's order: marker, saved game, each given grid record,
        // picture, marker. An empty list gives a file with no grid record, and two entries give a
        // duplicate.
        TPackageWriter writer;
        writer.WriteMarker();
        TResHeader gameHeader;
        gameHeader.Kind = rkSavedGame;
        writer.WriteRecord(gameHeader, game);
        for (const TBytes& grid : grids) {
            TResHeader gridHeader;
            gridHeader.Kind = rkPieceGrid;
            writer.WriteRecord(gridHeader, grid);
        }
        TResHeader picture;
        picture.Kind = rkPuzzlePicture;
        picture.Index = -1;
        picture.Format = rfDeflatedBitmap;
        writer.WriteRecord(picture, EncodeDeflatedBitmap(Picture));
        writer.WriteMarker();
        return writer.Bytes();
    }

    // Starts from a valid record of OwnGrid, then overwrites its column count at byte 6 and its
    // row count at byte 10, each a 32-bit little-endian number, so only the size differs.
    TBytes Grid(std::uint32_t cols, std::uint32_t rows) const {
        TBytes bytes = WritePieceGrid(OwnGrid);
        le::WriteU32(bytes, 6, cols);
        le::WriteU32(bytes, 10, rows);
        return bytes;
    }

    // 'own.jigsaw' is the name the refusal messages below must show.
    std::filesystem::path Write(const TBytes& bytes) const {
        const auto file = Dir.File("own.jigsaw");
        testing::WriteFile(file, bytes);
        return file;
    }
};

TEST_F(OwnGridGameFile, ComesBackWithItsGridBesideTheSavedGamesOwnBytes) {
    const TBytes bytes = WritePictureGame(Picture, "photo.jpg", Game);
    const TPictureGame read = ReadPictureGame(Write(bytes));
    EXPECT_EQ(read.Game, Game);
    EXPECT_EQ(GridOf(read.Game), OwnGrid);
    EXPECT_TRUE(SamePixels(read.Picture, Picture));
    // The saved game is the file a published puzzle writes, naming the
    // easiest challenge; the grid goes in a record of its own.
    EXPECT_EQ(Build({WritePieceGrid(OwnGrid)}, WriteSavedGame(Game)).size(), bytes.size());
    const TBytes game = WriteSavedGame(Game);
    // The saved game's bytes are stored unchanged, right after the leading marker.
    EXPECT_TRUE(std::equal(game.begin(), game.end(), bytes.begin() + Trailer));
    // Byte 22 of the saved game names the challenge; a game on its own grid still names the easy
    // one.
    EXPECT_EQ(game[22], dfEasy);
    // The grid record's data follows the marker, the saved game and the saved game's header.
    const std::size_t gridAt = Trailer + game.size() + Trailer;
    const TBytes grid(bytes.begin() + static_cast<std::ptrdiff_t>(gridAt),
                      bytes.begin() + static_cast<std::ptrdiff_t>(gridAt + 14));
    // These 14 bytes are the magic "GRID", version 1 as a 16-bit number, then 10 columns and 8
    // rows as 32-bit little-endian numbers.
    EXPECT_EQ(grid, (TBytes{'G', 'R', 'I', 'D', 1, 0, 10, 0, 0, 0, 8, 0, 0, 0}));
    // A game of a challenge's grid has no grid record, as before.
    EXPECT_EQ(WritePictureGame(Picture, "photo.jpg", EasyGame()).size(),
              Build({}, WriteSavedGame(EasyGame())).size());
}

TEST_F(OwnGridGameFile, AGridRecordDamagedOrAtOddsWithTheGameIsRefusedWhole) {
    const TBytes game = WriteSavedGame(Game);
    TBytes harder = game;
    // Byte 22 is the challenge, changed here to the harder one, which a grid record may not
    // accompany.
    harder[22] = dfHarder;
    TBytes longer = WritePieceGrid(OwnGrid);
    longer.push_back(0);
    TBytes shorter = WritePieceGrid(OwnGrid);
    shorter.pop_back();
    TBytes magic = WritePieceGrid(OwnGrid);
    magic[0] = 'g';
    TBytes version = WritePieceGrid(OwnGrid);
    version[4] = 2;
    // Each case must be refused with a message that names the file and contains its Reason. The 10
    // x 8 game's pieces fall outside both 9 x 8 and 40 x 2. 101 x 100 is 10,100 pieces, more than
    // the 100 x 100 of the largest game. 0xFFFFFFF6 and 0xFFFFFFF8 are -10 and -8 as signed
    // numbers, yet the message shows 4294967286, the value read unsigned. 30 x 20 on the 120 x 96
    // picture leaves pieces 4 by 4.8 pixels.
    const struct {
        const char* What;
        TBytes File;
        const char* Reason;
    } cases[] = {
        {"no grid record", Build({}, game), "outside the 6 x 5 grid"},
        {"two grid records", Build({Grid(10, 8), Grid(10, 8)}, game), "two grids"},
        {"a grid a column short", Build({Grid(9, 8)}, game), "larger than any game"},
        {"a grid of other proportions", Build({Grid(40, 2)}, game), "outside the 40 x 2 grid"},
        {"a grid of no columns", Build({Grid(0, 8)}, game), "0 x 8 pieces"},
        {"a grid of one row", Build({Grid(10, 1)}, game), "10 x 1 pieces"},
        {"a grid of more pieces than any game", Build({Grid(101, 100)}, game), "101 x 100 pieces"},
        {"a grid of a negative size", Build({Grid(0xFFFFFFF6u, 0xFFFFFFF8u)}, game), "4294967286 x"},
        {"a grid whose pieces are too small", Build({Grid(30, 20)}, game), "too small or too thin"},
        {"a grid record a byte longer", Build({longer}, game), "grid"},
        {"a grid record a byte shorter", Build({shorter}, game), "grid"},
        {"a grid record without its magic", Build({magic}, game), "GRID"},
        {"a grid record of version 2", Build({version}, game), "version 2"},
        {"a grid beside a harder challenge", Build({Grid(10, 8)}, harder), "challenge 1"},
    };
    for (const auto& c : cases) {
        try {
            ReadPictureGame(Write(c.File));
            // ADD_FAILURE rather than FAIL, so that the loop goes on to the remaining cases.
            ADD_FAILURE() << c.What << " was read";
        } catch (const EInvalidPictureGame& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'own.jigsaw'"), std::string::npos) << c.What << ": " << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << c.What << ": " << message;
        }
    }
    // Cells no piece fills are allowed, as in any saved game.
    EXPECT_EQ(GridOf(ReadPictureGame(Write(Build({Grid(11, 8)}, game))).Game), (TGridSize{11, 8}));
}

TEST(PieceGridRecord, TheLargestGameComesBackWhole) {
    // 100 x 100 pieces, each a group of its own: far more than a published
    // puzzle's saved game may hold.
    const TGridSize grid{100, 100};
    // The grid is set on the game, as for any game on its own grid.
    TSavedGame game;
    game.Grid = grid;
    game.Containers[0].Visible = true;
    for (int row = 0; row < grid.Rows; ++row)
        for (int col = 0; col < grid.Cols; ++col)
            game.Containers[0].Groups.push_back(
                {pkBoth, {{col * 7, row * 7, col, row, skFlat, skFlat, skFlat, skFlat, false}}});
    // With every cell a group of one, the written game comes to exactly MaxSavedGameSize for this
    // grid: the bound is reached, not passed.
    const TBytes bytes = WriteSavedGame(game);
    EXPECT_EQ(bytes.size(), MaxSavedGameSize(grid));
    const TTempDir dir;
    const auto file = dir.File("large.jigsaw");
    // 600 x 600 pixels give each of the 100 x 100 pieces 6 pixels a side.
    testing::WriteFile(file, WritePictureGame(PatternBitmap(600, 600), "large.png", game));
    EXPECT_EQ(ReadPictureGame(file).Game, game);
}

} // namespace
} // namespace jigsaws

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
#include <gtest/gtest.h>

namespace jigsaws {
namespace {

using testing::PatternBitmap;
using testing::TBytes;
using testing::TTempDir;

// Every cell of the easy grid a piece of its own, and a named box.
TSavedGame EasyGame() {
    TSavedGame game;
    const TGridSize grid = ChallengeGrid(dfEasy);
    for (int row = 0; row < grid.Rows; ++row)
        for (int col = 0; col < grid.Cols; ++col)
            game.Containers[0].Groups.push_back(
                {pkBoth, {{col * 21 + 3, row * 17 + 5, col, row, skFlat, skTab, skBlank, skFlat, false}}});
    for (std::size_t i = 1; i < SavedContainerCount; ++i)
        game.Containers[i].Caption = "Box " + std::to_string(i);
    game.Containers[0].Visible = true;
    game.ShowKinds = pkEdge;
    return game;
}

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    return std::equal(a.Bits(), a.Bits() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Bits());
}

constexpr std::size_t Trailer = TResHeader::ByteSize;

class PictureGameFile : public ::testing::Test {
protected:
    const TTempDir Dir;
    const TBitmap32 Picture = PatternBitmap(48, 36);
    const TSavedGame Game = EasyGame();
    const TBytes Bytes = WritePictureGame(Picture, "holiday.jpg", Game);
    const std::size_t GameSize = WriteSavedGame(Game).size();
    // Where the records' trailers begin.
    const std::size_t GameTrailer = Trailer + GameSize;
    const std::size_t PictureTrailer = Bytes.size() - 2 * Trailer;

    std::filesystem::path Write(const TBytes& bytes) const {
        const auto file = Dir.File("game.jigsaw");
        testing::WriteFile(file, bytes);
        return file;
    }
};

TEST_F(PictureGameFile, GivesBackThePictureItsNameAndTheGame) {
    const TPictureGame read = ReadPictureGame(Write(Bytes));
    EXPECT_TRUE(SamePixels(read.Picture, Picture));
    EXPECT_EQ(read.PictureName, "holiday.jpg");
    EXPECT_EQ(read.Game, Game);
}

TEST_F(PictureGameFile, BeginsWithAMarkerAndTheSavedGameSoThatItsTypeIsKnownByItsBytes) {
    const std::string head(Bytes.begin(), Bytes.begin() + 17);
    EXPECT_EQ(head, "\x10THIS IS A MARKER");
    const std::string game(Bytes.begin() + Trailer, Bytes.begin() + Trailer + 18);
    EXPECT_EQ(game, "PCP QUOLBY JIGSAWS");
}

TEST_F(PictureGameFile, AnOverlongPictureNameIsCut) {
    const TBytes bytes = WritePictureGame(Picture, std::string(300, 'n'), Game);
    EXPECT_EQ(ReadPictureGame(Write(bytes)).PictureName, std::string(255, 'n'));
}

TEST_F(PictureGameFile, AFileDamagedAnywhereIsRefusedWhole) {
    struct Case {
        const char* What;
        std::function<void(TBytes&)> Damage;
    };
    const auto setSize = [](TBytes& b, std::size_t trailer, std::int64_t size) {
        le::WriteU64(b, trailer + 256, static_cast<std::uint64_t>(size));
    };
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
        TBytes bytes = Bytes;
        c.Damage(bytes);
        EXPECT_THROW(ReadPictureGame(Write(bytes)), EInvalidPictureGame) << c.What;
    }
}

TEST_F(PictureGameFile, AThirdRecordOfAnyKindIsRefused) {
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
    bytes[PictureTrailer + 264] = 7;
    try {
        ReadPictureGame(Write(bytes));
        FAIL() << "refused";
    } catch (const EInvalidPictureGame& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'game.jigsaw'"), std::string::npos) << message;
        EXPECT_NE(message.find("no picture"), std::string::npos) << message;
    }
}

TEST_F(PictureGameFile, AFileThatCannotBeReadSaysSo) {
    EXPECT_THROW(ReadPictureGame(Dir.File("missing.jigsaw")), EFileError);
}

} // namespace
} // namespace jigsaws

/*
 * Checks the saved-game format end to end. CaptureSavedGame turns a running puzzle into a
 * TSavedGame, WriteSavedGame lays it out as bytes, and ReadSavedGame checks and parses bytes.
 * RestoreSavedGame, or the board's LoadFromBytes and LoadFromFile, puts a game back. Most tests
 * deal a seeded easy game of 30 single pieces in a 6 by 5 grid and patch bytes at offsets from a
 * fixed layout: a 23-byte header, then per container a 282-byte record followed by its groups,
 * each a 5-byte header plus 29 bytes per piece. Every refused load must throw EInvalidSavedGame,
 * give a reason naming the fault, and leave TGameState unchanged.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "FakeBoard.h"
#include "TempDir.h"
#include "model/SavedGame.h"
#include "platform/FileError.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;
using jigsaws::testing::TTempDir;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Offsets in the file of an easy game whose table holds single pieces.
constexpr std::size_t TableRecord = 23;
// The table's record takes 282 bytes, and its first group follows it.
constexpr std::size_t FirstGroup = TableRecord + 282;
// A group starts with a 4-byte piece count and a kinds byte.
constexpr std::size_t FirstPiece = FirstGroup + 5;
// Each table group holds one 29-byte piece, so the second piece follows that piece and the second
// group's 5-byte header.
constexpr std::size_t SecondPiece = FirstPiece + 29 + 5;

// Writes v least significant byte first, the order in which the file stores integers.
void PutI32(TBytes& b, std::size_t at, std::int32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Floats are stored as their bit pattern in the same byte order.
void PutF32(TBytes& b, std::size_t at, float v) {
    PutI32(b, at, std::bit_cast<std::int32_t>(v));
}

// Reads a little-endian 32-bit value back, for patches that copy one field onto another.
std::int32_t GetI32(const TBytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= std::uint32_t{b[at + i]} << (8 * i);
    return static_cast<std::int32_t>(v);
}

TBytes Save(const TPuzzle& puzzle) {
    return WriteSavedGame(CaptureSavedGame(puzzle));
}

// Everything of a running game that a refused load must leave alone.
struct TGameState {
    TSavedGame Game;
    int Cols, Rows, PieceWidth, PieceHeight, MarginX, MarginY;
    int LayerCount;
    // Holding each group's layer pointer makes a refused load that rebuilt layers with equal data
    // still show as a change.
    std::vector<const TPositionedLayer*> GroupLayers;
    bool operator==(const TGameState&) const = default;
};

TGameState StateOf(TFakeBoard& board) {
    const TPuzzle& p = board.Puzzle();
    TGameState state{CaptureSavedGame(p),
                     p.Cols(),
                     p.Rows(),
                     p.PieceWidth(),
                     p.PieceHeight(),
                     p.MarginX(),
                     p.MarginY(),
                     board.FLayers.Count(),
                     {}};
    // Layers are gathered in container and group order, so reordered groups also make states
    // differ.
    for (const auto& container : p.Containers())
        for (const auto& group : container->FGroups)
            state.GroupLayers.push_back(group->FLayer);
    return state;
}

class SavedGame : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and challenge fix the deal, so the 4145-byte size and the offsets above hold.
        board.Puzzle().Generator().Seed(4145);
        board.NewPuzzle(dfEasy);
    }

    TPuzzle& puzzle() { return board.Puzzle(); }

    // Joins the first two pieces of a row that both lie on the table; returns
    // the left one's cell.
    static TPoint JoinAPair(TFakeBoard& b) {
        const TPuzzle& p = b.Puzzle();
        // Scans row by row; the container check skips pieces held elsewhere, such as in a hidden
        // box.
        for (int row = 0; row < p.Rows(); ++row)
            for (int col = 0; col + 1 < p.Cols(); ++col) {
                TPieceCollection& left = b.GroupAt(col, row);
                TPieceCollection& right = b.GroupAt(col + 1, row);
                if (left.FContainer != &p.Table() || right.FContainer != &p.Table())
                    continue;
                b.PlaceGroup(left, 300, 300);
                // Right lies 3 right and 2 down of its exact place, about 3.6 pixels off.
                b.PlaceGroup(right, 300 + p.PieceWidth() + 3, 302);
                right.JoinNeighbours();
                EXPECT_EQ(b.GroupAt(col, row).Count(), 2);
                return {col, row};
            }
        ADD_FAILURE() << "no pair on the table";
        return {};
    }

    TFakeBoard board;
};

} // namespace

TEST_F(SavedGame, AFreshEasyGameIs4145BytesAndComesBackWhole) {
    TCollectionContainer& sky = *puzzle().Container(0);
    sky.SetCaption("Sky");
    sky.SetColor(0x00ABCDEF);
    sky.FLayer->SetLocation({50.5f, 60, 400, 500.25f});
    // Passing its own Enabled() as the second flag leaves that flag as it was.
    sky.RestoreFlags(true, sky.Enabled());
    puzzle().Container(3)->SetEnabled(false);
    puzzle().HiddenBox().SetEnabled(true);
    puzzle().SetShowKinds(pkCentre);
    // A group in box 2 lying below its window sets an arrow.
    TCollectionContainer& box = *puzzle().Container(1);
    // Placed before going into box 2, the group lies below that box's window, so UpdateOverflow
    // sets an arrow.
    board.PlaceGroup(board.GroupAt(4, 3), 600, 800);
    box.Add(&board.GroupAt(4, 3), false);
    box.UpdateOverflow();
    ASSERT_NE(box.FOverflow, 0);

    const TBytes bytes = Save(puzzle());
    // 23 header bytes + 11 container records of 282 + 30 groups of 5 + 29 bytes = 4145.
    EXPECT_EQ(bytes.size(), 4145u);

    // Loaded into a board that plays another challenge, with stale arrows.
    TFakeBoard other;
    // Another challenge, so the grid and piece sizes seen after the load must come from the file.
    other.NewPuzzle(dfHarder);
    other.Puzzle().Container(6)->FOverflow = ofLeft;
    // RestoreSavedGame rebuilds the model only; the board's part follows below.
    RestoreSavedGame(other.Puzzle(), ReadSavedGame(bytes, "game.pcp"));
    TPuzzle& loaded = other.Puzzle();
    EXPECT_EQ(CaptureSavedGame(loaded), CaptureSavedGame(puzzle()));
    EXPECT_EQ(loaded.Cols(), 6);
    EXPECT_EQ(loaded.PieceWidth(), 104);
    EXPECT_EQ(loaded.MarginX(), 23);
    EXPECT_TRUE(loaded.Container(0)->IsVisible());
    // Enabling the hidden box before saving did not make it available in an easy game.
    EXPECT_FALSE(loaded.HiddenBox().Available());
    EXPECT_EQ(loaded.Container(1)->FOverflow, box.FOverflow);
    // Arrows come from the file, so a stale one in the receiving board is cleared.
    EXPECT_EQ(loaded.Container(6)->FOverflow, 0);

    // Neighbours are linked from the grid, shape codes follow the loaded rule.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) {
            const TPiece& p = other.PieceAt(col, row);
            // Links come from the grid: the first column has no left neighbour and column 5 no
            // right one.
            EXPECT_EQ(p.FLeft, col > 0 ? &other.PieceAt(col - 1, row) : nullptr);
            EXPECT_EQ(p.FRight, col < 5 ? &other.PieceAt(col + 1, row) : nullptr);
            EXPECT_EQ(p.FTop, row > 0 ? &other.PieceAt(col, row - 1) : nullptr);
            EXPECT_EQ(p.FBottom, row < 4 ? &other.PieceAt(col, row + 1) : nullptr);
            EXPECT_EQ(p.FShapeCode, p.LoadedShapeCode());
            // Edge pieces lose their border class; centre pieces keep their code.
            EXPECT_EQ(p.FShapeCode == board.PieceAt(col, row).FShapeCode, p.FInterior);
        }

    // The board's part: every group gets a layer that puts its pieces back
    // where they were saved; the boxes come back closed.
    other.CutAllGroups();
    other.CloseAllBoxes();
    loaded.BringBoxesToFront();
    EXPECT_FALSE(loaded.Container(0)->IsVisible());
    // 11 layers besides groups plus one for each of the 30 groups.
    EXPECT_EQ(other.FLayers.Count(), 11 + 30);
    for (const auto& container : loaded.Containers())
        for (const auto& group : container->FGroups) {
            const TPiece& p = *group->Pieces(0);
            const TPiece& saved = board.PieceAt(p.FCol, p.FRow);
            // Positions are refreshed from the new layer before they are compared with the
            // original board.
            group->UpdatePiecePositions();
            EXPECT_EQ(p.FX, saved.FX);
            EXPECT_EQ(p.FY, saved.FY);
        }
}

TEST_F(SavedGame, SaveToFileAndLoadFromFileGoThroughTheDisk) {
    JoinAPair(board);
    puzzle().Container(8)->SetCaption("Edges");
    const TTempDir folder;
    const auto file = folder.File("game.pcp");

    TFakeBoard other;
    other.NewPuzzle(dfMedium);
    // Saving the other game first leaves a file at the path, so the next save must replace it.
    other.Puzzle().SaveToFile(file); // replaced by the next save
    puzzle().SaveToFile(file);
    // One group record fewer than a fresh game.
    EXPECT_EQ(std::filesystem::file_size(file), 4145u - 5);
    other.LoadFromFile(file);
    EXPECT_EQ(CaptureSavedGame(other.Puzzle()), CaptureSavedGame(puzzle()));
    EXPECT_EQ(other.GroupAt(0, 0).Count(), 2); // the first pair of the top row
    // Nothing but the file is left in the folder.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.pcp"});
}

TEST_F(SavedGame, TheMagicIsComparedWithoutRegardToCase) {
    for (const std::string magic : {"pcp quolby jigsaws", "Pcp Quolby JigSaws"}) {
        SCOPED_TRACE(magic);
        TBytes bytes = Save(puzzle());
        // Overwrites the magic at the start of the bytes.
        std::copy(magic.begin(), magic.end(), bytes.begin());
        TFakeBoard other;
        other.LoadFromBytes(bytes);
        // 30 table groups show the load went through.
        EXPECT_EQ(other.Puzzle().Table().Count(), 30);
    }
}

TEST_F(SavedGame, ARefusedFileLeavesTheRunningGameAsItWas) {
    JoinAPair(board);
    // A carried group is part of the state a refused load must keep.
    puzzle().Carried().Add(puzzle().Table().Groups(5), false);
    const TGameState before = StateOf(board);

    TBytes version2 = Save(puzzle());
    // Byte 18 holds the version, which the reader accepts only as 1.
    version2[18] = 2;
    TBytes wrongMagic = Save(puzzle());
    // Alters the last of the 18 magic bytes.
    wrongMagic[17] = 'Z';
    for (const TBytes& bytes : {version2, wrongMagic}) {
        try {
            board.LoadFromBytes(bytes, "saved.pcp");
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidSavedGame& e) {
            EXPECT_STREQ(e.what(), "The file 'saved.pcp' does not appear to be a valid pcp file.");
        }
        // Both the saved data and the board's layers must survive each refusal.
        EXPECT_EQ(StateOf(board), before);
    }

    // From the disk the message names the file without its folder.
    const TTempDir folder;
    const auto file = folder.File("My game.pcp");
    // The same bytes go to disk so the message can name a file from a path.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(version2.data()),
               static_cast<std::streamsize>(version2.size()));
    try {
        board.LoadFromFile(file);
        ADD_FAILURE() << "accepted";
    } catch (const EInvalidSavedGame& e) {
        EXPECT_STREQ(e.what(), "The file 'My game.pcp' does not appear to be a valid pcp file.");
        EXPECT_EQ(e.Reason(), "version 2 is not 1");
    }
    EXPECT_EQ(StateOf(board), before);

    // A file that cannot be read is an error of another kind.
    EXPECT_THROW(board.LoadFromFile(folder.File("missing.pcp")), EFileError);
    // A read failure also leaves the game as it was.
    EXPECT_EQ(StateOf(board), before);
}

TEST_F(SavedGame, ASaveThatCannotBeWrittenIsAFileError) {
    const TTempDir folder;
    // The folder is never made, so opening the file for writing fails.
    const auto file = folder.File("no-such-folder") / "game.pcp";
    try {
        puzzle().SaveToFile(file);
        ADD_FAILURE() << "saved";
    } catch (const EFileError& e) {
        // The error carries the full path and the system's error code.
        EXPECT_EQ(e.Path(), file);
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
}

TEST_F(SavedGame, ALongCaptionIsStoredAsItsFirst255Characters) {
    std::string caption;
    for (int i = 0; i < 300; ++i)
        caption += static_cast<char>('a' + i % 26);
    puzzle().Container(4)->SetCaption(caption);
    const TBytes bytes = Save(puzzle());
    // Box 5 follows the header, the table with 30 single pieces and boxes 1 to 4.
    const std::size_t box5 = 23 + 282 + 30 * (5 + 29) + 4 * 282;
    // Offset 4 of a container record is the caption's length byte, capped at 255.
    EXPECT_EQ(bytes[box5 + 4], 255);
    // Records keep their fixed 282 bytes, so the file size is unchanged.
    EXPECT_EQ(bytes.size(), 4145u);
    const TSavedGame read = ReadSavedGame(bytes, "game.pcp");
    EXPECT_EQ(read.Containers[5].Caption, caption.substr(0, 255));
}

TEST_F(SavedGame, EveryTruncationIsRefused) {
    JoinAPair(board);
    // A join, a boxed group and a carried group give groups of several sizes in more than one
    // record.
    puzzle().Container(2)->Add(puzzle().Table().Groups(3), false);
    puzzle().Carried().Add(puzzle().Table().Groups(7), false);
    TBytes bytes = Save(puzzle());
    ASSERT_NO_THROW(ReadSavedGame(bytes, "game.pcp"));
    // Every proper prefix, the empty one included, must be refused rather than read as a shorter
    // game.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(ReadSavedGame(std::span(bytes).first(length), "game.pcp"), EInvalidSavedGame)
            << length << " bytes";
    // One trailing byte is refused as well.
    bytes.push_back(0);
    EXPECT_THROW(ReadSavedGame(bytes, "game.pcp"), EInvalidSavedGame);
}

TEST_F(SavedGame, DamagedFilesAreRefusedForWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(TSavedGame&)> edit;
        std::function<void(TBytes&)> patch;
        const char* reason;
    };
    const auto none = [](auto&) {};
    // Box 1's record follows the table record and the table's 30 single-piece groups.
    constexpr std::size_t box1 = TableRecord + 282 + 30 * (5 + 29);
    // Within a piece: x at +8, y at +12, column at +16, row at +20, side kinds at +24 to +27 and
    // the interior flag at +28. Within a record the window floats sit at +266 left, +270 top, +274
    // right and +278 bottom.
    const Case cases[] = {
        {"challenge 4", none, [](TBytes& b) { b[22] = 4; }, "challenge 4"},
        {"display filter 0", none, [](TBytes& b) { b[20] = 0; }, "display filter 0"},
        {"hidden box flag 2", none, [](TBytes& b) { b[21] = 2; }, "hidden box flag 2"},
        {"huge group count", none, [](TBytes& b) { PutI32(b, TableRecord, 0x7fffffff); },
         "group count"},
        {"negative group count", none, [](TBytes& b) { PutI32(b, TableRecord, -1); },
         "group count"},
        {"huge piece count", none, [](TBytes& b) { PutI32(b, FirstGroup, 100000); }, "piece count"},
        {"group without pieces", none, [](TBytes& b) { PutI32(b, FirstGroup, 0); },
         "piece count 0"},
        {"group kinds 4", none, [](TBytes& b) { b[FirstGroup + 4] = 4; }, "group kinds 4"},
        {"column outside the grid", none, [](TBytes& b) { PutI32(b, FirstPiece + 16, 6); },
         "outside"},
        {"row above the grid", none, [](TBytes& b) { PutI32(b, FirstPiece + 20, -1); }, "outside"},
        {"side kind 3", none, [](TBytes& b) { b[FirstPiece + 25] = 3; }, "side kind 3"},
        {"interior flag 2", none, [](TBytes& b) { b[FirstPiece + 28] = 2; }, "interior flag 2"},
        {"piece far off the board", none,
         [](TBytes& b) { PutI32(b, FirstPiece + 8, 2'000'000'000); }, "far off"},
        {"piece beyond any sort's rows", none,
         [](TBytes& b) { PutI32(b, FirstPiece + 12, 2'000'000); }, "far off"},
        {"piece far left of any board", none,
         [](TBytes& b) { PutI32(b, FirstPiece + 8, -1'100'000); }, "far off"},
        {"two pieces in one cell", none,
         [](TBytes& b) {
             // Copying the first piece's column and row onto the second puts two pieces in one
             // cell.
             PutI32(b, SecondPiece + 16, GetI32(b, FirstPiece + 16));
             PutI32(b, SecondPiece + 20, GetI32(b, FirstPiece + 20));
         },
         "holds two pieces"},
        {"box window not a number", none,
         [](TBytes& b) { PutF32(b, box1 + 266, std::numeric_limits<float>::quiet_NaN()); },
         "box window"},
        {"box window inside out", none, [](TBytes& b) { PutF32(b, box1 + 266 + 8, -5); },
         "box window"},
        {"box window a million pixels wide", none,
         [](TBytes& b) { PutF32(b, box1 + 266 + 8, 1'000'000); }, "box window"},
        {"box window wider than any board", none,
         [](TBytes& b) {
             // Left -20000 and right 20000 make a window 40000 wide.
             PutF32(b, box1 + 266, -20'000);
             PutF32(b, box1 + 266 + 8, 20'000);
         },
         "box window"},
        {"box window taller than any board", none,
         [](TBytes& b) { PutF32(b, box1 + 266 + 12, 40'000); }, "box window"},
        {"box window far above the board", none,
         [](TBytes& b) {
             // Top -40000 and bottom -39000 keep the window right way up but far above.
             PutF32(b, box1 + 266 + 4, -40'000);
             PutF32(b, box1 + 266 + 12, -39'000);
         },
         "box window"},
        {"hidden table", none, [](TBytes& b) { b[TableRecord + 264] = 0; }, "table"},
        {"a byte after the last record", none, [](TBytes& b) { b.push_back(0); }, "follow"},
        {"a group of pieces that are not joined",
         [](TSavedGame& g) {
             // The bottom-right piece moves into the top-left piece's group.
             auto& groups = g.Containers[0].Groups;
             // Made in TSavedGame before writing, so the byte counts stay consistent and only the
             // join check can refuse it.
             groups.front().Pieces.push_back(groups.back().Pieces.front());
             groups.pop_back();
         },
         none, "not joined"},
    };
    const TGameState before = StateOf(board);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh capture, so edits do not pile up.
        TSavedGame game = CaptureSavedGame(puzzle());
        c.edit(game);
        TBytes bytes = WriteSavedGame(game);
        c.patch(bytes);
        try {
            board.LoadFromBytes(bytes, "damaged.pcp");
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidSavedGame& e) {
            EXPECT_STREQ(e.what(),
                         "The file 'damaged.pcp' does not appear to be a valid pcp file.");
            // Only a substring of the reason is required.
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
        EXPECT_EQ(StateOf(board), before);
    }
}

TEST_F(SavedGame, PiecesWhereASortOfTheLargestGameLaysThemLoad) {
    TSavedGame game = CaptureSavedGame(puzzle());
    TSavedPiece& piece = game.Containers[0].Groups.front().Pieces.front();
    // This place must load, while the damaged-file cases refuse x 2,000,000,000 or -1,100,000 and
    // y 2,000,000.
    piece.X = 90'000;
    piece.Y = 700'000;
    const TSavedGame read = ReadSavedGame(WriteSavedGame(game), "game.pcp");
    EXPECT_EQ(read.Containers[0].Groups.front().Pieces.front(), piece);
}

TEST_F(SavedGame, BoxWindowsThatALargeScreenAllowsLoad) {
    const TFloatRect places[] = {
        {0, 0, 7680, 4320},           // an 8K screen's whole board
        {-7000, 100, 500, 400},       // dragged nearly off the left edge
        {30000, 50000, 32767, 65000}, // beyond the right of a very wide board
        {-32767, -32767, 0, 0},       // the farthest above and left
    };
    for (const TFloatRect& place : places) {
        SCOPED_TRACE(place.Left);
        TSavedGame game = CaptureSavedGame(puzzle());
        // Containers[1] is box 1, the first record after the table.
        game.Containers[1].Location = place;
        const TSavedGame read = ReadSavedGame(WriteSavedGame(game), "game.pcp");
        // Windows reaching 32767 either way read back exactly.
        EXPECT_EQ(read.Containers[1].Location, place);
    }
}

TEST_F(SavedGame, ACellNoPieceFillsLoadsWithEmptyNeighboursThere) {
    TSavedGame game = CaptureSavedGame(puzzle());
    auto& groups = game.Containers[0].Groups;
    // Drops the group of cell (2, 2) from the table, leaving 29.
    std::erase_if(groups, [](const TSavedGroup& g) {
        return g.Pieces.front().Col == 2 && g.Pieces.front().Row == 2;
    });
    ASSERT_EQ(groups.size(), 29u);

    TFakeBoard other;
    other.LoadFromBytes(WriteSavedGame(game));
    EXPECT_EQ(other.PieceAt(1, 2).FRight, nullptr);
    EXPECT_EQ(other.PieceAt(3, 2).FLeft, nullptr);
    EXPECT_EQ(other.PieceAt(2, 1).FBottom, nullptr);
    EXPECT_EQ(other.PieceAt(2, 3).FTop, nullptr);
    EXPECT_EQ(other.PieceAt(1, 2).FLeft, &other.PieceAt(0, 2));
    // PieceAt throws for a cell that no piece fills.
    EXPECT_THROW(other.PieceAt(2, 2), std::out_of_range);

    // Joining around the hole gathers everything else.
    other.Puzzle().SetAutoSolve(true);
    // With auto-solve one call gathers the 28 others around the hole.
    other.GroupAt(0, 0).JoinNeighbours();
    EXPECT_EQ(other.Puzzle().Table().Count(), 1);
    EXPECT_EQ(other.GroupAt(0, 0).Count(), 29);
}

TEST_F(SavedGame, CarriedGroupsAreSavedOnTheTableWhereTheyLay) {
    TCollectionContainer& table = puzzle().Table();
    TCollectionContainer& box = *puzzle().Container(2);
    // The table's first group goes to box 3 before being carried, so one carried group comes from
    // a box and one from the table.
    box.Add(table.Groups(0), false);
    TPieceCollection* fromBox = box.Groups(0);
    TPieceCollection* fromTable = table.Groups(4);
    puzzle().Carried().Add(fromTable, false);
    puzzle().Carried().Add(fromBox, false);
    const TGameState before = StateOf(board);

    const TBytes bytes = Save(puzzle());
    EXPECT_EQ(bytes.size(), 4145u);
    // The table record counts all 30 groups, the two carried ones included.
    EXPECT_EQ(GetI32(bytes, TableRecord), 30);
    EXPECT_EQ(StateOf(board), before); // saving changes nothing

    TFakeBoard other;
    other.LoadFromBytes(bytes);
    EXPECT_EQ(other.Puzzle().Table().Count(), 30);
    EXPECT_EQ(other.Puzzle().Carried().Count(), 0);
    for (const TPieceCollection* carried : {fromTable, fromBox}) {
        const TPiece& p = *carried->Pieces(0);
        const TPiece& loaded = other.PieceAt(p.FCol, p.FRow);
        // Each carried group is loaded on the table at the place it had while carried.
        EXPECT_EQ(loaded.FGroup->FContainer, &other.Puzzle().Table());
        EXPECT_EQ(loaded.FX, p.FX);
        EXPECT_EQ(loaded.FY, p.FY);
    }
    // The last two groups of the table are the carried ones, in their order.
    EXPECT_EQ(other.Puzzle().Table().Groups(28)->Pieces(0)->FCol, fromTable->Pieces(0)->FCol);
    EXPECT_EQ(other.Puzzle().Table().Groups(29)->Pieces(0)->FCol, fromBox->Pieces(0)->FCol);
}

TEST_F(SavedGame, EveryChallengeComesBack) {
    for (const TDifficulty d : {dfEasy, dfHarder, dfMedium, dfHidden}) {
        SCOPED_TRACE(static_cast<int>(d));
        TFakeBoard original({0, 0, 1600, 1000}, 1000, 760);
        original.Puzzle().Generator().Seed(static_cast<std::uint32_t>(d) + 10);
        original.NewPuzzle(d);
        JoinAPair(original);
        const TSavedGame saved = CaptureSavedGame(original.Puzzle());

        TFakeBoard other({0, 0, 1600, 1000}, 1000, 760);
        // The receiving board always plays a different challenge than the file.
        other.NewPuzzle(d == dfEasy ? dfHidden : dfEasy);
        other.LoadFromBytes(WriteSavedGame(saved));
        EXPECT_EQ(CaptureSavedGame(other.Puzzle()), saved);
        EXPECT_EQ(other.Puzzle().PieceWidth(), original.Puzzle().PieceWidth());
        EXPECT_EQ(other.Puzzle().MarginY(), original.Puzzle().MarginY());
        // Only the hidden challenge makes the hidden box available, and its group count comes
        // back.
        EXPECT_EQ(other.Puzzle().HiddenBox().Available(), d == dfHidden);
        EXPECT_EQ(other.Puzzle().HiddenBox().Count(), original.Puzzle().HiddenBox().Count());
    }
}

TEST(SavedGameLayout, AHandBuiltGameIsWrittenByteForByte) {
    TSavedGame game;
    game.ShowKinds = pkCentre;
    game.HiddenBoxEnabled = true;
    game.Difficulty = dfMedium;
    TSavedContainer& table = game.Containers[0];
    table.Caption = "";
    table.Color = 0x00CA9383;
    table.Visible = true;
    table.Groups.push_back({pkEdge, {{-3, 258, 12, 0, skBlank, skFlat, skFlat, skTab, false}}});
    TSavedContainer& box1 = game.Containers[1];
    box1.Caption = "Ab";
    box1.Color = 0x00123456;
    box1.Location = {1.5f, 2, 300, 400.25f};

    const TBytes bytes = WriteSavedGame(game);
    // The header, the table plus 10 box records, and one group of one piece.
    ASSERT_EQ(bytes.size(), 23u + 11 * 282 + 5 + 29);

    const std::string magic = "PCP QUOLBY JIGSAWS";
    TBytes header(magic.begin(), magic.end());
    header.insert(header.end(), {0x01, 0x00, 0x02, 0x01, 0x02});
    // 18 magic bytes, then version 1, a zero byte, the filter, the hidden box flag and the
    // challenge.
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 23), header);

    // The table record's fields, then its group and piece.
    EXPECT_EQ(TBytes(bytes.begin() + 23, bytes.begin() + 28), (TBytes{1, 0, 0, 0, 0}));
    // The colour sits at offset 260 least significant byte first, followed by the visible and
    // enabled bytes.
    EXPECT_EQ(TBytes(bytes.begin() + 23 + 260, bytes.begin() + 23 + 266),
              (TBytes{0x83, 0x93, 0xCA, 0x00, 1, 1}));
    const TBytes groupAndPiece = {
        1,    0,    0,    0,    1,                // one piece, edge pieces only
        0,    0,    0,    0,    0,    0,    0, 0, // reserved
        0xFD, 0xFF, 0xFF, 0xFF, 0x02, 0x01, 0, 0, // FX -3, FY 258
        12,   0,    0,    0,    0,    0,    0, 0, // column 12, row 0
        1,    0,    0,    2,    0,                // blank, flat, flat, tab; edge
    };
    EXPECT_EQ(TBytes(bytes.begin() + 23 + 282, bytes.begin() + 23 + 282 + 34), groupAndPiece);

    // Box 1's record, whole.
    TBytes record(282, 0);
    // Caption length 2 and its characters; the rest of the 255-character field stays zero.
    record[4] = 2;
    record[5] = 'A';
    record[6] = 'b';
    const TBytes tail = {0x56, 0x34, 0x12, 0x00, 0,    1,                 // colour, hidden, enabled
                         0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x40,  // 1.5, 2
                         0x00, 0x00, 0x96, 0x43, 0x00, 0x20, 0xC8, 0x43}; // 300, 400.25
    std::copy(tail.begin(), tail.end(), record.begin() + 260);
    // Box 1 follows the table record and its 34-byte group.
    const std::size_t box1At = 23 + 282 + 34;
    EXPECT_EQ(TBytes(bytes.begin() + box1At, bytes.begin() + box1At + 282), record);

    // Reading the bytes back gives the same game, so writer and reader agree.
    EXPECT_EQ(ReadSavedGame(bytes, "hand.pcp"), game);
}

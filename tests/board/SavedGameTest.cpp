/*
 * Tests that a saved game comes back with every piece's cell, place and box after another game was
 * started, and that a refused or missing file throws and leaves the current game as it was. The
 * fixture's Snapshot gathers one tuple per piece from every container, so two games compare by
 * content alone. Files live in the fixture's temporary directory.
 */
#include "BoardFixture.h"
#include "TempDir.h"

#include "board/ContainerLayer.h"
#include "model/SavedGame.h"
#include "platform/FileError.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;

namespace {

class SavedGames : public BoardTest {
protected:
    std::filesystem::path File(const char* name) const {
        return dir.File(name);
    }
    // Every piece's cell and place, for comparing two games.
    std::vector<std::tuple<int, int, int, int, int>> Snapshot() {
        std::vector<std::tuple<int, int, int, int, int>> all;
        for (TCollectionContainer* c : AllContainers())
            for (const auto& g : c->FGroups)
                for (const auto& p : g->FPieces)
                    all.emplace_back(p->FCol, p->FRow, p->FX, p->FY, c->BoxID());
        // Sorted so that the order in which groups and containers come back does not matter.
        std::sort(all.begin(), all.end());
        return all;
    }
    jigsaws::testing::TTempDir dir;
};

} // namespace

TEST_F(SavedGames, AGameComesBackAsItWasAfterANewGame) {
    // Join two pieces and put one into a box first.
    ClearArea(700);
    PlaceCell(PieceAt(0, 0), 100, 100);
    // Three pixels right of and two below its neighbour's edge, near enough that JoinNeighbours
    // joins them, leaving 29 groups.
    PlaceCell(PieceAt(1, 0), 100 + puzzle().PieceWidth() + 3, 102);
    PieceAt(1, 0).FGroup->JoinNeighbours();
    puzzle().Container(3)->Add(PieceAt(4, 4).FGroup, false);
    puzzle().Container(3)->SetCaption("Sky");
    const auto before = Snapshot();
    board.SaveToFile(File("game.pcp"));

    board.NewPuzzle(dfMedium, &picture);
    board.LoadFromFile(File("game.pcp"), &picture);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(puzzle().GroupCount(), 29);
    EXPECT_EQ(puzzle().Container(3)->FCaption, "Sky");
    EXPECT_FALSE(puzzle().Container(3)->IsVisible());
    // Every group has its layer again, cut at its pieces' places.
    EXPECT_EQ(board.Layers().Count(), 11 + 29);
    const TPiece& p = PieceAt(1, 0);
    // The joined group's layer starts at the left piece's place, 100, less the margin.
    EXPECT_EQ(p.FGroup->FLayer->Location().Left, 100 - puzzle().MarginX());
}

TEST_F(SavedGames, ARefusedFileLeavesTheGameAsItWas) {
    const auto before = Snapshot();
    {
        std::FILE* f = std::fopen(File("bad.pcp").c_str(), "wb");
        std::fputs("PCP QUOLBY JIGSAWS\x02\x00", f);
        std::fclose(f);
    }
    EXPECT_THROW(board.LoadFromFile(File("bad.pcp"), nullptr), EInvalidSavedGame);
    EXPECT_THROW(board.LoadFromFile(File("missing.pcp"), nullptr), EFileError);
    // Neither failed load changed any piece.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(board.PictureWidth(), 600);
}

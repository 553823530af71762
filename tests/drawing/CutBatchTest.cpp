#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BitmapMatch.h"
#include "FakeBoard.h"
#include "PhotoPicture.h"
#include "drawing/CutBatch.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::SameBitmap;
using jigsaws::testing::TFakeBoard;

namespace {

// Everything a batch cut leaves behind: the strip, each job's image,
// coverage and result.
struct TBatchOutcome {
    TBitmap32 Strip;
    std::vector<TBitmap32> Images;
    std::vector<TCoverage> Coverages;
    std::vector<TGroupCut> Cuts;
};

// A seeded deal with joined groups among the single pieces (a ring around a
// hole, a pair on the border), so that images of their own and strip slots
// are cut side by side.
class CuttingABatch : public ::testing::Test {
protected:
    CuttingABatch() {
        board->Puzzle().Generator().Seed(29);
        board->NewPuzzle(dfMedium);
        Join({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}});
        Join({{0, 0}, {1, 0}});
        for (const auto& container : puzzle().Containers())
            for (const auto& group : container->FGroups)
                groups.push_back(group.get());
    }

    void Join(const std::vector<std::pair<int, int>>& cells) {
        TPieceCollection& group = board->GroupAt(cells.front().first, cells.front().second);
        for (const auto& [col, row] : cells)
            if (&board->GroupAt(col, row) != &group)
                group.MergeGroup(&board->GroupAt(col, row));
    }

    // Every third group wants its coverage alone, as groups do while the
    // view is zoomed; the others their image and coverage.
    TBatchOutcome CutOn(unsigned threads) const {
        TBatchOutcome outcome;
        outcome.Images.resize(groups.size());
        outcome.Coverages.resize(groups.size());
        std::vector<TCutJob> jobs;
        for (std::size_t i = 0; i < groups.size(); ++i)
            jobs.push_back({groups[i], i % 3 == 2 ? nullptr : &outcome.Images[i], &outcome.Coverages[i]});
        PrepareStrip(puzzle(), outcome.Strip);
        // The slots of pieces cut without their image keep this.
        outcome.Strip.Clear(0x12345678);
        outcome.Cuts = CutGroups(puzzle(), picture, jobs, outcome.Strip, threads);
        return outcome;
    }

    TPuzzle& puzzle() const { return board->Puzzle(); }

    std::unique_ptr<TFakeBoard> board = std::make_unique<TFakeBoard>(TRect{0, 0, 1600, 1200}, 1000, 700);
    const TBitmap32 picture = jigsaws::testing::PhotoLikePicture(1000, 700, 41);
    std::vector<const TPieceCollection*> groups;
};

TEST_F(CuttingABatch, GivesEachJobsResultInTheJobsOrder) {
    const TBatchOutcome outcome = CutOn(3);
    ASSERT_EQ(outcome.Cuts.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(outcome.Cuts[i].Geometry.Location(), MeasureGroup(puzzle(), *groups[i]).Location())
            << "job " << i;
}

TEST_F(CuttingABatch, OnSeveralThreadsCutsThePixelsOfOneThread) {
    const TBatchOutcome serial = CutOn(1);
    for (const unsigned threads : {2u, 4u, 16u}) {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        const TBatchOutcome parallel = CutOn(threads);
        EXPECT_TRUE(SameBitmap(parallel.Strip, serial.Strip));
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_TRUE(SameBitmap(parallel.Images[i], serial.Images[i])) << "job " << i;
            EXPECT_TRUE(parallel.Coverages[i] == serial.Coverages[i]) << "job " << i;
            EXPECT_EQ(parallel.Cuts[i].Geometry.Location(), serial.Cuts[i].Geometry.Location()) << "job " << i;
            EXPECT_EQ(parallel.Cuts[i].ImagePlace, serial.Cuts[i].ImagePlace) << "job " << i;
        }
    }
}

} // namespace

// The first sort of a large game works out every single piece's colour key
// side by side: each is the one PieceColourKey gives, on any number of
// threads.
TEST_F(CuttingABatch, GivesEverySinglePiecesColourKeyOnAnyNumberOfThreads) {
    std::vector<const TPieceCollection*> singles;
    for (const TPieceCollection* group : groups)
        if (group->Count() == 1)
            singles.push_back(group);
    TCutScratch scratch;
    std::vector<int> oneByOne;
    for (const TPieceCollection* group : singles)
        oneByOne.push_back(PieceColourKey(puzzle(), picture, *group, scratch));
    for (unsigned threads : {1u, 4u, 7u})
        EXPECT_EQ(PieceColourKeys(puzzle(), picture, singles, threads), oneByOne) << threads;
}

// A deal whose cut the player stops: the game before comes back exactly, its
// pieces, boxes, stacking order and view; a deal that cannot put the game
// before back is never stopped.

#include "BoardFixture.h"
#include "board/CollectionLayer.h"
#include "model/SavedGame.h"

#include <tuple>

namespace jigsaws::testing {
namespace {

class StoppedDeal : public BoardTest {
protected:
    // What the progress was told, each call.
    std::vector<std::tuple<int, int, bool>> Told;

    void StopAtCall(std::size_t call) {
        board.OnDealProgress = [this, call](int done, int total, bool mayStop) {
            Told.emplace_back(done, total, mayStop);
            return Told.size() < call;
        };
    }
};

TEST_F(StoppedDeal, PutsTheGameBeforeBackExactly) {
    // A game the player has made their own: a box open with a piece in it,
    // an order of their own and a view zoomed in and scrolled.
    TCollectionContainer& box = *puzzle().Container(2);
    box.ToggleVisible();
    box.Add(puzzle().Table().Groups(4), false);
    puzzle().Table().Groups(7)->BringToFront();
    puzzle().Table().Groups(1)->BringToFront();
    board.ZoomIn();
    board.ZoomIn();
    board.ScrollView({-120, -80});
    const TSavedGame game = CaptureSavedGame(puzzle());
    const TBoardSnapshot snapshot = board.TakeSnapshot();
    const TBoardView view = board.View();
    const TTableSize table = board.TableSize();
    ASSERT_FALSE(board.ShowsWholeTable());
    ASSERT_TRUE(box.IsVisible());

    StopAtCall(3);
    EXPECT_FALSE(board.NewPuzzle(TGridSize{40, 30}, &picture, true));
    ASSERT_EQ(Told.size(), 3u);
    EXPECT_EQ(Told.front(), std::make_tuple(0, 1200, true));

    EXPECT_EQ(CaptureSavedGame(puzzle()), game);
    const TBoardSnapshot back = board.TakeSnapshot();
    EXPECT_EQ(back.Game, snapshot.Game);
    EXPECT_EQ(back.Stacking, snapshot.Stacking);
    EXPECT_EQ(board.View(), view);
    EXPECT_EQ(board.TableSize(), table);
    EXPECT_FALSE(board.ShowsWholeTable());
    EXPECT_TRUE(box.IsVisible());
    EXPECT_EQ(puzzle().Grid(), ChallengeGrid(dfEasy));
    EXPECT_EQ(board.PictureBitmap(), &picture);
    // Every group is cut again and shows where it lies.
    for (const auto& group : puzzle().Table().FGroups)
        EXPECT_GT(group->FWidth, 0);
}

TEST_F(StoppedDeal, ADealThatMayNotStopGoesOnToItsEndAndSaysSo) {
    StopAtCall(1);
    EXPECT_TRUE(board.NewPuzzle(TGridSize{40, 30}, &picture, false));
    EXPECT_EQ(puzzle().Grid(), (TGridSize{40, 30}));
    EXPECT_EQ(puzzle().GroupCount(), 1200);
    ASSERT_FALSE(Told.empty());
    EXPECT_EQ(Told.back(), std::make_tuple(1200, 1200, false));

    // Told every part, in order, up to the whole.
    Told.clear();
    board.OnDealProgress = [this](int done, int total, bool mayStop) {
        Told.emplace_back(done, total, mayStop);
        return true;
    };
    EXPECT_TRUE(board.NewPuzzle(TGridSize{40, 30}, &picture, true));
    ASSERT_GT(Told.size(), 2u);
    for (std::size_t i = 1; i < Told.size(); ++i)
        EXPECT_GT(std::get<0>(Told[i]), std::get<0>(Told[i - 1]));
    EXPECT_EQ(Told.back(), std::make_tuple(1200, 1200, true));
    // Undo and loading cut without telling anyone.
    Told.clear();
    board.RestoreGame(CaptureSavedGame(puzzle()));
    EXPECT_TRUE(Told.empty());
}

// The window hears of a deal from its start, before the game before is
// taken down, and then after every part of the cut, each time as far as the
// cut has truly come: the progress shows however long any part takes.
TEST_F(StoppedDeal, ADealIsToldFromItsStartAndAsFarAsItsCutHasCome) {
    const int groupsBefore = puzzle().GroupCount();
    const TGridSize gridBefore = puzzle().Grid();
    struct TCall {
        int Done;
        int Total;
        int Groups;
        TGridSize Grid;
        // Groups whose coverage the cut has made.
        int Cut;
    };
    std::vector<TCall> calls;
    board.OnDealProgress = [&](int done, int total, bool) {
        int cut = 0;
        for (const auto& group : puzzle().Table().FGroups)
            if (const TCollectionLayer* layer = board.LayerOf(*group); layer != nullptr && layer->FCoverage.Width() > 0)
                ++cut;
        calls.push_back({done, total, puzzle().GroupCount(), puzzle().Grid(), cut});
        return true;
    };
    ASSERT_TRUE(board.NewPuzzle(TGridSize{40, 30}, &picture, true));
    ASSERT_GT(calls.size(), 3u);
    EXPECT_EQ(calls.front().Done, 0);
    EXPECT_EQ(calls.front().Groups, groupsBefore);
    EXPECT_EQ(calls.front().Grid, gridBefore);
    for (std::size_t i = 1; i < calls.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "call " << i);
        EXPECT_EQ(calls[i].Total, 1200);
        EXPECT_EQ(calls[i].Groups, 1200);
        EXPECT_EQ(calls[i].Cut, calls[i].Done);
    }
    EXPECT_EQ(calls.back().Done, 1200);
}

} // namespace
} // namespace jigsaws::testing

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "FakeBoard.h"
#include "model/Sorting.h"
#include "platform/Random.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

// An easy game without a picture on a 1200 x 900 board: cells of 104 x 94,
// margins 23 and 26, so a slot is 150 x 146.
class Sorting : public ::testing::Test {
protected:
    void SetUp() override {
        board.Puzzle().Generator().Seed(77);
        board.NewPuzzle(dfEasy);
    }

    TPuzzle& puzzle() { return board.Puzzle(); }
    TCollectionContainer& table() { return puzzle().Table(); }
    int sorts() const {
        return static_cast<int>(std::count(board.Events.begin(), board.Events.end(), "sort"));
    }
    static TPoint corner(const TPieceCollection& group) {
        const TRect r = RoundRect(group.FLayer->Location());
        return {r.Left, r.Top};
    }

    TFakeBoard board;
};

constexpr int SlotWidth = 104 + 2 * 23;
constexpr int RowHeight = 94 + 2 * 26;

// The border class of a generated shape code; 0 for a centre piece.
int BorderClass(const TPieceCollection& group) {
    return group.Pieces(0)->FShapeCode & ~15;
}

} // namespace

TEST_F(Sorting, ByShapePutsTheBorderClassesInOrderThenCentrePiecesByCode) {
    table().SortGroups();
    // 6 x 5: one piece in each corner, 4 top and bottom, 3 right and left
    // border pieces, 12 centre pieces.
    std::vector<int> want;
    for (const auto& [border, count] : std::vector<std::pair<int, int>>{{16, 1},
                                                                        {32, 4},
                                                                        {64, 1},
                                                                        {128, 3},
                                                                        {256, 1},
                                                                        {512, 4},
                                                                        {1024, 1},
                                                                        {2048, 3},
                                                                        {0, 12}})
        want.insert(want.end(), static_cast<std::size_t>(count), border);
    std::vector<int> got;
    for (const auto& group : table().FGroups)
        got.push_back(BorderClass(*group));
    EXPECT_EQ(got, want);
    // Centre codes run from 0 to 15 after the last border class.
    for (std::size_t i = 1; i < table().FGroups.size(); ++i) {
        const TPiece& a = *table().FGroups[i - 1]->Pieces(0);
        const TPiece& b = *table().FGroups[i]->Pieces(0);
        if (a.FInterior == b.FInterior) {
            EXPECT_LE(a.FShapeCode, b.FShapeCode);
        }
    }
}

TEST_F(Sorting, ByShapeBreaksTiesByColourKey) {
    // Colour keys falling with the piece order, so only the tie-break can
    // bring them into rising order within one shape code.
    int key = 100;
    for (const auto& group : table().FGroups)
        group->Pieces(0)->FColourKey = key--;
    table().SortGroups();
    for (std::size_t i = 1; i < table().FGroups.size(); ++i) {
        const TPiece& a = *table().FGroups[i - 1]->Pieces(0);
        const TPiece& b = *table().FGroups[i]->Pieces(0);
        if (a.FShapeCode == b.FShapeCode) {
            EXPECT_LT(a.FColourKey, b.FColourKey);
        }
    }
}

TEST_F(Sorting, ByColourOrdersByKeyThenByShapeCode) {
    puzzle().SetSortMode(smColour);
    // Two colour bins: pieces of odd columns are "darker".
    for (const auto& group : table().FGroups)
        group->Pieces(0)->FColourKey = group->Pieces(0)->FCol % 2 == 1 ? 70000 : 5;
    table().SortGroups();
    for (std::size_t i = 1; i < table().FGroups.size(); ++i) {
        const TPiece& a = *table().FGroups[i - 1]->Pieces(0);
        const TPiece& b = *table().FGroups[i]->Pieces(0);
        EXPECT_LE(a.FColourKey, b.FColourKey);
        if (a.FColourKey == b.FColourKey) {
            EXPECT_LE(a.FShapeCode, b.FShapeCode);
        }
    }
    EXPECT_EQ(table().FGroups.front()->Pieces(0)->FColourKey, 5);
    EXPECT_EQ(table().FGroups.back()->Pieces(0)->FColourKey, 70000);
}

TEST_F(Sorting, ComparatorsFollowTheirKeysInOrder) {
    TPieceCollection& g1 = *table().Groups(0);
    TPieceCollection& g2 = *table().Groups(1);
    TPiece& p1 = *g1.Pieces(0);
    TPiece& p2 = *g2.Pieces(0);
    p1.FInterior = true;
    p1.FShapeCode = 1;
    p1.FColourKey = 9;
    p2.FInterior = false;
    p2.FShapeCode = 900;
    p2.FColourKey = 70000;
    EXPECT_GT(CompareByShape(g1, g2), 0); // edge pieces first, whatever the code
    EXPECT_LT(CompareByColour(g1, g2), 0);
    p2.FInterior = true;
    EXPECT_LT(CompareByShape(g1, g2), 0);
    p2.FShapeCode = 1;
    EXPECT_LT(CompareByShape(g1, g2), 0); // the colour key decides
    p2.FColourKey = 9;
    EXPECT_EQ(CompareByShape(g1, g2), 0);
    EXPECT_EQ(CompareByColour(g1, g2), 0);
    p2.FShapeCode = 0;
    EXPECT_GT(CompareByColour(g1, g2), 0);
}

TEST_F(Sorting, AJoinedGroupHasColourKeyZeroWhateverItsPiecesKeys) {
    // The pieces keep the keys they had alone; joined, they sort as key 0.
    board.PlaceGroup(board.GroupAt(0, 0), 0, 0);
    board.PlaceGroup(board.GroupAt(1, 0), 104, 0);
    board.PieceAt(0, 0).FColourKey = 70000;
    board.PieceAt(1, 0).FColourKey = 70000;
    board.GroupAt(1, 0).JoinNeighbours();
    TPieceCollection& pair = board.GroupAt(0, 0);
    ASSERT_EQ(pair.Count(), 2);
    TPieceCollection& single = board.GroupAt(2, 2);
    single.Pieces(0)->FColourKey = 1;
    EXPECT_LT(CompareByColour(pair, single), 0);
    single.Pieces(0)->FColourKey = 0;
    EXPECT_EQ(CompareByColour(pair, single) < 0, pair.Pieces(0)->FShapeCode < single.Pieces(0)->FShapeCode);
}

TEST_F(Sorting, AnUnknownSortModeKeepsTheOrderButStillLaysOut) {
    puzzle().SetSortMode(static_cast<TSortMode>(2));
    std::vector<TPieceCollection*> before;
    for (const auto& group : table().FGroups)
        before.push_back(group.get());
    table().SortGroups();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(table().FGroups[i].get(), before[i]);
    EXPECT_EQ(corner(*before[1]), (TPoint{SlotWidth, 0}));
}

TEST_F(Sorting, SinglePiecesFillRowsFromTheAreasCorner) {
    TCollectionContainer& box = *puzzle().Container(2);
    // Inner area from x 101 to 559 (458 wide) and y 128: three slots a row.
    box.FLayer->SetLocation({100, 100, 560, 400});
    box.SetVisible(true);
    for (int i = 0; i < 7; ++i)
        box.Add(table().Groups(0), false);
    box.SortGroups();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TPieceCollection& group = *box.Groups(i);
        EXPECT_EQ(corner(group), (TPoint{101 + (i % 3) * SlotWidth, 128 + (i / 3) * RowHeight}));
        // The piece lies in its slot, a margin inside the image.
        EXPECT_EQ(group.Pieces(0)->FX, corner(group).X + 23);
        EXPECT_EQ(group.Pieces(0)->FY, corner(group).Y + 26);
    }
    // The third row lies below the window.
    EXPECT_EQ(box.FOverflow, ofBottom);
}

TEST_F(Sorting, ARowWrapsWhenTheNextSlotWouldNotFit) {
    struct Case {
        int areaWidth;
        int perRow;
    };
    // An area narrower than two slots holds one piece a row.
    const Case cases[] = {{100, 1},           {SlotWidth, 1},         {2 * SlotWidth - 1, 1},
                          {2 * SlotWidth, 2}, {3 * SlotWidth - 1, 2}, {3 * SlotWidth, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.areaWidth);
        TFakeBoard fresh({0, 0, c.areaWidth, 900});
        fresh.Puzzle().Generator().Seed(1);
        fresh.NewPuzzle(dfEasy);
        TCollectionContainer& t = fresh.Puzzle().Table();
        t.SortGroups();
        for (int i = 0; i < 2 * c.perRow + 1; ++i)
            EXPECT_EQ(corner(*t.Groups(i)),
                      (TPoint{(i % c.perRow) * SlotWidth, (i / c.perRow) * RowHeight}))
                << "piece " << i;
    }
}

TEST_F(Sorting, LargerGroupsAndFilteredPiecesKeepTheirPlacesButJoinTheOrder) {
    board.PlaceGroup(board.GroupAt(0, 0), 700, 500);
    board.PlaceGroup(board.GroupAt(1, 0), 804, 500);
    board.GroupAt(1, 0).JoinNeighbours();
    ASSERT_EQ(board.GroupAt(0, 0).Count(), 2);
    puzzle().SetShowKinds(pkEdge);

    std::map<const TPieceCollection*, TPoint> before;
    for (const auto& group : table().FGroups)
        before[group.get()] = corner(*group);
    table().SortGroups();

    int laidOut = 0;
    for (int i = 0; i < table().Count(); ++i) {
        const TPieceCollection& group = *table().Groups(i);
        if (i > 0) {
            EXPECT_LE(CompareByShape(*table().Groups(i - 1), group), 0);
        }
        if (group.Count() > 1 || group.FKinds == pkCentre) {
            EXPECT_EQ(corner(group), before[&group]) << "group " << i;
        } else {
            EXPECT_EQ(corner(group),
                      (TPoint{(laidOut % 8) * SlotWidth, (laidOut / 8) * RowHeight}));
            ++laidOut;
        }
    }
    EXPECT_EQ(laidOut, 18 - 2);
}

TEST_F(Sorting, TheBoardHearsOfEverySortOnceAndBoxesStayOnTop) {
    TCollectionContainer& box = *puzzle().Container(4);
    box.Add(table().Groups(0), false);
    box.SetVisible(true);
    table().SortGroups();
    EXPECT_EQ(sorts(), 1);
    puzzle().Container(6)->SortGroups(); // an empty box is still announced
    EXPECT_EQ(sorts(), 2);

    table().SortGroups();
    // The sorted pieces are stacked in list order, below every box window,
    // with the magnifier on top.
    int previous = -1;
    for (const auto& group : table().FGroups) {
        EXPECT_GT(group->FLayer->Index(), previous);
        previous = group->FLayer->Index();
    }
    for (int id = 0; id < puzzle().BoxCount(); ++id)
        EXPECT_GT(puzzle().Container(id)->FLayer->Index(), previous);
    EXPECT_EQ(box.Groups(0)->FLayer->Index(), box.FLayer->Index() + 1);
    EXPECT_EQ(board.FMagnifier->Index(), board.FLayers.Count() - 1);
}

TEST_F(Sorting, NoSortedPieceLiesOnAGroupOfTwoOrMore) {
    // Groups joined where the rows begin, on the second row and at a row's
    // end: each takes the slots it lies on out of the rows.
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {{"the first slot", 23, 26},
                          {"between the first two rows", 300, 120},
                          {"the end of the first row", 1000, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeBoard fresh;
        fresh.Puzzle().Generator().Seed(77);
        fresh.NewPuzzle(dfEasy);
        fresh.PlaceGroup(fresh.GroupAt(0, 0), c.x, c.y);
        fresh.PlaceGroup(fresh.GroupAt(1, 0), c.x + 104, c.y);
        fresh.GroupAt(1, 0).JoinNeighbours();
        TPieceCollection& pair = fresh.GroupAt(0, 0);
        ASSERT_EQ(pair.Count(), 2);
        const TPoint pairCorner = corner(pair);
        TCollectionContainer& t = fresh.Puzzle().Table();
        t.SortGroups();

        EXPECT_EQ(corner(pair), pairCorner);
        std::vector<TRect> taken;
        for (const auto& piece : pair.FPieces)
            taken.push_back({piece->FX - 23, piece->FY - 26, piece->FX + 104 + 23, piece->FY + 94 + 26});
        TPoint previous{-1, -1};
        for (const auto& group : t.FGroups) {
            if (group->Count() != 1)
                continue;
            const TPoint at = corner(*group);
            const TRect slot{at.X, at.Y, at.X + SlotWidth, at.Y + RowHeight};
            for (const TRect& r : taken)
                EXPECT_TRUE(Intersect(slot, r).IsEmpty()) << at.X << "," << at.Y;
            // Still in the sorted order, along the rows.
            EXPECT_TRUE(at.Y > previous.Y || (at.Y == previous.Y && at.X > previous.X))
                << at.X << "," << at.Y;
            previous = at;
        }
    }
}

namespace {

// The free slots as the rows give them: each slot against every kept
// rectangle, the way the rows are defined.
std::vector<TPoint> FreeSlotsOneByOne(const TRect& area, int sw, int rh,
                                      const std::vector<TRect>& kept, std::size_t count) {
    std::vector<TPoint> free;
    int x = 0;
    int y = 0;
    while (free.size() < count) {
        const TPoint at{area.Left + x, area.Top + y};
        x += sw;
        if (area.Left + x + sw > area.Right) {
            x = 0;
            y += rh;
        }
        const TRect slot{at.X, at.Y, at.X + sw, at.Y + rh};
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const TRect& r) { return !Intersect(r, slot).IsEmpty(); }))
            free.push_back(at);
    }
    return free;
}

} // namespace

// The rows look only at what reaches them, and give the same slots: kept
// rectangles of every size, empty ones, ones beyond the area's edges, and
// areas narrower than a slot or off the board's corner.
TEST(SlotRows, GiveTheSameFreeSlotsAsEverySlotCheckedAgainstEveryKeptRectangle) {
    struct Case {
        const char* name;
        TRect area;
        int sw, rh;
    };
    const Case cases[] = {{"a board", {0, 0, 1200, 900}, 150, 146},
                          {"off the corner", {-333, -71, 905, 640}, 47, 53},
                          {"narrower than a slot", {10, 20, 40, 500}, 60, 30},
                          {"one slot wide", {0, 0, 60, 500}, 60, 30},
                          {"upside down", {500, 500, 100, 100}, 20, 20}};
    TRandom random(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 20; ++round) {
            std::vector<TRect> kept;
            const int n = random.Random(60);
            for (int i = 0; i < n; ++i) {
                const int left = c.area.Left - 200 + random.Random(c.area.Width() + 400 + 1);
                const int top = c.area.Top - 200 + random.Random(3000);
                // Mostly about a slot's size, now and then a large place or
                // an empty one.
                const int w = random.Random(8) == 0 ? random.Random(900) - 20 : random.Random(2 * c.sw);
                const int h = random.Random(8) == 0 ? random.Random(900) - 20 : random.Random(2 * c.rh);
                kept.push_back({left, top, left + w, top + h});
            }
            const std::size_t count = 200;
            TSlotRows rows(c.area, c.sw, c.rh, kept);
            std::vector<TPoint> given;
            for (std::size_t i = 0; i < count; ++i)
                given.push_back(rows.Next());
            EXPECT_EQ(given, FreeSlotsOneByOne(c.area, c.sw, c.rh, kept, count)) << "round " << round;
        }
    }
}


#include <gtest/gtest.h>

#include <algorithm>

#include "FakeBoard.h"
#include "model/GroupNavigation.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

// An easy game without a picture: cells of 104 x 94, margins 23 and 26, so a
// piece placed with its cell at (x, y) is at (x + 52, y + 47). Every group
// but those a test places lies in box 9, closed, out of reach.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        board.Puzzle().Generator().Seed(31);
        board.NewPuzzle(dfEasy);
        TCollectionContainer& store = *puzzle().Container(8);
        while (puzzle().Table().Count() > 0)
            store.Add(puzzle().Table().Groups(0), false);
    }

    TPuzzle& puzzle() { return board.Puzzle(); }
    // The group of the cell on the table with its focus point at (x, y).
    TPieceCollection* put(int col, int row, int x, int y) {
        TPieceCollection& group = board.GroupAt(col, row);
        puzzle().Table().Add(&group, false);
        board.PlaceGroup(group, x - 52, y - 47);
        return &group;
    }

    TFakeBoard board;
};

} // namespace

TEST_F(Navigation, ReadingOrderGoesByBandsACellHighThenLeftToRight) {
    // Bands of 94 pixels: 0 to 93, 94 to 187, 188 to 281.
    TPieceCollection* a = put(0, 0, 600, 100);
    TPieceCollection* b = put(1, 0, 200, 150); // a's band, further left
    TPieceCollection* c = put(2, 0, 900, 60);  // the band above, however far right
    TPieceCollection* d = put(3, 0, 100, 200);
    TPieceCollection* e = put(4, 0, 500, 190);
    const std::vector<TPieceCollection*> expected{c, b, a, d, e};
    EXPECT_EQ(ReadingOrder(puzzle(), {a, b, c, d, e}), expected);
    EXPECT_EQ(ReadingOrder(puzzle(), ReachableGroups(puzzle())), expected);
}

TEST_F(Navigation, ArrowsGoToTheNearestGroupThatWay) {
    TPieceCollection* centre = put(2, 2, 500, 400);
    TPieceCollection* right = put(3, 2, 700, 420);
    TPieceCollection* farRight = put(4, 2, 900, 400);
    TPieceCollection* upRight = put(3, 1, 600, 250); // 100 right, 150 up: in the up cone
    TPieceCollection* left = put(1, 2, 300, 400);
    TPieceCollection* below = put(2, 3, 520, 600);
    const std::vector<TPieceCollection*> all{centre, right, farRight, upRight, left, below};
    struct Case {
        TPieceCollection* from;
        TDirection direction;
        TPieceCollection* expected;
    };
    const Case cases[] = {
        {centre, TDirection::Right, right},
        {centre, TDirection::Up, upRight},
        {centre, TDirection::Left, left},
        {centre, TDirection::Down, below},
        {right, TDirection::Right, farRight},
        {right, TDirection::Left, centre},
        {farRight, TDirection::Right, nullptr},
        // Nothing within 45 degrees above the far right one: the nearest
        // above it on that side, the one up and to the right of the centre.
        {farRight, TDirection::Up, upRight},
        {upRight, TDirection::Down, centre},
        {left, TDirection::Left, nullptr},
        {below, TDirection::Down, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << (std::find(all.begin(), all.end(), c.from) - all.begin()) << " direction "
                                          << static_cast<int>(c.direction));
        EXPECT_EQ(NearestInDirection(puzzle(), all, c.from, FocusPoint(puzzle(), *c.from),
                                     c.direction),
                  c.expected);
    }
}

TEST_F(Navigation, OnlyGroupsAPlayerCanSeeAndReachAreReachable) {
    TPieceCollection* onTable = put(0, 0, 200, 200);
    TPieceCollection* underWindow = put(1, 0, 650, 650);
    TPieceCollection* centre = put(2, 2, 900, 200);
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({500, 500, 900, 900}); // inner area 501,528 - 899,872
    box.SetVisible(true);
    TPieceCollection& inBox = board.GroupAt(4, 4);
    box.Add(&inBox, false);
    board.PlaceGroup(inBox, 600 - 52, 600 - 47);
    TPieceCollection& carried = board.GroupAt(5, 4);
    puzzle().Carried().Add(&carried, false);

    auto reachable = [&] {
        auto groups = ReachableGroups(puzzle());
        std::sort(groups.begin(), groups.end());
        return groups;
    };
    auto sorted = [](std::vector<TPieceCollection*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(reachable(), sorted({onTable, centre, &inBox}));
    EXPECT_FALSE(IsReachable(puzzle(), *underWindow));
    EXPECT_FALSE(IsReachable(puzzle(), carried));

    // Only edge pieces shown: the centre piece is out of sight.
    puzzle().SetShowKinds(pkEdge);
    EXPECT_EQ(reachable(), sorted({onTable, &inBox}));
    puzzle().SetShowKinds(pkBoth);

    box.SetVisible(false);
    EXPECT_EQ(reachable(), sorted({onTable, underWindow, centre}));
}

TEST_F(Navigation, TheNeighbourHintFindsTheNearestGroupThatJoins) {
    TPieceCollection* group = put(2, 2, 500, 400);
    TPieceCollection* farNeighbour = put(3, 2, 1000, 400);
    TPieceCollection* nearNeighbour = put(2, 1, 500, 700);
    TPieceCollection* stranger = put(0, 0, 520, 420);
    EXPECT_EQ(JoiningNeighbour(puzzle(), *group, {farNeighbour, nearNeighbour, stranger}),
              nearNeighbour);
    EXPECT_EQ(JoiningNeighbour(puzzle(), *group, {farNeighbour, stranger}), farNeighbour);
    EXPECT_EQ(JoiningNeighbour(puzzle(), *group, {stranger, group}), nullptr);
}

TEST_F(Navigation, DistanceToJoinIsTheSmallestErrorToANeighbourInTheContainer) {
    TPieceCollection* group = put(2, 2, 500, 400);
    put(3, 2, 500 + 104 + 30, 400 + 40);
    put(2, 3, 500 + 100, 400 + 94 + 100);
    const auto distance = DistanceToJoin(puzzle(), *group, puzzle().Table());
    ASSERT_TRUE(distance.has_value());
    EXPECT_DOUBLE_EQ(*distance, 50.0);
    // No neighbour of the corner lies on the table.
    EXPECT_FALSE(DistanceToJoin(puzzle(), *put(5, 0, 100, 100), puzzle().Table()).has_value());
}

TEST_F(Navigation, APieceIsDescribedByItsBorderAndJoinedNeighbours) {
    struct Case {
        int col, row;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "corner piece, top left; 0 of its 2 neighbours joined; "},
        {5, 0, "corner piece, top right; 0 of its 2 neighbours joined; "},
        {5, 4, "corner piece, bottom right; 0 of its 2 neighbours joined; "},
        {3, 0, "edge piece, top row; 0 of its 3 neighbours joined; "},
        {0, 2, "edge piece, left column; 0 of its 3 neighbours joined; "},
        {5, 3, "edge piece, right column; 0 of its 3 neighbours joined; "},
        {2, 4, "edge piece, bottom row; 0 of its 3 neighbours joined; "},
        {2, 2, "centre piece; 0 of its 4 neighbours joined; "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribePiece(board.PieceAt(c.col, c.row)).rfind(c.expected, 0), 0u)
            << c.col << "," << c.row << ": " << DescribePiece(board.PieceAt(c.col, c.row));

    // The outline: tabs, then blanks, each side named once, left to bottom.
    struct Outline {
        TSideKind left, top, right, bottom;
        const char* expected;
    };
    const Outline outlines[] = {
        {skTab, skTab, skBlank, skBlank, "; tabs left and top; blanks right and bottom"},
        {skBlank, skTab, skBlank, skBlank, "; tab top; blanks left, right and bottom"},
        {skTab, skTab, skTab, skTab, "; tabs left, top, right and bottom"},
    };
    TPiece& centre = board.PieceAt(2, 2);
    for (const Outline& o : outlines) {
        centre.FLeftKind = o.left;
        centre.FTopKind = o.top;
        centre.FRightKind = o.right;
        centre.FBottomKind = o.bottom;
        const std::string text = DescribePiece(centre);
        EXPECT_EQ(text, std::string("centre piece; 0 of its 4 neighbours joined") + o.expected);
    }
    // A corner's flat sides are told by its border alone.
    const std::string corner = DescribePiece(board.PieceAt(0, 0));
    EXPECT_EQ(corner.find("left and"), std::string::npos) << corner;

    // Two joined along the top row, then the piece below the second.
    put(2, 0, 300, 100);
    TPieceCollection* second = put(3, 0, 300 + 104, 100);
    second->JoinNeighbours();
    put(3, 1, 300 + 104, 100 + 94)->JoinNeighbours();
    EXPECT_EQ(DescribePiece(board.PieceAt(3, 0)).rfind("edge piece, top row; 2 of its 3 neighbours joined; ", 0), 0u);
    const TPieceCollection& joined = *board.PieceAt(3, 0).FGroup;
    EXPECT_EQ(joined.Count(), 3);
    const std::string text = DescribeGroup(puzzle(), joined);
    EXPECT_NE(text.find("; in a group of 3 pieces; on the table"), std::string::npos) << text;

    puzzle().Container(2)->SetCaption("Sky");
    EXPECT_EQ(DescribeContainer(puzzle(), *puzzle().Container(2)), "in box F3, Sky");
    EXPECT_EQ(DescribeContainer(puzzle(), puzzle().Carried()), "carried");
}

TEST_F(Navigation, CarriedGroupsPutDownInPlaceJoinWhereTheyLie) {
    put(2, 2, 500, 400);
    TPieceCollection* right = put(3, 2, 500 + 104 + 8, 400 - 6);
    puzzle().Carried().Add(right, false);
    board.FGrabOffsets[right] = {60, 50};
    EXPECT_TRUE(puzzle().DropCarriedInPlace());
    EXPECT_EQ(puzzle().Carried().Count(), 0);
    EXPECT_EQ(board.GroupAt(3, 2).Count(), 2);
    EXPECT_EQ(board.PieceAt(3, 2).FX, board.PieceAt(2, 2).FX + 104);
    EXPECT_FALSE(puzzle().DropCarriedInPlace());

    // One lying over a shown box window by its grab point goes into the box.
    TCollectionContainer& box = *puzzle().Container(1);
    box.FLayer->SetLocation({700, 100, 1000, 400});
    box.SetVisible(true);
    TPieceCollection* loose = put(0, 0, 800, 200);
    puzzle().Carried().Add(loose, false);
    EXPECT_TRUE(puzzle().DropCarriedInPlace());
    EXPECT_EQ(loose->FContainer, &box);
}

TEST_F(Navigation, AGroupTakenToTheTableLiesBesideItsBoxWindow) {
    TCollectionContainer& box = *puzzle().Container(1);
    box.FLayer->SetLocation({500, 300, 800, 600});
    box.SetVisible(true);
    TPieceCollection& group = board.GroupAt(0, 0);
    box.Add(&group, false);
    board.PlaceGroup(group, 600, 400);
    puzzle().TakeToTable(group);
    EXPECT_EQ(group.FContainer, &puzzle().Table());
    EXPECT_TRUE(IsReachable(puzzle(), group));
    // Left of the window at the height it had.
    EXPECT_EQ(RoundRect(group.Location()).Right, 500 - 4);

    // A window at the board's left edge: to its right.
    TPieceCollection& other = board.GroupAt(1, 0);
    box.FLayer->SetLocation({0, 300, 300, 600});
    box.Add(&other, false);
    board.PlaceGroup(other, 100, 400);
    puzzle().TakeToTable(other);
    EXPECT_EQ(RoundRect(other.Location()).Left, 300 + 4);
    EXPECT_TRUE(IsReachable(puzzle(), other));
}

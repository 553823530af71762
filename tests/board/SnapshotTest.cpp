/*
 * Checks that restoring a board snapshot taken before a move gives back the pieces, the stacking
 * order and every layer's place exactly, and that restoring the later snapshot redoes the move.
 * The fixture opens box 3 as a window beside the table. Each move helper changes pieces from
 * there, and the main test runs every helper through member-function pointers, starting each from
 * a fresh easy deal. Other tests fix what a restore leaves alone (box caption, colour and window,
 * and groups the move never touched) and that SamePieces ignores box looks but not piece positions
 * or stacking.
 */
#include "BoardFixture.h"

#include "board/BoardSnapshot.h"
#include "board/CollectionLayer.h"
#include "board/ContainerLayer.h"

#include <map>

using namespace jigsaws;
using jigsaws::testing::BoardTest;

namespace {

// Where every group's layer stands, by the cell of its first piece.
using TPlaces = std::map<std::pair<int, int>, TFloatRect>;

class Snapshot : public BoardTest {
public:
    TCollectionContainer& box() { return *puzzle().Container(3); }

    // The box window spans x 650–1150 and y 100–500, which DropIntoTheBox aims into. events is
    // emptied last, so the set-up itself leaves nothing in it.
    void SetUp() override {
        BoardTest::SetUp();
        box().FLayer->SetLocation({650, 100, 1150, 500});
        box().SetVisible(true);
        ClearArea(20);
        events.clear();
    }

    // Keyed by cell, so two maps compare equal across a restore whichever group objects now stand
    // at each cell.
    TPlaces Places() {
        TPlaces places;
        for (TCollectionContainer* c : AllContainers())
            for (const auto& g : c->FGroups)
                places[{g->Pieces(0)->FCol, g->Pieces(0)->FRow}] = g->FLayer->Location();
        return places;
    }

    // Piece (1, 0) lies a few pixels from where it meets piece (0, 0).
    void DropNextToItsNeighbour() {
        TPiece& left = PieceAt(0, 0);
        TPiece& right = PieceAt(1, 0);
        PlaceCell(left, 100, 550);
        PlaceCell(right, 300, 700);
        // Brought to the front so the press at its centre takes this piece and not one beneath it.
        right.FGroup->BringToFront();
        // With a piece width of 50 the target is (154, 553): 4 px right of and 3 px below where
        // the right piece meets the left one. The drag moves the centre by target minus the
        // piece's corner, so the corner lands there.
        const QPoint target(100 + puzzle().PieceWidth() + 4, 550 + 3);
        Drag(CentreOf(right), CentreOf(right) + (target - QPoint(right.FX, right.FY)));
    }

    void SortTheTable() { board.SortTable(); }

    void PickUpAndPutDown() {
        TPiece& piece = PieceAt(4, 1);
        Click(CentreOf(piece));
        Click({500, 800}, Qt::RightButton);
    }

    void DropIntoTheBox() {
        TPiece& piece = PieceAt(2, 2);
        piece.FGroup->BringToFront();
        // (800, 300) lies inside the box window set in SetUp.
        Drag(CentreOf(piece), {800, 300});
    }

    void EmptyTheBox() {
        for (int i = 0; i < 4; ++i)
            box().Add(puzzle().Table().Groups(0), false);
        // Retaken after the box is filled, so the only change that gets undone is the emptying.
        before = board.TakeSnapshot();
        beforePlaces = Places();
        box().EmptyToTable();
    }

    TBoardSnapshot before;
    TPlaces beforePlaces;
};

struct MoveCase {
    const char* name;
    void (Snapshot::*move)();
};

} // namespace

TEST_F(Snapshot, PuttingItBackUndoesEachKindOfMoveExactly) {
    const MoveCase cases[] = {
        {"a drop that joins", &Snapshot::DropNextToItsNeighbour},
        {"a drop into a box", &Snapshot::DropIntoTheBox},
        {"an emptied box", &Snapshot::EmptyTheBox},
        {"a sort of the table", &Snapshot::SortTheTable},
        {"a pick-up and put-down", &Snapshot::PickUpAndPutDown},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh deal for each case undoes the previous case, so every move starts from 30 single
        // pieces.
        board.NewPuzzle(dfEasy, &picture);
        ClearArea(20);
        // A stacking order that list order alone would not give back.
        puzzle().Table().Groups(5)->BringToFront();
        puzzle().Table().Groups(2)->BringToFront();
        before = board.TakeSnapshot();
        beforePlaces = Places();

        (this->*c.move)();
        const TBoardSnapshot moved = board.TakeSnapshot();
        // Without this guard, a move that did nothing would let every restore check pass
        // trivially.
        ASSERT_FALSE(SamePieces(moved, before)) << "the move changed nothing";

        board.RestoreSnapshot(before);
        const TBoardSnapshot back = board.TakeSnapshot();
        EXPECT_EQ(back.Game, before.Game);
        EXPECT_EQ(back.Stacking, before.Stacking);
        EXPECT_EQ(Places(), beforePlaces);
        EXPECT_EQ(puzzle().GroupCount(), 30) << "every move starts from single pieces";
        EXPECT_EQ(puzzle().Carried().Count(), 0);

        // And forward again, for redo.
        board.RestoreSnapshot(moved);
        EXPECT_TRUE(SamePieces(board.TakeSnapshot(), moved));
    }
}

// A restore takes the piece out of the box but keeps the caption, colour, visibility and window
// set after the snapshot.
TEST_F(Snapshot, BoxNamesColoursAndWindowsStayAsTheyAreNow) {
    before = board.TakeSnapshot();
    DropIntoTheBox();
    box().SetCaption("Sky");
    box().SetColor(0x00112233);
    box().FLayer->SetLocation({600, 120, 1100, 520});

    board.RestoreSnapshot(before);

    EXPECT_EQ(box().FCaption, "Sky");
    EXPECT_EQ(box().FColor, 0x00112233u);
    EXPECT_TRUE(box().IsVisible());
    EXPECT_EQ(box().FLayer->Location().Left, 600);
    EXPECT_EQ(box().Count(), 0);
}

// Only piece positions and stacking count as a move, so box caption, visibility and location
// changes still compare equal.
TEST_F(Snapshot, SamePiecesIgnoresWhatIsNotAMove) {
    const TBoardSnapshot a = board.TakeSnapshot();
    TBoardSnapshot b = a;
    b.Game.Containers[3].Caption = "renamed";
    b.Game.Containers[3].Visible = false;
    b.Game.Containers[3].Location = {1, 2, 3, 4};
    EXPECT_TRUE(SamePieces(a, b));

    TBoardSnapshot moved = a;
    moved.Game.Containers[0].Groups[0].Pieces[0].X += 1;
    EXPECT_FALSE(SamePieces(a, moved));
    TBoardSnapshot restacked = a;
    std::swap(restacked.Stacking.front(), restacked.Stacking.back());
    EXPECT_FALSE(SamePieces(a, restacked));
}

TEST_F(Snapshot, PuttingBackAJoinKeepsTheGroupsItDidNotTouch) {
    before = board.TakeSnapshot();
    // Every group and its layer by the cell of its piece.
    using TShown = std::map<std::pair<int, int>, std::pair<const void*, const void*>>;
    const auto shown = [this] {
        TShown groups;
        for (const auto& g : puzzle().Table().FGroups)
            if (g->Count() == 1)
                groups[{g->Pieces(0)->FCol, g->Pieces(0)->FRow}] = {g.get(), g->FLayer};
        return groups;
    };
    // The two joined cells are dropped, since the join and its undo may rebuild their groups.
    TShown untouched = shown();
    untouched.erase({0, 0});
    untouched.erase({1, 0});
    DropNextToItsNeighbour();
    ASSERT_EQ(PieceAt(0, 0).FGroup->Count(), 2);

    board.RestoreSnapshot(before);

    TShown after = shown();
    EXPECT_EQ(after.size(), 30u);
    after.erase({0, 0});
    after.erase({1, 0});
    EXPECT_EQ(after, untouched) << "a group the join left alone keeps its layer and images";
    // The layers stand in the model's order, the magnifier above them all.
    int previous = -1;
    // Layer indices must strictly rise in the model's stacking order.
    for (const TPuzzleDataStructure* item : puzzle().Stacking().Items()) {
        EXPECT_GT(item->FLayer->Index(), previous);
        previous = item->FLayer->Index();
    }
    EXPECT_EQ(board.MagnifierLayer()->Index(), board.Layers().Count() - 1);
}

TEST_F(Snapshot, WindowsAndGroupsStandWhereTheModelPutsThem) {
    const TFloatRect window{600, 120, 1100, 520};
    box().SetLocation(window);
    EXPECT_EQ(box().FLayer->Location(), window);
    // The client area starts one pixel inside the window's left edge at 600.
    EXPECT_EQ(board.BoxArea(box()).Left, 601) << "the client area follows the window";
    // Moving a layer moves what it shows in the model, and the layer follows.
    box().FLayer->SetLocation({500, 100, 1000, 500});
    EXPECT_EQ(box().Location().Left, 500);

    // The same two-way binding is checked for a group: model to layer, then layer to model.
    TPieceCollection& group = *PieceAt(2, 2).FGroup;
    group.SetLocation({40, 50, 40 + static_cast<float>(group.FWidth), 50 + static_cast<float>(group.FHeight)});
    EXPECT_EQ(group.FLayer->Location(), group.Location());
    group.FLayer->SetLocation({70, 80, 70 + static_cast<float>(group.FWidth), 80 + static_cast<float>(group.FHeight)});
    EXPECT_EQ(group.Location().Left, 70);
}

#include "BoardFixture.h"
#include "BitmapMatch.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include "board/CollectionLayer.h"
#include "model/GroupNavigation.h"

using namespace jigsaws;
using jigsaws::testing::BoardTest;
using jigsaws::testing::SameBitmap;

namespace {

// Four pieces on the table where a test puts them; the other 26 lie in box
// F8, closed, out of reach:
//   A (0,0)   B (1,0)
//   C (0,1)        D (3,3)
class KeyboardPlay : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        TCollectionContainer& store = *puzzle().Container(7);
        const std::vector<TPoint> kept{{0, 0}, {1, 0}, {0, 1}, {3, 3}};
        for (int row = 0; row < puzzle().Rows(); ++row)
            for (int col = 0; col < puzzle().Cols(); ++col)
                if (std::find(kept.begin(), kept.end(), TPoint{col, row}) == kept.end())
                    store.Add(&GroupAt(col, row), false);
        PlaceCell(PieceAt(0, 0), 100, 100);
        PlaceCell(PieceAt(1, 0), 400, 120);
        PlaceCell(PieceAt(0, 1), 120, 350);
        PlaceCell(PieceAt(3, 3), 420, 380);
        events.clear();
    }

    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return board.Keyboard().KeyPress(key, modifiers);
    }
    void Send(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&board, static_cast<Qt::Key>(key), modifiers);
    }
    // The cell of the focused group's focus piece; (-1, -1) without a ring.
    TPoint Focused() {
        const TPieceCollection* group = board.Keyboard().FocusedGroup();
        if (group == nullptr)
            return {-1, -1};
        const TPiece* piece = FocusPiece(puzzle(), *group);
        return {piece->FCol, piece->FRow};
    }
    // Moves the carried groups by (dx, dy) with Shift+arrows and, for what
    // is left, Ctrl+Shift+arrows.
    void CarryBy(int dx, int dy) {
        const TPoint step = board.Keyboard().Step();
        auto along = [&](int d, int stepSize, Qt::Key less, Qt::Key more) {
            const Qt::Key key = d < 0 ? less : more;
            for (int i = 0; i < std::abs(d) / stepSize; ++i)
                Send(key, Qt::ShiftModifier);
            for (int i = 0; i < std::abs(d) % stepSize; ++i)
                Send(key, Qt::ShiftModifier | Qt::ControlModifier);
        };
        along(dx, step.X, Qt::Key_Left, Qt::Key_Right);
        along(dy, step.Y, Qt::Key_Up, Qt::Key_Down);
    }
    std::string Said() const { return board.Keyboard().Announcement(); }
};

const TPoint A{0, 0}, B{1, 0}, C{0, 1}, D{3, 3}, None{-1, -1};

} // namespace

TEST_F(KeyboardPlay, TabGoesThroughTheGroupsInReadingOrderBothWays) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        TPoint expected;
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, A},   {Qt::Key_Tab, Qt::NoModifier, B},
        {Qt::Key_Tab, Qt::NoModifier, C},   {Qt::Key_Tab, Qt::NoModifier, D},
        {Qt::Key_Tab, Qt::NoModifier, A},   {Qt::Key_Backtab, Qt::ShiftModifier, D},
        {Qt::Key_Tab, Qt::ShiftModifier, C}, {Qt::Key_Escape, Qt::NoModifier, None},
        // Starting again backwards begins at the last.
        {Qt::Key_Backtab, Qt::ShiftModifier, D},
    };
    int step = 0;
    for (const Case& c : cases) {
        Send(c.key, c.modifiers);
        const TPoint f = Focused();
        EXPECT_EQ(f, c.expected) << "step " << step << ": " << f.X << "," << f.Y;
        ++step;
    }
}

TEST_F(KeyboardPlay, ArrowsMoveTheRingToTheNearestGroupThatWay) {
    struct Case {
        TPoint from;
        int key;
        TPoint expected;
    };
    const Case cases[] = {
        {A, Qt::Key_Right, B}, {A, Qt::Key_Down, C}, {B, Qt::Key_Down, D},
        {D, Qt::Key_Left, C},  {C, Qt::Key_Up, A},   {D, Qt::Key_Up, B},
        // Nothing that way: the ring stays and says so.
        {A, Qt::Key_Left, A},  {D, Qt::Key_Down, D},
    };
    for (const Case& c : cases) {
        Send(Qt::Key_Tab);
        while (Focused() != c.from)
            Send(Qt::Key_Tab);
        Send(c.key);
        EXPECT_EQ(Focused(), c.expected) << c.from.X << "," << c.from.Y << " key " << c.key;
        if (c.expected == c.from) {
            EXPECT_EQ(Said().rfind("no piece ", 0), 0u) << Said();
        }
    }
}

TEST_F(KeyboardPlay, ArrowsAndEscapeAreLeftToTheViewWithoutARing) {
    EXPECT_FALSE(Key(Qt::Key_Left));
    EXPECT_FALSE(Key(Qt::Key_Space));
    EXPECT_FALSE(Key(Qt::Key_Escape));
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_TRUE(Key(Qt::Key_Left));
    EXPECT_TRUE(Key(Qt::Key_Escape));
    EXPECT_FALSE(board.Keyboard().RingShown());
    EXPECT_FALSE(Key(Qt::Key_Down));

    // A press of the mouse ends keyboard play too.
    EXPECT_TRUE(Key(Qt::Key_Tab));
    Click({1100, 800});
    EXPECT_FALSE(board.Keyboard().RingShown());
    // Keys of the window stay the window's.
    EXPECT_TRUE(Key(Qt::Key_Tab));
    EXPECT_FALSE(Key(Qt::Key_F1));
    EXPECT_FALSE(Key(Qt::Key_N)); // the hint is not offered
    EXPECT_FALSE(Key(Qt::Key_S, Qt::ControlModifier));
}

TEST_F(KeyboardPlay, ACarriedPieceMovedBesideItsNeighbourJoinsOnEnterAsADrop) {
    QSignalSpy moves(&board, &TG32_CustomPuzzle::MoveFinished);
    Send(Qt::Key_Tab);
    Send(Qt::Key_Right);
    ASSERT_EQ(Focused(), B);
    Send(Qt::Key_Space);
    EXPECT_EQ(GroupAt(1, 0).FContainer, &puzzle().Carried());
    EXPECT_EQ(Said().rfind("picked up: edge piece, top row", 0), 0u) << Said();
    EXPECT_EQ(events, (std::vector<std::string>{"cursor -101"}));

    const TPiece& a = PieceAt(0, 0);
    const TPiece& b = PieceAt(1, 0);
    // Five pixels off its place to the right and three below: in reach.
    CarryBy(a.FX + puzzle().PieceWidth() + 5 - b.FX, a.FY + 3 - b.FY);
    EXPECT_EQ(b.FX, a.FX + puzzle().PieceWidth() + 5);
    EXPECT_EQ(b.FY, a.FY + 3);
    EXPECT_EQ(Said(), "in place: Enter joins it");
    EXPECT_EQ(moves.count(), 0);

    Send(Qt::Key_Return);
    EXPECT_EQ(a.FGroup, b.FGroup);
    EXPECT_EQ(a.FGroup->FContainer, &puzzle().Table());
    EXPECT_EQ(events, (std::vector<std::string>{"cursor -101", "join", "cursor -100"}));
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(Said(), "put down; joined: 2 pieces in this group; on the table; 2 of 30 pieces joined");
    // The ring goes with the group put down.
    EXPECT_EQ(board.Keyboard().FocusedGroup(), a.FGroup);
}

TEST_F(KeyboardPlay, EscapePutsCarriedGroupsBackWhereTheyWere) {
    Send(Qt::Key_Tab);
    TPieceCollection& group = GroupAt(0, 0);
    const TFloatRect before = group.Location();
    Send(Qt::Key_Space);
    CarryBy(37, -12);
    EXPECT_NE(group.Location(), before);
    Send(Qt::Key_Escape);
    EXPECT_EQ(group.FContainer, &puzzle().Table());
    EXPECT_EQ(group.Location(), before);
    EXPECT_EQ(Said(), "put back");
    EXPECT_TRUE(board.Keyboard().RingShown());
    EXPECT_EQ(events.back(), "cursor -100");
}

TEST_F(KeyboardPlay, SpacePutsTheCarriedGroupDownAtTheFocusedGroup) {
    Send(Qt::Key_Tab); // A
    Send(Qt::Key_Space);
    Send(Qt::Key_Down); // the ring to C, A still carried
    ASSERT_EQ(Focused(), C);
    const TPoint at = FocusPoint(puzzle(), GroupAt(0, 1));
    Send(Qt::Key_Space);
    const TPieceCollection& a = GroupAt(0, 0);
    EXPECT_EQ(a.FContainer, &puzzle().Table());
    // A is put down by its own focus point, onto C's.
    EXPECT_EQ(FocusPoint(puzzle(), a), at);
    EXPECT_EQ(Focused(), A);
}

TEST_F(KeyboardPlay, DigitsSendTheGroupToABoxAndTBringsItBack) {
    TCollectionContainer& box = *puzzle().Container(2);
    box.FLayer->SetLocation({600, 500, 1000, 850});
    Send(Qt::Key_Tab); // A
    Send(Qt::Key_3);
    EXPECT_EQ(GroupAt(0, 0).FContainer, &box);
    EXPECT_EQ(Said(), "sent to box F3, None");
    // The box is closed: the ring went on to the next group.
    EXPECT_EQ(Focused(), B);

    // Opened, its group is in reach of the arrows.
    box.ToggleVisible();
    Send(Qt::Key_Down); // D
    Send(Qt::Key_Down);
    ASSERT_EQ(Focused(), A) << Said();
    EXPECT_NE(Said().find("in box F3, None"), std::string::npos) << Said();
    Send(Qt::Key_T);
    const TPieceCollection& a = GroupAt(0, 0);
    EXPECT_EQ(a.FContainer, &puzzle().Table());
    EXPECT_TRUE(IsReachable(puzzle(), a));
    EXPECT_EQ(Focused(), A);

    // The hidden box is locked outside its challenge.
    Send(Qt::Key_0);
    EXPECT_EQ(Said(), "box F10, None is locked");
    EXPECT_EQ(GroupAt(0, 0).FContainer, &puzzle().Table());
}

TEST_F(KeyboardPlay, TheNeighbourHintGoesToAGroupThatJoinsAndIsCounted) {
    board.Keyboard().SetHintOffered(true);
    Send(Qt::Key_Tab); // A
    Send(Qt::Key_N);
    // B (right) and C (below) both fit A; C's focus point is nearer.
    EXPECT_EQ(Focused(), C);
    EXPECT_EQ(Said().rfind("neighbour: ", 0), 0u) << Said();
    Send(Qt::Key_Down); // D, which fits none of the others
    Send(Qt::Key_N);
    EXPECT_EQ(Focused(), D);
    EXPECT_EQ(Said(), "no neighbour in sight");
    EXPECT_EQ(board.Keyboard().HintsUsed(), 2);
}

TEST_F(KeyboardPlay, TheBoardLooksAsEverOnceTheRingIsGone) {
    board.PaintBuffer(board.GetClientRect());
    const TBitmap32 before = board.Screen();
    Send(Qt::Key_Tab);
    board.PaintBuffer(board.GetClientRect());
    EXPECT_FALSE(SameBitmap(board.Screen(), before));
    // The ring's dark outside at the corner of A's image, a ring's gap out.
    const TRect a = RoundRect(GroupAt(0, 0).Location());
    EXPECT_EQ(board.Screen().Pixel(a.Left - 4, a.Top - 4), 0xFF000000u);
    Send(Qt::Key_Escape);
    board.PaintBuffer(board.GetClientRect());
    EXPECT_TRUE(SameBitmap(board.Screen(), before));
}

TEST_F(KeyboardPlay, AScreenReaderIsToldWhatTheRingIsOn) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&board);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::List);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Puzzle board"));
    EXPECT_EQ(face->focusChild(), nullptr);

    Send(Qt::Key_Tab);
    QAccessibleInterface* item = face->focusChild();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    const QString name = item->text(QAccessible::Name);
    EXPECT_TRUE(name.startsWith(QStringLiteral("corner piece, top left; 0 of its 2 neighbours joined; ")))
        << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral("; on the table"))) << name.toStdString();
    EXPECT_EQ(face->indexOfChild(item), 0);
    EXPECT_EQ(face->child(0), item);

    // An open box window is an item of its own.
    puzzle().Container(4)->SetCaption("Sky");
    puzzle().Container(4)->ToggleVisible();
    // The ringed group, the open box window, then the board's own widgets.
    ASSERT_GE(face->childCount(), 2);
    EXPECT_EQ(face->child(1)->role(), QAccessible::Grouping);
    EXPECT_EQ(face->child(1)->text(QAccessible::Name), QStringLiteral("Sorting box F5, Sky"));
}

TEST_F(KeyboardPlay, TheViewFollowsTheRing) {
    // Close in on the top left corner: D, down to the right, is out of sight.
    board.ZoomAt(3.0, QPointF(0, 0));
    const TRect d = RoundRect(GroupAt(3, 3).Location());
    ASSERT_LT(board.VisibleTable().Right, d.Right);
    Send(Qt::Key_Tab);
    Send(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), D);
    const TRect seen = board.VisibleTable();
    EXPECT_LE(seen.Left, d.Left);
    EXPECT_LE(seen.Top, d.Top);
    EXPECT_GE(seen.Right, d.Right);
    EXPECT_GE(seen.Bottom, d.Bottom);
}

TEST_F(KeyboardPlay, EscapePutsGroupsTheMouseCarriedBackOnTheTable) {
    TPiece& piece = PieceAt(3, 3);
    const QPoint grab = OnScreen(CentreOf(piece)).toPoint();
    Click(grab);
    ASSERT_EQ(piece.FGroup->FContainer, &puzzle().Carried());
    const TFloatRect before = piece.FGroup->Location();
    Send(Qt::Key_Tab);
    Send(Qt::Key_Escape);
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Table());
    EXPECT_EQ(piece.FGroup->Location(), before);
    EXPECT_EQ(Said(), "put back");
}

/*
 * Tests the box windows that the board draws for containers. The first two tests call the zone and
 * edge functions directly, with plain numbers and no board. The BoxWindow fixture then opens
 * container 2 on a real board at (200, 200, 600, 500) and drives it with mouse events. Those tests
 * check the close button, resizing, and moving with a cached picture. They also cover drops onto
 * the window, stacking order, tool tips and where buttons are hit and drawn, and finally hover,
 * the rename signal and how the title is drawn.
 */
#include "BoardFixture.h"

#include <QFontMetrics>
#include <QSignalSpy>

#include "board/BoardImages.h"
#include "board/BoxZone.h"
#include "board/ContainerLayer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace jigsaws;
using jigsaws::testing::BoardTest;
using jigsaws::testing::ButtonsShown;
using jigsaws::testing::Shown;
using jigsaws::testing::TBoxButtonShown;

// The cases show that the edge zones reach a few pixels outside the frame, so 97 and 402 still
// count as edges while 94 does not. The corners win over the edges, and the grip near the
// bottom-right corner counts as that corner. A point with no other part returns bzClient.
TEST(BoxZones, EachPartOfTheFrameHasItsZone) {
    // A window of 300 x 200 at (100, 100); buttons of 23 x 22.
    const TBoxFrame frame{{100, 100, 400, 300}, 23, 22};
    struct Case {
        int x, y;
        TBoxZone zone;
    };
    const Case cases[] = {
        {250, 200, bzClient},       {150, 110, bzBar},          {150, 290, bzBar},
        {110, 285, bzEmpty},        {370, 285, bzClose},        {250, 110 - 5, bzSort},
        {100, 200, bzLeft},         {97, 200, bzLeft},          {399, 200, bzRight},
        {402, 200, bzRight},        {250, 100, bzTop},          {250, 299, bzBottom},
        {100, 100, bzTopLeft},      {399, 100, bzTopRight},     {100, 299, bzBottomLeft},
        {399, 299, bzBottomRight},  {390, 290, bzBottomRight}, // the grip
        {94, 200, bzClient},        {500, 500, bzClient},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxZoneAt(frame, c.x, c.y), c.zone) << c.x << "," << c.y;
}

// Dragging the low edge to 500 with a minimum of 150 leaves low at 400 - 150 = 250. The high edge
// cannot then drop below 250 + 150 = 400. With low at 100 and a maximum of 200, the high edge ends
// at 300, whatever point it is dragged to.
TEST(BoxZones, EdgesKeepTheWindowAtItsMinimum) {
    float low = 100, high = 400;
    AdjustLowEdge(low, high, 500, 150, 2147483648.0f); // dragged past the right edge
    EXPECT_EQ(low, 250);
    EXPECT_EQ(high, 400);
    AdjustHighEdge(low, high, -1000, 150, 2147483648.0f);
    EXPECT_EQ(high, 400);
    low = 100, high = 400;
    AdjustHighEdge(low, high, 50, 150, 200); // a maximum below the size
    EXPECT_EQ(high, 300);
}

namespace {

// The box is container 2, set at 400 x 300 and shown. Events are cleared so that each test sees
// only the events its own mouse actions fire.
class BoxWindow : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        box().FLayer->SetLocation({200, 200, 600, 500});
        box().SetVisible(true);
        events.clear();
    }
    TCollectionContainer& box() { return *puzzle().Container(2); }
    TContainerLayer& window() { return Shown(board.WindowOf(box())); }
    // The middle of the Close rectangle in the window's current layout. It is read again on each
    // call, so it follows moves and resizes.
    QPoint closeButton() {
        const TRect close = window().Layout().Close;
        return {close.Left + close.Width() / 2, close.Top + close.Height() / 2};
    }
};

} // namespace

// FCloseState goes to 2 when pressed over the button, 1 while the pointer is held away, and 0
// after release. Releasing away keeps the box open. Coming back over the button before release
// closes it and fires exactly one "box hidden".
TEST_F(BoxWindow, TheCloseButtonActsOnlyWhenReleasedOverIt) {
    Press(closeButton());
    EXPECT_EQ(window().FCloseState, 2);
    Move(closeButton() + QPoint(-100, -100));
    EXPECT_EQ(window().FCloseState, 1);
    Release(closeButton() + QPoint(-100, -100));
    EXPECT_TRUE(box().IsVisible());
    EXPECT_EQ(window().FCloseState, 0);

    Press(closeButton());
    Move(closeButton() + QPoint(-100, -100));
    Move(closeButton());
    Release(closeButton());
    EXPECT_FALSE(box().IsVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"box hidden"}));
}

// The left edge is dragged 300 pixels past the right edge. The window stops at the 150-pixel
// minimum, and its right edge stays where it was.
TEST_F(BoxWindow, ResizingStopsAtTheMinimumWithTheOppositeEdgeFixed) {
    const TRect r = RoundRect(window().Location());
    const QPoint leftEdge{r.Left, r.Top + 100};
    Press(leftEdge);
    Move({r.Right + 300, r.Top + 100});
    Release({r.Right + 300, r.Top + 100});
    EXPECT_EQ(RoundRect(window().Location()), (TRect{r.Right - 150, r.Top, r.Right, r.Bottom}));
}

// The group sits 10 pixels inside the client area, and the bar is grabbed 10 pixels above it.
// While the bar is dragged, only the window's cached bitmap moves and the group's location stays
// put. On release the group shifts by exactly (30, 40), and the cache is emptied.
TEST_F(BoxWindow, MovingMovesItsGroupsOnceAtTheRelease) {
    TPieceCollection* group = puzzle().Table().Groups(0);
    box().Add(group, false);
    const TRect client = window().FClientRect;
    group->FLayer->SetLocation(ToFloatRect({client.Left + 10, client.Top + 10,
                                            client.Left + 10 + group->FWidth,
                                            client.Top + 10 + group->FHeight}));
    const TFloatRect before = group->FLayer->Location();
    const QPoint bar{client.Left + 100, client.Top - 10};
    Press(bar);
    Move(bar + QPoint(30, 40));
    EXPECT_EQ(group->FLayer->Location(), before);
    EXPECT_FALSE(window().FBitmap.Empty()); // the client area shows a picture meanwhile
    Release(bar + QPoint(30, 40));
    EXPECT_EQ(group->FLayer->Location().Left, before.Left + 30);
    EXPECT_EQ(group->FLayer->Location().Top, before.Top + 40);
    EXPECT_TRUE(window().FBitmap.Empty());
}

// The window is 12000 pixels wide, yet the cached picture is capped near twice the board's size.
// The screen painted mid-drag must equal the screen after release, so the cache shows exactly what
// the release leaves behind.
TEST_F(BoxWindow, MovingAWindowLargerThanTheBoardShowsWhatTheReleaseWillShow) {
    // Far wider and taller than the 1200 x 900 board, reaching past its left.
    window().SetLocation({-3000, 100, 9000, 8000});
    const TRect client = window().FClientRect;
    for (int i = 0; i < 3; ++i) {
        TPieceCollection* group = puzzle().Table().Groups(0);
        box().Add(group, false);
        const int left = 100 + 300 * i;
        group->FLayer->SetLocation(ToFloatRect({left, client.Top + 20 + 100 * i,
                                                left + group->FWidth,
                                                client.Top + 20 + 100 * i + group->FHeight}));
    }
    const QPoint bar{600, client.Top - 10};
    const QPoint to = bar + QPoint(-250, 180);
    Press(bar);
    Move(to);
    // Only the part of the client area the board can ever show is pictured.
    EXPECT_LE(window().FBitmap.Width(), 2 * (1200 + 1));
    EXPECT_LE(window().FBitmap.Height(), 2 * (900 + 1));
    const auto screen = [this] {
        board.PaintBuffer(board.GetClientRect());
        const TBitmap32& b = board.Screen();
        return std::vector<TColor32>(b.Bits(), b.Bits() + b.Width() * b.Height());
    };
    const std::vector<TColor32> during = screen();
    Release(to);
    EXPECT_TRUE(during == screen());
}

// ClearArea moves the table's groups to x = 700 and beyond, and the piece starts below the window.
// When it is dropped 5 pixels under the window's top, it joins the box. The box then sets ofTop,
// since the group lies above the client area.
TEST_F(BoxWindow, AGroupDroppedOnTheTitleBarLandsInTheBoxWithAnArrow) {
    ClearArea(700);
    TPiece& piece = PieceAt(0, 0);
    PlaceCell(piece, 50, 600);
    const TRect r = RoundRect(window().Location());
    const QPoint grab = CentreOf(piece);
    Drag(grab, {r.Left + 50, r.Top + 5});
    EXPECT_EQ(piece.FGroup->FContainer, &box());
    EXPECT_NE(box().FOverflow & ofTop, 0);
}

// The drop point lies inside the hidden window's old rectangle, so a hidden box must take no part
// in finding where the piece lands.
TEST_F(BoxWindow, APieceDroppedWhereAHiddenBoxLiesGoesToTheTable) {
    ClearArea(700);
    box().SetVisible(false);
    TPiece& piece = PieceAt(0, 0);
    PlaceCell(piece, 50, 600);
    Drag(CentreOf(piece), {400, 350});
    EXPECT_EQ(piece.FGroup->FContainer, &puzzle().Table());
}

// Container 5 is shown above the box. A press in the box's empty client area must keep the box's
// stacking index and start a selection instead.
TEST_F(BoxWindow, APressInTheEmptyClientAreaDoesNotRaiseTheWindow) {
    TCollectionContainer& other = *puzzle().Container(5);
    other.FLayer->SetLocation({700, 100, 1000, 400});
    other.SetVisible(true);
    const int index = window().Index();
    ASSERT_LT(index, other.FLayer->Index());
    const TRect client = window().FClientRect;
    Press({client.Left + 5, client.Top + 5});
    EXPECT_EQ(window().Index(), index);
    EXPECT_NE(board.SelectionLayer(), nullptr);
    Release({client.Left + 5, client.Top + 5});
}

// The test samples every second pixel of the window and collects the tool tips seen in each zone.
// Each button and the bar must show one fixed, non-empty tip, and the three buttons' tips must
// differ from one another. The client area shows only an empty tip.
TEST_F(BoxWindow, ItsButtonsAndBarSayWhatTheyDoInToolTips) {
    // Every point of the window, found by the part it lies in.
    std::map<TBoxZone, std::set<std::string>> tips;
    const TRect r = RoundRect(window().Location());
    for (int y = r.Top; y < r.Bottom; y += 2)
        for (int x = r.Left; x < r.Right; x += 2)
            tips[window().GetZone(x, y)].insert(board.ToolTipAt(x, y).toStdString());
    for (const TBoxZone zone : {bzSort, bzEmpty, bzClose, bzBar}) {
        ASSERT_EQ(tips[zone].size(), 1u) << "zone " << static_cast<int>(zone);
        EXPECT_FALSE(tips[zone].begin()->empty()) << "zone " << static_cast<int>(zone);
    }
    EXPECT_NE(*tips[bzSort].begin(), *tips[bzEmpty].begin());
    EXPECT_NE(*tips[bzEmpty].begin(), *tips[bzClose].begin());
    EXPECT_EQ(tips[bzClient], std::set<std::string>{""});
    // Off the window, the table has nothing to say.
    EXPECT_TRUE(board.ToolTipAt(r.Right + 40, r.Bottom + 40).isEmpty());
}

// On windows of even and odd sizes alike, each button takes the pointer on
// exactly the pixels that show its glyph.
TEST_F(BoxWindow, EachButtonIsHitExactlyWhereItShows) {
    const TBoxButtonImages& glyphs = BoxButtons();
    // Three windows are tried: 400 x 300, then 401 x 301, then 301 x 243 at odd coordinates.
    const TFloatRect locations[] = {{200, 200, 600, 500}, {200, 200, 601, 501}, {151, 87, 452, 330}};
    for (const TFloatRect& location : locations) {
        SCOPED_TRACE(::testing::Message() << "window " << location.Right - location.Left << " x "
                                          << location.Bottom - location.Top);
        window().SetLocation(location);
        board.PaintBuffer(board.GetClientRect());
        const TBitmap32& shown = board.Screen();
        const TBoxLayout layout = window().Layout();
        for (const TBoxButtonShown& button : ButtonsShown(layout, glyphs)) {
            const TRect& r = button.Rect;
            // Each glyph strip holds three images side by side, so each one is a third of the
            // strip's width.
            ASSERT_EQ(r.Width(), button.Glyph.Width() / 3);
            ASSERT_EQ(r.Height(), button.Glyph.Height());
            int misplaced = 0;
            int differing = 0;
            // The button and a pixel all round it.
            for (int y = r.Top - 1; y <= r.Bottom; ++y)
                for (int x = r.Left - 1; x <= r.Right; ++x) {
                    // The test counts each pixel where "in this zone" and "in the button
                    // rectangle" disagree. It checks the ring one pixel outside the button too.
                    misplaced += (window().GetZone(x, y) == button.Zone) != r.Contains(x, y);
                    if (r.Contains(x, y))
                        differing += shown.Pixel(x, y) !=
                                     (button.Glyph.Pixel(x - r.Left, y - r.Top) | 0xFF000000);
                }
            EXPECT_EQ(misplaced, 0) << "zone " << static_cast<int>(button.Zone);
            EXPECT_EQ(differing, 0) << "zone " << static_cast<int>(button.Zone);
        }
    }
}

// The pointer rests over the close button without a press, so the button is hot. Container 3 is
// then raised over that corner, and a one-pixel move now reaches the upper window, so the lower
// button goes back to normal.
TEST_F(BoxWindow, AButtonLosesItsHoverWhenAWindowAboveCoversIt) {
    Move(closeButton(), Qt::NoButton);
    ASSERT_EQ(window().FCloseState, bbsHot);
    TCollectionContainer& upper = *puzzle().Container(3);
    upper.FLayer->SetLocation({500, 400, 800, 700});
    upper.SetVisible(true);
    upper.BringToFront();
    Move(closeButton() + QPoint(1, 0), Qt::NoButton);
    EXPECT_EQ(window().FCloseState, bbsNormal);
}

// A double-click on the title bar asks the main window to rename the box;
// anywhere else on the window it is two clicks, as before.
TEST_F(BoxWindow, ADoubleClickOnTheTitleAsksToRenameTheBox) {
    QSignalSpy renames(&board, &TG32_CustomPuzzle::BoxTitleDoubleClicked);
    const TBoxLayout layout = window().Layout();
    const struct {
        const char* name;
        QPoint at;
        bool renames;
    } cases[] = {
        {"the title", {layout.Caption.Left + 20, layout.Caption.Top + 5}, true},
        {"the title bar right of the sort button", {layout.Sort.Right + 30, layout.Sort.Top + 5}, true},
        {"the sort button", {layout.Sort.Left + 5, layout.Sort.Top + 5}, false},
        {"the bottom bar", {layout.Empty.Right + 30, layout.Empty.Top + 5}, false},
        {"the client area", {layout.Client.Left + 30, layout.Client.Top + 30}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renames.clear();
        // A press and release, a double-click event and a release: the order of events the window
        // system sends for a double-click.
        Click(c.at);
        Send(QEvent::MouseButtonDblClick, c.at, Qt::LeftButton, Qt::LeftButton);
        Release(c.at);
        ASSERT_EQ(renames.count(), c.renames ? 1 : 0);
        if (c.renames) {
            // The signal's argument is 2, the same index the fixture uses with Container(2).
            EXPECT_EQ(renames.front().at(0).toInt(), 2);
        }
    }
    // The window stays where it was.
    EXPECT_EQ(window().Location(), (TFloatRect{200, 200, 600, 500}));
}

// The title shows the box's name as typed: an ampersand is a character of
// it, not the mark of a shortcut.
TEST_F(BoxWindow, TheTitleShowsAnAmpersandAsItIs) {
    // How far right the title's ink reaches.
    const auto inkEnd = [this](const std::string& caption) {
        // The function sets the caption and repaints. It then scans the title rectangle for pure
        // black pixels, ignoring alpha, and returns one past the rightmost one.
        box().SetCaption(caption);
        board.PaintBuffer(board.GetClientRect());
        const TRect title = window().Layout().Caption;
        int end = title.Left;
        for (int y = title.Top; y < title.Bottom; ++y)
            for (int x = title.Left; x < title.Right; ++x)
                if ((board.Screen().Pixel(x, y) & 0xFFFFFF) == 0)
                    end = std::max(end, x + 1);
        return end;
    };
    const QFontMetrics metrics(board.font());
    const int withAmpersand = inkEnd("Hills & sky");
    const int without = inkEnd("Hills sky");
    // If the ampersand were taken as a shortcut mark, it would not be drawn. The ink would then
    // grow by much less than the width of "& ", which here must match within 2 pixels.
    EXPECT_NEAR(withAmpersand - without, metrics.horizontalAdvance(QStringLiteral("& ")), 2);
}

/*
 * Presents the puzzle board to Qt's accessibility layer. A factory, installed once, wraps each
 * board widget in a list interface that owns eleven item interfaces: one for the group under the
 * keyboard's ring and one for each of ten sorting boxes. Each item is registered with Qt so that
 * it gets an id. Items keep no state of their own; every name, rectangle and visibility is read
 * from the board when asked. Only shown items count as children, and they come ahead of the
 * board's child widgets. Announcements are raised as events on the board that name a child index.
 */
#include "board/BoardAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <array>

#include "board/KeyboardPlay.h"
#include "board/PuzzleBoard.h"
#include "model/GameRules.h"
#include "model/GroupNavigation.h"
#include "model/Puzzle.h"

namespace jigsaws {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// One item of the board: the focused group (box -2) or a box window (0 to
// 9). It has no object of its own; it reads the board each time it is asked.
class TBoardItem : public QAccessibleInterface {
public:
    // Holds the board by reference and never owns it; the board's interface owns the item.
    TBoardItem(TG32_CustomPuzzle& board, int box) : FBoard(board), FBox(box) {}

    // Box numbers 0 to 9 index the puzzle's containers; this value lies outside them and marks the
    // ring's item.
    static constexpr int FocusItem = -2;

    // A hidden item reports itself invalid, so it drops out of the tree without being deleted.
    bool isValid() const override { return Shown(); }
    // With no object, events about an item are raised on the board with the item's child index, as
    // AnnounceOnBoard does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return FBoard.window()->windowHandle();
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&FBoard);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QAccessible::Role role() const override {
        return FBox == FocusItem ? QAccessible::ListItem : QAccessible::Grouping;
    }

    // Only the ring's item is focusable; its focus follows the board's own keyboard focus.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (FBox == FocusItem) {
            s.focusable = true;
            s.selectable = true;
            s.focused = FBoard.hasFocus();
            s.selected = true;
            s.active = true;
        }
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (!Shown())
            return {};
        const TPuzzle& puzzle = FBoard.Puzzle();
        if (FBox == FocusItem) {
            const TPieceCollection* group = FBoard.Keyboard().FocusedGroup();
            // The name is the keyboard's last announcement, so a NameChanged event makes a reader
            // speak it.
            if (t == QAccessible::Name)
                return Text(FBoard.Keyboard().Announcement());
            if (t == QAccessible::Description && group != nullptr)
                return Text(DescribeGroup(puzzle, *group));
            return {};
        }
        // Safe to dereference here, because Shown() has already checked that the container exists.
        const TCollectionContainer& box = *puzzle.Container(FBox);
        if (t == QAccessible::Name)
            return QStringLiteral("Sorting box F%1, %2").arg(FBox + 1).arg(Text(box.FCaption));
        if (t == QAccessible::Description)
            return box.Count() == 1 ? QStringLiteral("1 group")
                                    : QStringLiteral("%1 groups").arg(box.Count());
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!Shown())
            return {};
        const TPuzzle& puzzle = FBoard.Puzzle();
        TRect area;
        if (FBox == FocusItem) {
            if (const TPieceCollection* group = FBoard.Keyboard().FocusedGroup())
                area = RoundRect(group->Location());
        } else {
            area = RoundRect(puzzle.Container(FBox)->Location());
        }
        // Table units become control pixels, then the control's global origin is added, because
        // accessibility rectangles are in screen coordinates.
        const TRect control = FBoard.View().TableAreaToControl(area);
        const QPoint origin = FBoard.mapToGlobal(QPoint(0, 0));
        return QRect(origin.x() + control.Left, origin.y() + control.Top, control.Width(),
                     control.Height());
    }

    bool Shown() const {
        if (FBox == FocusItem)
            return FBoard.Keyboard().RingShown();
        const TCollectionContainer* box = FBoard.Puzzle().Container(FBox);
        return box != nullptr && box->IsVisible();
    }

private:
    // The board deletes its items with its own interface.
    TG32_CustomPuzzle& FBoard;
    int FBox;
};

// The board itself as a List, owning its eleven items for as long as it lives.
class TBoardAccessible : public QAccessibleWidget {
public:
    explicit TBoardAccessible(TG32_CustomPuzzle* board)
        : QAccessibleWidget(board, QAccessible::List), FBoard(board) {
        // Slot 0 is the ring's item, which focusChild returns; slots 1 to 10 hold boxes 0 to 9.
        FItems[0] = new TBoardItem(*board, TBoardItem::FocusItem);
        for (int box = 0; box < 10; ++box)
            FItems[static_cast<std::size_t>(box) + 1] = new TBoardItem(*board, box);
        for (TBoardItem* item : FItems)
            QAccessible::registerAccessibleInterface(item);
    }
    // Items are removed by their registered ids, which frees them.
    ~TBoardAccessible() override {
        for (TBoardItem* item : FItems)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QStringLiteral("Puzzle board");
        // The description joins the puzzle's current progress with a short keyboard hint.
        if (t == QAccessible::Description)
            return Text(ProgressText(ProgressOf(FBoard->Puzzle()))) +
                   QStringLiteral(". Tab moves among the pieces; Space picks one up.");
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }

    // The board's items first, then its child widgets (the ending's message).
    int ItemCount() const {
        int n = 0;
        for (const TBoardItem* item : FItems)
            n += item->Shown() ? 1 : 0;
        return n;
    }
    int childCount() const override { return ItemCount() + QAccessibleWidget::childCount(); }
    // Hidden items are skipped while counting down. If only boxes 0 and 3 are shown, index 1 gives
    // box 3, and index 2 reaches 0 and gives the first widget child.
    QAccessibleInterface* child(int index) const override {
        for (TBoardItem* item : FItems)
            if (item->Shown() && index-- == 0)
                return item;
        return QAccessibleWidget::child(index);
    }
    // A hidden item has no index; a widget's index is shifted past the shown items.
    int indexOfChild(const QAccessibleInterface* child) const override {
        int index = 0;
        for (const TBoardItem* item : FItems) {
            if (item == child)
                return item->Shown() ? index : -1;
            index += item->Shown() ? 1 : 0;
        }
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : index + widget;
    }
    QAccessibleInterface* focusChild() const override {
        return FItems[0]->Shown() ? FItems[0] : nullptr;
    }
    // Child widgets are tested first, then items in slot order, so the ring's group wins over a
    // box under the same point.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y))
            return widget;
        for (TBoardItem* item : FItems)
            if (item->Shown() && item->rect().contains(x, y))
                return item;
        return nullptr;
    }

private:
    TG32_CustomPuzzle* FBoard;
    std::array<TBoardItem*, 11> FItems{};
};

// The match is on the class name Qt reports; any other object gets nullptr, so another factory or
// the default handles it.
QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("jigsaws::TG32_CustomPuzzle") && object != nullptr &&
        object->isWidgetType())
        return new TBoardAccessible(static_cast<TG32_CustomPuzzle*>(object));
    return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
    // A function-local static is initialised once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceOnBoard(TG32_CustomPuzzle& board, bool focusMoved) {
    // Without an active assistive client, building interfaces and events would be wasted work.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&board);
    if (face == nullptr)
        return;
    QAccessibleInterface* item = face->focusChild();
    if (item == nullptr) {
        // The ring went: the board itself has the focus again.
        QAccessibleEvent event(&board, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        return;
    }
    // The index depends on which items are shown right now, so it is taken at each announcement.
    const int index = face->indexOfChild(item);
    if (focusMoved) {
        QAccessibleEvent event(&board, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
    // This is sent even when the focus did not move, so that a repeated announcement is still
    // spoken.
    QAccessibleEvent event(&board, QAccessible::NameChanged);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

} // namespace jigsaws

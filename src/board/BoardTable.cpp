// The table the board shows and the view over it: how large the table is,
// where it lies in the control, and the user's zoom and scroll.
#include "board/PuzzleBoard.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "board/ContainerLayer.h"
#include "board/CustomPuzzleLayer.h"
#include "board/EdgeScroll.h"
#include "board/ViewKeys.h"
#include "model/CollectionContainer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"

namespace jigsaws {

void TG32_CustomPuzzle::SizeTable() {
    FBaseTable = BaseTableSize(ControlSize(), PictureWidth(), PictureHeight());
    const TTableSize table = TableToHold(FBaseTable, ContentsReach(*FPuzzle, FBaseTable));
    if (table == FTable)
        return;
    FTable = table;
    FollowScrollBars();
    KeepBoxWindowsOnTable();
    TBoardView view = FView;
    if (FFitted)
        view.Fit(FTable.Width, FTable.Height, width(), height());
    else
        view.Clamp(FTable.Width, FTable.Height, width(), height());
    SetView(view);
    update();
}

void TG32_CustomPuzzle::KeepBoxWindowsOnTable() {
    const TRect table = GetClientRect();
    // Along one axis: the shift that brings [low, high) within the table, or
    // its start to the table's start when it is larger.
    const auto shift = [](int low, int high, int start, int end) {
        if (high - low > end - start || low < start)
            return start - low;
        return high > end ? end - high : 0;
    };
    for (int id = 0; id < BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        const TRect r = RoundRect(box.Location());
        const int dx = shift(r.Left, r.Right, table.Left, table.Right);
        const int dy = shift(r.Top, r.Bottom, table.Top, table.Bottom);
        if (dx == 0 && dy == 0)
            continue;
        // The box's groups lie in its window and go with it.
        box.SetLocation(ToFloatRect(r.Offset(dx, dy)));
        for (const auto& group : box.FGroups) {
            group->SetLocation(ToFloatRect(RoundRect(group->Location()).Offset(dx, dy)));
            group->UpdatePiecePositions();
        }
    }
}

void TG32_CustomPuzzle::FollowScrollBars() {
    FScrollBars.Follow(FView, FTable, width(), height(), static_cast<int>(ScrollStep()));
}

void TG32_CustomPuzzle::SetView(const TBoardView& view) {
    if (view == FView)
        return;
    const bool rescaled = view.Scale() != FView.Scale();
    FView = view;
    if (rescaled) {
        // What was painted at the old scale is of no more use; the strip of
        // images at table resolution serves only a view at scale one. In a
        // larger game each group's image at table resolution stands in for
        // its cut at the new scale until that is made.
        FCompositor.FreeScreen();
        if (FView.Scale() != 1.0 && KeepsImagesInStrip())
            DropColourImages();
        // The box windows' bars keep their size on the screen.
        for (int id = 0; id < BoxCount(); ++id)
            if (TContainerLayer* window = WindowOf(*FPuzzle->Container(id)))
                window->FollowView();
    }
    PlaceMagnifier();
    FollowScrollBars();
    update();
    if (OnViewChange)
        OnViewChange();
}

void TG32_CustomPuzzle::ZoomToFit() {
    TBoardView view = FView;
    view.Fit(FTable.Width, FTable.Height, width(), height());
    FFitted = true;
    SetView(view);
}

void TG32_CustomPuzzle::ZoomAt(double factor, QPointF controlPoint) {
    TBoardView view = FView;
    view.ZoomAbout(factor,
                   {static_cast<float>(controlPoint.x()), static_cast<float>(controlPoint.y())},
                   FTable.Width, FTable.Height, width(), height());
    FFitted = view.Zoom() <= TBoardView::FitZoom(FTable.Width, FTable.Height, width(), height());
    SetView(view);
}

void TG32_CustomPuzzle::ZoomStepsAt(double steps, QPointF controlPoint) {
    ZoomAt(TBoardView::SteppedZoom(FView.Zoom(), steps) / FView.Zoom(), controlPoint);
}

void TG32_CustomPuzzle::ZoomIn() { ZoomStepsAt(1, QRectF(rect()).center()); }

void TG32_CustomPuzzle::ZoomOut() { ZoomStepsAt(-1, QRectF(rect()).center()); }

void TG32_CustomPuzzle::ZoomToActualSize(QPointF controlPoint) {
    ZoomAt(1 / (FView.Zoom() * FView.DevicePixelRatio()), controlPoint);
}

void TG32_CustomPuzzle::ScrollView(QPointF delta) {
    TBoardView view = FView;
    view.ScrollBy(static_cast<float>(delta.x()), static_cast<float>(delta.y()), FTable.Width,
                  FTable.Height, width(), height());
    SetView(view);
}

TPoint TG32_CustomPuzzle::ControlToTable(QPointF controlPoint) const {
    const TFloatPoint p = FView.ControlToTable(
        {static_cast<float>(controlPoint.x()), static_cast<float>(controlPoint.y())});
    return {Round(p.X), Round(p.Y)};
}

TRect TG32_CustomPuzzle::VisibleTable() const {
    return Intersect(GetClientRect(), FView.ControlAreaToTable({0, 0, width(), height()}));
}

QRegion TG32_CustomPuzzle::ToControl(const QRegion& tableRegion) const {
    if (FView.IsOneToOne())
        return tableRegion;
    QRegion region;
    // A smoothly sampled table pixel colours the screen a little beyond its
    // own square.
    for (const QRect& r : tableRegion)
        region += ToQRect(FView.TableAreaToControl(FromQRect(r))).adjusted(-1, -1, 1, 1);
    return region;
}

void TG32_CustomPuzzle::wheelEvent(QWheelEvent* event) {
    const QPoint steps = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps.y() != 0)
            ZoomAt(std::pow(TBoardView::ZoomStep, steps.y() / 120.0), event->position());
    } else if (event->modifiers() & Qt::ShiftModifier) {
        // Shift turns the wheel's rolling sideways, as in image viewers;
        // some systems already send it as horizontal.
        const int along = steps.y() != 0 ? steps.y() : steps.x();
        ScrollView({along / 120.0 * ScrollStep(), 0});
    } else {
        ScrollView({steps.x() / 120.0 * ScrollStep(), steps.y() / 120.0 * ScrollStep()});
    }
    event->accept();
}

void TG32_CustomPuzzle::keyPressEvent(QKeyEvent* event) {
    // Keyboard play first: while its ring shows, the arrows are its own.
    if (FKeyboard.KeyPress(event->key(), event->modifiers()) || ApplyViewKey(*this, *event))
        return;
    QWidget::keyPressEvent(event);
}

bool TG32_CustomPuzzle::DragsSomething() const {
    if (FRubberBand.Active() || FPuzzle->Carried().Count() > 0)
        return true;
    const auto* layer = dynamic_cast<const TCustomPuzzleLayer*>(FLayers.MouseListener());
    return layer != nullptr && layer->FDragging;
}

TFloatPoint TG32_CustomPuzzle::EdgeScrollStepAt(QPointF controlPoint) const {
    return edge_scroll::Step(
        {static_cast<float>(controlPoint.x()), static_cast<float>(controlPoint.y())}, width(),
        height());
}

void TG32_CustomPuzzle::UpdateEdgeScroll() {
    // Where the whole table is in sight there is nothing to scroll to.
    const bool wanted = !FFitted && DragsSomething() && EdgeScrollStepAt(FPointer) != TFloatPoint{};
    if (!wanted)
        FEdgeScroll.stop();
    else if (!FEdgeScroll.isActive())
        FEdgeScroll.start();
}

void TG32_CustomPuzzle::EdgeScrollStep() {
    if (FFitted || !DragsSomething()) {
        FEdgeScroll.stop();
        return;
    }
    const TFloatPoint step = EdgeScrollStepAt(FPointer);
    const TBoardView before = FView;
    // The table moves the other way to bring the side the pointer is at
    // into sight.
    ScrollView({-step.X, -step.Y});
    if (FView == before) {
        // At the table's edge.
        FEdgeScroll.stop();
        return;
    }
    // The pointer now stands over another part of the table: what it drags
    // goes there as if the hand had moved.
    const TPoint p = ControlToTable(FPointer);
    BoardMouseMove(FPointerShift, p.X, p.Y);
}

double TG32_CustomPuzzle::ScrollStep() const {
    // A notch of the wheel moves a tenth of the control, as text views do
    // with their three lines.
    return std::max(20, std::min(width(), height()) / 10);
}

} // namespace jigsaws

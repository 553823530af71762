#include "board/PuzzleBoard.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <thread>

#include "board/BoardCursors.h"
#include "board/BoardImages.h"
#include "board/CollectionLayer.h"
#include "board/ContainerLayer.h"
#include "board/SelectionLayer.h"
#include "drawing/BoardPainting.h"
#include "drawing/GroupImageBuilder.h"
#include "model/Puzzle.h"
#include "platform/Random.h"

namespace jigsaws {

namespace {

// The invisible layer that holds the magnifier's place; the board paints the
// magnified view itself once everything below it is in the buffer.
class TMagnifierLayer : public TPositionedLayer {
public:
    using TPositionedLayer::TPositionedLayer;
};

TMouseButton ToButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

TShiftState ToShift(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// Shows the hourglass for as long as it lives.
class THourGlass {
public:
    THourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~THourGlass() { QApplication::restoreOverrideCursor(); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

} // namespace

TG32_CustomPuzzle::TG32_CustomPuzzle(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FLayers.OnAreaChanged = [this](const TRect& area) { AreaChanged(area); };

    FMagnifierLayer = &FLayers.Add<TMagnifierLayer>();
    FMagnifierLayer->SetVisible(false);
    FMagnifierLayer->SetMouseEvents(false);

    FHandX2Image = LoadBitmapResource("HAND_X2");
    FHandX4Image = LoadBitmapResource("HAND_X4");
    FHandX2Image.SetDrawMode(TDrawMode::dmBlend);
    FHandX4Image.SetDrawMode(TDrawMode::dmBlend);

    FPuzzle = std::make_unique<TPuzzle>(*this);
    for (int id = 0; id < FPuzzle->BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        box.FLayer = &FLayers.Add<TContainerLayer>(*this, box);
    }
    RegisterBoardCursors();
    FPuzzle->Generator().Seed(ClockSeed());
    FLoading = false;
}

TG32_CustomPuzzle::~TG32_CustomPuzzle() {
    FLayers.OnAreaChanged = nullptr;
    FPuzzle.reset();
}

// --- operations of the main window -------------------------------------------

void TG32_CustomPuzzle::NewPuzzle(TDifficulty difficulty, const TBitmap32* picture) {
    FPicture = picture;
    FPuzzle->NewGame(difficulty);
    CutAllGroups();
    CloseAllBoxes();
    FPuzzle->Scatter();
    FPuzzle->BringBoxesToFront();
    update();
}

void TG32_CustomPuzzle::LoadFromFile(const std::filesystem::path& fileName,
                                     const TBitmap32* picture) {
    // The model sizes the game from the picture while it reads.
    const TBitmap32* previous = FPicture;
    FPicture = picture;
    try {
        FPuzzle->LoadFromFile(fileName);
    } catch (...) {
        FPicture = previous;
        throw;
    }
    CutAllGroups();
    CloseAllBoxes();
    FPuzzle->BringBoxesToFront();
    UpdateCursor();
    update();
}

void TG32_CustomPuzzle::SaveToFile(const std::filesystem::path& fileName) const {
    FPuzzle->SaveToFile(fileName);
}

void TG32_CustomPuzzle::SortTable() { FPuzzle->Table().SortGroups(); }

TDifficulty TG32_CustomPuzzle::Difficulty() const { return FPuzzle->FDifficulty; }

int TG32_CustomPuzzle::BoxCount() const { return FPuzzle->BoxCount(); }

TCollectionContainer* TG32_CustomPuzzle::Boxes(int index) const {
    return index >= BoxCount() ? nullptr : FPuzzle->Container(index);
}

bool TG32_CustomPuzzle::DropCarriedInBox(int boxIndex) {
    return FPuzzle->DropCarriedInto(FPuzzle->Container(boxIndex));
}

void TG32_CustomPuzzle::SetPieceDisplay(TPieceKinds kinds) { FPuzzle->SetShowKinds(kinds); }

void TG32_CustomPuzzle::SetSortMethod(TSortMode mode) {
    if (mode != FPuzzle->FSortMode)
        FPuzzle->FSortMode = mode;
}

void TG32_CustomPuzzle::SetMgnPow(TMgnPow value) {
    if (value == FMagnifier.FMgnPow)
        return;
    FMagnifier.FMgnPow = value;
    FMagnifierLayer->SetVisible(value != mpNone);
    if (FMagnifierLayer->Visible())
        PlaceMagnifier();
    else
        Repaint();
    if (OnMgnPwrChange)
        OnMgnPwrChange(value);
}

void TG32_CustomPuzzle::SetAutoSolve(bool value) { FPuzzle->SetAutoSolve(value); }

void TG32_CustomPuzzle::UpdateCursor() {
    SetBoardCursor(FPuzzle->FCarried->Count() > 0 ? crCarryPiece : crPuzzleNormal);
}

void TG32_CustomPuzzle::ArrangeBoxWindows() {
    const TRect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    const int left = client.Left + w / 4;
    const int top = client.Top + h / 4;
    for (int id = 0; id < BoxCount(); ++id)
        FPuzzle->Container(id)->FLayer->SetLocation(
            ToFloatRect({left, top, left + w / 2, top + h / 2}));
}

void TG32_CustomPuzzle::CloseAllBoxes() {
    for (int id = 0; id < BoxCount(); ++id)
        FPuzzle->Container(id)->Close();
}

void TG32_CustomPuzzle::SetBoardCursor(TCursor value) {
    if (value == FBoardCursor)
        return;
    FBoardCursor = value;
    ShowCursor(value);
    if (OnCursorChange && !FLoading)
        OnCursorChange(value);
}

void TG32_CustomPuzzle::SetColor(TColor value) {
    if (value == FColor)
        return;
    FColor = value;
    update();
}

void TG32_CustomPuzzle::SetControlCursor(TCursor value) {
    FControlCursor = value;
    ApplyCursor();
}

void TG32_CustomPuzzle::ShowCursor(TCursor value) {
    FScreenCursor = value;
    ApplyCursor();
}

void TG32_CustomPuzzle::ApplyCursor() {
    setCursor(BoardCursorShape(FScreenCursor != crDefault ? FScreenCursor : FControlCursor));
}

void TG32_CustomPuzzle::SetOnSortBoxStateChange(const TStateChangeEvent& handler) {
    for (int id = 0; id < BoxCount(); ++id)
        FPuzzle->Container(id)->SetOnStateChange(handler);
}

// --- what the model asks of the board ------------------------------------------

int TG32_CustomPuzzle::PictureWidth() const { return FPicture ? FPicture->Width() : 0; }
int TG32_CustomPuzzle::PictureHeight() const { return FPicture ? FPicture->Height() : 0; }

TRect TG32_CustomPuzzle::GetClientRect() const { return {0, 0, width(), height()}; }

TRect TG32_CustomPuzzle::BoxArea(const TCollectionContainer& box) const {
    const TContainerLayer* window = ContainerLayerOf(box);
    return window != nullptr ? window->FClientRect : GetClientRect();
}

TPoint TG32_CustomPuzzle::GrabOffset(const TPieceCollection& group) const {
    const auto* layer = static_cast<const TCollectionLayer*>(group.FLayer);
    return layer != nullptr ? layer->FAnchor : TPoint{};
}

void TG32_CustomPuzzle::CutGroup(TPieceCollection& group) {
    auto* layer = static_cast<TCollectionLayer*>(group.FLayer);
    if (layer == nullptr || group.FPieces.empty())
        return;
    // A merge only needs the new place and size at once; the pixels are cut
    // when the group is next painted or hit, so a chain of joins cuts once.
    const TGroupGeometry geometry = MeasureGroup(*FPuzzle, group);
    group.FWidth = geometry.Width;
    group.FHeight = geometry.Height;
    group.FImageX = 0;
    group.FImageY = 0;
    for (const auto& piece : group.FPieces)
        piece->FColourKey = 0;
    layer->FImageStale = true;
    layer->SetLocation(ToFloatRect(geometry.Location()));
    layer->Changed();
}

void TG32_CustomPuzzle::RecutGroupImage(TCollectionLayer& layer) {
    static const TBitmap32 noPicture;
    layer.FImageStale = false;
    jigsaws::CutGroup(*FPuzzle, FPicture ? *FPicture : noPicture, *layer.FGroup, layer.FBitmap,
                      FPieceStrip);
}

void TG32_CustomPuzzle::CutAllGroups() {
    static const TBitmap32 noPicture;
    const THourGlass hourGlass;
    PrepareStrip(*FPuzzle, FPieceStrip);
    for (const auto& container : FPuzzle->FContainers)
        for (const auto& group : container->FGroups) {
            auto& layer = FLayers.Add<TCollectionLayer>(*this, *group);
            group->FLayer = &layer;
            const TGroupGeometry geometry = jigsaws::CutGroup(
                *FPuzzle, FPicture ? *FPicture : noPicture, *group, layer.FBitmap, FPieceStrip);
            layer.SetLocation(ToFloatRect(
                geometry.Location().Offset(-FPuzzle->FMarginX, -FPuzzle->FMarginY)));
            // Let the rest of the desktop breathe between groups.
            std::this_thread::yield();
        }
}

void TG32_CustomPuzzle::Repaint() {
    // Joins in auto-solve ask for a repaint after every step so that the user
    // sees the picture gather; at more than a screen's rate that would only
    // slow the gathering down, so repaints in between are left to the next
    // frame.
    if (!FRepaintClock.isValid() || FRepaintClock.elapsed() >= MinimumRepaintInterval) {
        repaint();
        FRepaintClock.start();
    } else {
        update();
    }
}

void TG32_CustomPuzzle::Changed() { update(); }

void TG32_CustomPuzzle::DoBoxToggle(bool isVisible) {
    if (OnBoxToggle && !FLoading)
        OnBoxToggle(isVisible);
}

void TG32_CustomPuzzle::DoSort() {
    if (OnSort)
        OnSort();
}

void TG32_CustomPuzzle::CheckCompleted() {
    const bool complete = FPuzzle->GroupCount() == 1 && OnCompleted;
    if (!complete) {
        if (OnPieceJoin)
            OnPieceJoin();
        return;
    }
    TCollectionContainer& table = FPuzzle->Table();
    for (int id = 0; id < BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        if (!box.Enabled())
            continue;
        box.ReturnGroupsToTable();
        box.Close();
    }
    SetMgnPow(mpNone);
    if (TPieceCollection* picture = table.Groups(0)) {
        const int w = width();
        const int h = height();
        const int bw = picture->FWidth;
        const int bh = picture->FHeight;
        const int left = w / 2 - bw / 2;
        const int top = h / 2 - bh / 2;
        picture->FLayer->SetLocation(ToFloatRect({left, top, left + bw, top + bh}));
        picture->UpdatePiecePositions();
    }
    Changed();
    OnCompleted();
}

TCollectionContainer* TG32_CustomPuzzle::BoxWindowAt(int x, int y) {
    for (int i = FLayers.Count() - 1; i >= 0; --i)
        if (auto* window = dynamic_cast<TContainerLayer*>(&FLayers.Layer(i)))
            if (window->HitTest(x, y))
                return window->FContainer;
    return nullptr;
}

// --- magnifier --------------------------------------------------------------------

void TG32_CustomPuzzle::PlaceMagnifier() {
    if (!FMagnifierLayer->Visible())
        return;
    FMagnifierLayer->SetLocation(FMagnifier.Place(width(), height()));
    FMagnifierLayer->Changed();
}

void TG32_CustomPuzzle::TrackMagnifier(int x, int y) {
    if (!FMagnifierLayer->Visible())
        return;
    if (FMagnifier.Track(x, y, width(), height()))
        PlaceMagnifier();
    else
        // Only the window shows anything new.
        FMagnifierLayer->Changed();
}

// --- painting ---------------------------------------------------------------------

void TG32_CustomPuzzle::AreaChanged(const TRect& area) {
    update(ToQRect(area));
    // The magnifier shows what lies under its source rectangle.
    if (FMagnifierLayer != nullptr && FMagnifierLayer->Visible() &&
        !Intersect(area, OuterRect(FMagnifier.FSourceRect)).IsEmpty())
        update(ToQRect(FMagnifierLayer->PaintBounds()));
}

void TG32_CustomPuzzle::DrawText(TBitmap32& buffer, const TRect& rect,
                                 const std::string& text) const {
    QImage image(reinterpret_cast<uchar*>(buffer.Bits()), buffer.Width(), buffer.Height(),
                 buffer.Width() * 4, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setClipRect(ToQRect(buffer.ClipRect()));
    painter.setFont(font());
    painter.setPen(Qt::black);
    // Captions are 8-bit characters, as the settings record and saved games
    // hold them.
    painter.drawText(ToQRect(rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromLatin1(text));
}

void TG32_CustomPuzzle::PaintLayers(int from, int to, const TRect& area) {
    for (int i = from; i < to; ++i) {
        TPositionedLayer* layer = &FLayers.Layer(i);
        if (!layer->Visible() || Intersect(layer->PaintBounds(), area).IsEmpty())
            continue;
        if (auto* group = dynamic_cast<TCollectionLayer*>(layer)) {
            // Groups in boxes are painted by their window.
            if (group->FGroup->FContainer->FLayer == nullptr && group->FGroup->IsVisible())
                group->Paint(FBuffer);
        } else if (auto* window = dynamic_cast<TContainerLayer*>(layer)) {
            if (window->FContainer->IsVisible())
                window->Paint(FBuffer);
        } else if (dynamic_cast<TSelectionLayer*>(layer) != nullptr) {
            layer->Paint(FBuffer);
        }
    }
}

void TG32_CustomPuzzle::PaintTable(const TRect& area) {
    // The table changes only with its colour, the board's size and the
    // picture's, so it is painted once and copied from then on.
    const TTableLook look{width(), height(), FColor, PictureWidth(), PictureHeight()};
    if (!(look == FTableLook) || FTable.Empty()) {
        FTableLook = look;
        FTable.SetSize(width(), height());
        PaintBackground(FTable, FColor, look.PictureWidth, look.PictureHeight);
    }
    FTable.SetDrawMode(TDrawMode::dmOpaque);
    FBuffer.Draw(area, area, FTable);
}

void TG32_CustomPuzzle::PaintBuffer(const TRect& area) {
    if (FBuffer.Width() != width() || FBuffer.Height() != height())
        FBuffer.SetSize(width(), height());
    const TRect clip = Intersect(area, FBuffer.BoundsRect());
    if (clip.IsEmpty())
        return;
    FBuffer.SetClipRect(clip);
    PaintTable(clip);
    const int magnifier = FMagnifierLayer->Index();
    PaintLayers(0, magnifier, clip);
    if (FMagnifierLayer->Visible()) {
        // The window samples the buffer below it, so it is painted whole once
        // everything under it is there.
        const TRect window = RoundRect(FMagnifierLayer->Location());
        if (!Intersect(window, clip).IsEmpty()) {
            FBuffer.SetClipRect(window);
            PaintLayers(0, magnifier, Intersect(window, FBuffer.BoundsRect()));
            const TBitmap32& hand = MgnPow() == mpTimes4 ? FHandX4Image : FHandX2Image;
            PaintMagnifier(FBuffer, FMagnifier.View(FMagnifierLayer->Location()), hand);
            FBuffer.SetClipRect(clip);
        }
    }
    PaintLayers(magnifier + 1, FLayers.Count(), clip);
    FBuffer.ResetClipRect();
}

void TG32_CustomPuzzle::paintEvent(QPaintEvent* event) {
    QRegion region = event->region();
    if (FMagnifierLayer->Visible()) {
        const QRect window = ToQRect(RoundRect(FMagnifierLayer->Location()));
        if (region.intersects(window))
            region += window;
    }
    // Many small areas cost more in passes over the layers than they save.
    if (region.rectCount() > 8)
        region = region.boundingRect();
    for (const QRect& r : region)
        PaintBuffer(FromQRect(r));
    const QImage image(reinterpret_cast<const uchar*>(FBuffer.Bits()), FBuffer.Width(),
                       FBuffer.Height(), FBuffer.Width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r, image, r);
}

void TG32_CustomPuzzle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceMagnifier();
    update();
}

// --- mouse --------------------------------------------------------------------------

void TG32_CustomPuzzle::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    BoardMouseDown(ToButton(event->button()), ToShift(event->buttons(), event->modifiers()),
                   p.x(), p.y());
}

void TG32_CustomPuzzle::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    BoardMouseMove(ToShift(event->buttons(), event->modifiers()), p.x(), p.y());
}

void TG32_CustomPuzzle::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    BoardMouseUp(ToButton(event->button()), ToShift(event->buttons(), event->modifiers()),
                 p.x(), p.y());
}

void TG32_CustomPuzzle::BoardMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FRightButtonDown = button == TMouseButton::mbRight;
    if (FRightButtonDown) {
        FLayers.MouseDown(button, shift, x, y);
        return;
    }
    TPositionedLayer* hit = FLayers.MouseListener() ? FLayers.MouseListener()
                                                     : FLayers.FindLayerAtPos(x, y);
    auto* window = dynamic_cast<TContainerLayer*>(hit);
    if (hit != nullptr && (window == nullptr || window->GetZone(x, y) != bzClient)) {
        FLayers.MouseDown(button, shift, x, y);
        return;
    }
    // Empty table or the empty client area of a box: a rubber band.
    const TRect bounds = window ? window->FClientRect : GetClientRect();
    TCollectionContainer& container = window ? *window->FContainer : FPuzzle->Table();
    FSelectionLayer = &FLayers.Add<TSelectionLayer>(bounds, TPoint{x, y}, container);
    FSelectionLayer->SetLocation(ToFloatRect(FSelectionLayer->SelectionRect(x, y)));
}

void TG32_CustomPuzzle::BoardMouseMove(TShiftState shift, int x, int y) {
    if (FSelectionLayer != nullptr) {
        UpdateSelection(x, y);
    } else {
        // Windows below the one under the pointer lose their hot buttons.
        bool found = false;
        for (int i = FLayers.Count() - 1; i >= 0; --i) {
            TPositionedLayer* layer = &FLayers.Layer(i);
            if (!found) {
                found = layer->MouseEvents() && layer->HitTest(x, y);
                continue;
            }
            if (auto* window = dynamic_cast<TContainerLayer*>(layer))
                window->ResetButtonStates();
        }
        if (FLayers.MouseMove(shift, x, y) == nullptr)
            ShowCursor(crDefault);
    }
    TrackMagnifier(x, y);
}

void TG32_CustomPuzzle::UpdateSelection(int x, int y) {
    const TRect r = FSelectionLayer->SelectionRect(x, y);
    FSelectionLayer->SetLocation(ToFloatRect(r));
    const int hw = FPuzzle->FPieceWidth / 2;
    const int hh = FPuzzle->FPieceHeight / 2;
    for (const auto& group : FSelectionLayer->FContainer->FGroups) {
        bool selected = false;
        if (group->IsVisible())
            for (const auto& piece : group->FPieces) {
                const int cx = piece->FX + hw;
                const int cy = piece->FY + hh;
                if (cx >= r.Left && cx <= r.Right && cy >= r.Top && cy <= r.Bottom) {
                    selected = true;
                    break;
                }
            }
        group->SetSelected(selected);
        if (selected) {
            auto* layer = static_cast<TCollectionLayer*>(group->FLayer);
            const TRect g = RoundRect(layer->Location());
            layer->SetAnchor(r.Left + r.Width() / 2 - g.Left, r.Top + r.Height() / 2 - g.Top);
        }
    }
}

void TG32_CustomPuzzle::CarrySelection() {
    TCollectionContainer& container = *FSelectionLayer->FContainer;
    for (int i = container.Count() - 1; i >= 0; --i) {
        TPieceCollection* group = container.Groups(i);
        if (group != nullptr && group->Selected()) {
            group->SetSelected(false);
            FPuzzle->FCarried->Add(group, false);
        }
    }
    FLayers.Delete(FSelectionLayer);
    FSelectionLayer = nullptr;
    UpdateCursor();
}

void TG32_CustomPuzzle::BoardMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FSelectionLayer != nullptr) {
        CarrySelection();
        return;
    }
    if (FRightButtonDown && button == TMouseButton::mbRight)
        FPuzzle->DropCarriedAt({x, y});
    FLayers.MouseUp(button, shift, x, y);
}

} // namespace jigsaws

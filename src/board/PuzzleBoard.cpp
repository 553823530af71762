#include "board/PuzzleBoard.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "board/BoardAccessible.h"
#include "board/BoardCursors.h"
#include "board/CollectionLayer.h"
#include "board/ContainerLayer.h"
#include "board/EdgeScroll.h"
#include "board/RepaintHeld.h"
#include "board/SelectionLayer.h"
#include "drawing/GroupImageBuilder.h"
#include "model/GameRules.h"
#include "model/Puzzle.h"
#include "platform/ParallelFor.h"
#include "platform/Random.h"
#include "qtglue/BitmapImage.h"
#include "qtglue/BusyCursor.h"

namespace jigsaws {

namespace {

// A deal's cut goes in about this many parts, of at least so many groups.
constexpr std::size_t DealParts = 50;
constexpr std::size_t DealPartGroups = 64;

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

} // namespace

TPositionedLayer& TG32_CustomPuzzle::AddMagnifierLayer(TLayerCollection& layers) {
    TPositionedLayer& layer = layers.Add<TMagnifierLayer>();
    layer.SetVisible(false);
    layer.SetMouseEvents(false);
    return layer;
}

TG32_CustomPuzzle::TG32_CustomPuzzle(QWidget* parent)
    : QWidget(parent), FMagnifierLayer(&AddMagnifierLayer(FLayers)),
      FCompositor(FLayers, *FMagnifierLayer, FMagnifier), FRubberBand(FLayers, FLookup) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    InstallBoardAccessibility();
    for (unsigned i = 0; i < ProcessorThreads(); ++i) {
        FViewCutScratch.push_back(std::make_unique<TCutScratch>());
        FBackgroundCutScratch.push_back(std::make_unique<TCutScratch>());
    }
    FCompositor.OnBackgroundCutsMade = [this] {
        QMetaObject::invokeMethod(this, [this] { FinishViewCuts(); }, Qt::QueuedConnection);
    };
    // The view keys and the keys of play reach the board.
    setFocusPolicy(Qt::StrongFocus);
    FLayers.OnAreaChanged = [this](const TRect& area) { MarkStale(area); };

    FPuzzle = std::make_unique<TPuzzle>(*this);
    for (int id = 0; id < FPuzzle->BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        TContainerLayer& window = FLayers.Add<TContainerLayer>(*this, box);
        box.FLayer = &window;
        FLookup.Note(box, window);
    }
    FEdgeScroll.setInterval(edge_scroll::Interval);
    QObject::connect(&FEdgeScroll, &QTimer::timeout, this, [this] { EdgeScrollStep(); });
    FPuzzle->Generator().Seed(ClockSeed());
    FLoading = false;
}

TG32_CustomPuzzle::~TG32_CustomPuzzle() {
    StopViewCuts();
    FLayers.OnAreaChanged = nullptr;
    FPuzzle.reset();
}

// --- operations of the main window -------------------------------------------

bool TG32_CustomPuzzle::NewPuzzle(TDifficulty difficulty, const TBitmap32* picture, bool mayStop) {
    const TRepaintHeld held(*this);
    StopViewCuts();
    std::optional<TGameBefore> before = GameBefore(mayStop);
    if (!DealStarts(ChallengeGrid(difficulty), mayStop))
        return false;
    FPicture = picture;
    FPuzzle->NewGame(difficulty);
    return DealPieces(before);
}

bool TG32_CustomPuzzle::NewPuzzle(TGridSize grid, const TBitmap32* picture, bool mayStop) {
    const TRepaintHeld held(*this);
    StopViewCuts();
    std::optional<TGameBefore> before = GameBefore(mayStop);
    if (!DealStarts(grid, mayStop))
        return false;
    FPicture = picture;
    FPuzzle->NewGame(grid);
    return DealPieces(before);
}

// Told before the game before is taken down, so that the window's measure of
// how long the deal takes starts with the deal itself.
bool TG32_CustomPuzzle::DealStarts(TGridSize grid, bool mayStop) {
    return !OnDealProgress || OnDealProgress(0, grid.Cols * grid.Rows, mayStop) || !mayStop;
}

void TG32_CustomPuzzle::PictureMoved(const TBitmap32& picture) {
    StopViewCuts();
    FPicture = &picture;
}

std::optional<TG32_CustomPuzzle::TGameBefore> TG32_CustomPuzzle::GameBefore(bool mayStop) const {
    if (!mayStop)
        return std::nullopt;
    return TGameBefore{CaptureSavedGame(*FPuzzle), TakeSnapshot(), FView, FFitted, FPicture};
}

bool TG32_CustomPuzzle::DealPieces(const std::optional<TGameBefore>& before) {
    FKeyboard.Hide();
    // The pieces are scattered over the table the picture asks for.
    SizeTable();
    AddGroupLayers();
    CloseAllBoxes();
    if (FDealInRows) {
        FPuzzle->DealInRows();
        // Rows that found no room on the table make it larger.
        SizeTable();
    } else {
        FPuzzle->Scatter();
    }
    FPuzzle->BringBoxesToFront();
    ZoomToFit();
    if (CutAllGroups(true, before.has_value()))
        return true;
    PutBack(*before);
    return false;
}

void TG32_CustomPuzzle::PutBack(const TGameBefore& before) {
    StopViewCuts();
    FPicture = before.Picture;
    // The game with its boxes, then its stacking order and view; what the
    // view shows is cut for it.
    RestoreGame(before.Game);
    SetView(before.View);
    FFitted = before.Fitted;
    RestoreSnapshot(before.Snapshot);
}

void TG32_CustomPuzzle::LoadFromFile(const std::filesystem::path& fileName,
                                     const TBitmap32* picture) {
    const TRepaintHeld held(*this);
    FKeyboard.Hide();
    StopViewCuts();
    // The model sizes the game from the picture while it reads.
    const TBitmap32* previous = FPicture;
    FPicture = picture;
    try {
        FPuzzle->LoadFromFile(fileName);
    } catch (...) {
        FPicture = previous;
        throw;
    }
    AddGroupLayers();
    CloseAllBoxes();
    FPuzzle->BringBoxesToFront();
    UpdateCursor();
    SizeTable();
    ZoomToFit();
    CutAllGroups();
}

void TG32_CustomPuzzle::SaveToFile(const std::filesystem::path& fileName) const {
    FPuzzle->SaveToFile(fileName);
}

void TG32_CustomPuzzle::SortTable() {
    FPuzzle->Table().SortGroups();
    // Rows that run past the table's foot make it longer.
    SizeTable();
    emit MoveFinished();
}

TDifficulty TG32_CustomPuzzle::Difficulty() const { return FPuzzle->Difficulty(); }

int TG32_CustomPuzzle::BoxCount() const { return FPuzzle->BoxCount(); }

TCollectionContainer* TG32_CustomPuzzle::Boxes(int index) const {
    return index >= BoxCount() ? nullptr : FPuzzle->Container(index);
}

bool TG32_CustomPuzzle::DropCarriedInBox(int boxIndex) {
    const bool dropped = FPuzzle->DropCarriedInto(FPuzzle->Container(boxIndex));
    SizeTable();
    if (dropped)
        emit MoveFinished();
    return dropped;
}

void TG32_CustomPuzzle::EmptyBox(int boxIndex) {
    FPuzzle->Container(boxIndex)->EmptyToTable();
    emit MoveFinished();
}

void TG32_CustomPuzzle::SetPieceDisplay(TPieceKinds kinds) { FPuzzle->SetShowKinds(kinds); }

void TG32_CustomPuzzle::SetSortMethod(TSortMode mode) { FPuzzle->SetSortMode(mode); }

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
    SetBoardCursor(FPuzzle->Carried().Count() > 0 ? crCarryPiece : crPuzzleNormal);
}

void TG32_CustomPuzzle::ArrangeBoxWindows() {
    const TRect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    const int left = client.Left + w / 4;
    const int top = client.Top + h / 4;
    for (int id = 0; id < BoxCount(); ++id)
        FPuzzle->Container(id)->SetLocation(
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

TRect TG32_CustomPuzzle::GetClientRect() const { return {0, 0, FTable.Width, FTable.Height}; }

TRect TG32_CustomPuzzle::BoxArea(const TCollectionContainer& box) const {
    const TContainerLayer* window = WindowOf(box);
    return window != nullptr ? window->FClientRect : GetClientRect();
}

TPoint TG32_CustomPuzzle::GrabOffset(const TPieceCollection& group) const {
    const TCollectionLayer* layer = LayerOf(group);
    return layer != nullptr ? layer->FAnchor : TPoint{};
}

void TG32_CustomPuzzle::GroupMoved(TPieceCollection& group, const TFloatRect&) {
    if (TCollectionLayer* layer = LayerOf(group))
        layer->FollowGroup();
}

void TG32_CustomPuzzle::GroupReshaped(TPieceCollection& group) {
    TCollectionLayer* layer = LayerOf(group);
    if (layer == nullptr)
        return;
    // A merge only needs the new place and size at once; the pixels are cut
    // when the group is next painted or hit, so a chain of joins cuts once.
    group.FImageX = 0;
    group.FImageY = 0;
    layer->FImageStale = true;
    layer->DropLaterCut();
    layer->Changed();
}

void TG32_CustomPuzzle::GroupRemoved(TPieceCollection& group) {
    FLookup.Forget(group);
    FLayers.Delete(group.FLayer);
    group.FLayer = nullptr;
}

void TG32_CustomPuzzle::BoxMoved(TCollectionContainer& box) {
    if (TContainerLayer* window = WindowOf(box))
        window->FollowBox();
}

void TG32_CustomPuzzle::BoxChanged(TCollectionContainer& box) {
    if (TContainerLayer* window = WindowOf(box))
        window->Changed();
}


void TG32_CustomPuzzle::Restacked(TPuzzleDataStructure& item) {
    TPositionedLayer* layer = item.FLayer;
    if (layer == nullptr)
        return;
    const TStacking& stacking = FPuzzle->Stacking();
    if (stacking.IsTopmost(item)) {
        layer->TPositionedLayer::BringToFront();
        FMagnifierLayer->BringToFront();
        return;
    }
    // Directly above the nearest thing below it that is shown.
    const auto& items = stacking.Items();
    for (std::size_t i = stacking.PositionOf(item); i > 0; --i)
        if (const TPositionedLayer* below = items[i - 1]->FLayer) {
            layer->PutAbove(*below);
            return;
        }
}

void TG32_CustomPuzzle::FollowStacking() {
    FLayers.Reorder(StackedLayers(FPuzzle->Stacking()));
    FMagnifierLayer->BringToFront();
}

const TBitmap32& TG32_CustomPuzzle::CutPicture() const {
    // A game without a picture cuts its pieces from an empty one: black.
    static const TBitmap32 noPicture;
    return FPicture ? *FPicture : noPicture;
}

void TG32_CustomPuzzle::KnowColourKeys(TCollectionContainer& container) {
    std::vector<const TPieceCollection*> unknown;
    for (const auto& group : container.FGroups)
        if (group->Count() == 1 && !group->FPieces.front()->FColourKeyKnown)
            unknown.push_back(group.get());
    const std::vector<int> keys = PieceColourKeys(*FPuzzle, CutPicture(), unknown, ProcessorThreads());
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        TPiece& piece = *unknown[i]->FPieces.front();
        piece.FColourKey = keys[i];
        piece.FColourKeyKnown = true;
    }
}

bool TG32_CustomPuzzle::KeepsImagesInStrip() const {
    return FPuzzle->Cols() * FPuzzle->Rows() <= StripPieceLimit;
}

TCutJob TG32_CustomPuzzle::CutJobFor(TCollectionLayer& layer, bool colour) {
    layer.FImageStale = false;
    // A large game cuts its images at table resolution only as they come
    // into sight, each into its group's own bitmap.
    layer.FColourCut = colour || (FView.Scale() == 1.0 && KeepsImagesInStrip());
    if (layer.FColourCut) {
        // Keeps the strip's memory when it is already sized for the game.
        if (KeepsImagesInStrip())
            PrepareStrip(*FPuzzle, FPieceStrip);
        else
            FPieceStrip = TBitmap32();
        FColourImagesKept = true;
        return {layer.FGroup, &layer.FBitmap, &layer.FCoverage};
    }
    layer.FBitmap = TBitmap32();
    return {layer.FGroup, nullptr, &layer.FCoverage};
}

void TG32_CustomPuzzle::KeepCut(TPieceCollection& group, const TGroupCut& cut) {
    // The group's size is the model's own (FitToPieces); only where the cut
    // laid a single piece's image in the strip is the board's to keep.
    group.FImageX = cut.ImagePlace.X;
    group.FImageY = cut.ImagePlace.Y;
}

void TG32_CustomPuzzle::RecutGroupImage(TCollectionLayer& layer, bool colour) {
    const TCutJob job = CutJobFor(layer, colour);
    KeepCut(*layer.FGroup, jigsaws::CutGroup(*FPuzzle, CutPicture(), job, FPieceStrip, FCutScratch));
}

void TG32_CustomPuzzle::AddGroupLayers() {
    for (const auto& container : FPuzzle->Containers())
        for (const auto& group : container->FGroups)
            if (group->FLayer == nullptr) {
                auto& layer = FLayers.Add<TCollectionLayer>(*this, *group);
                group->FLayer = &layer;
                FLookup.Note(*group, layer);
                layer.FImageStale = true;
                FCompositor.ExpectCuts();
            }
}

void TG32_CustomPuzzle::CutAllGroups() {
    CutAllGroups(false, false);
}

bool TG32_CustomPuzzle::CutAllGroups(bool dealing, bool mayStop) {
    const TBusyCursor hourGlass;
    std::vector<TCollectionLayer*> stale;
    std::vector<TCutJob> jobs;
    for (const auto& container : FPuzzle->Containers())
        for (const auto& group : container->FGroups)
            if (TCollectionLayer* layer = LayerOf(*group); layer != nullptr && layer->FImageStale) {
                stale.push_back(layer);
                jobs.push_back(CutJobFor(*layer, false));
            }
    if (!dealing || !OnDealProgress) {
        const std::vector<TGroupCut> cuts =
            CutGroups(*FPuzzle, CutPicture(), jobs, FPieceStrip, ProcessorThreads());
        for (std::size_t i = 0; i < stale.size(); ++i)
            KeepCut(*stale[i]->FGroup, cuts[i]);
        return true;
    }
    // In parts, between which the window may show how far the cut has come
    // and handle events; the board shows nothing half cut meanwhile (the
    // deal holds its repaints back). The deal told its start already.
    const std::size_t part = std::max<std::size_t>(DealPartGroups, jobs.size() / DealParts);
    const int total = static_cast<int>(jobs.size());
    bool going = true;
    for (std::size_t first = 0; going && first < jobs.size(); first += part) {
        const std::size_t count = std::min(part, jobs.size() - first);
        const std::vector<TGroupCut> cuts =
            CutGroups(*FPuzzle, CutPicture(), std::span(jobs).subspan(first, count), FPieceStrip,
                      ProcessorThreads());
        for (std::size_t i = 0; i < count; ++i)
            KeepCut(*stale[first + i]->FGroup, cuts[i]);
        going = OnDealProgress(static_cast<int>(first + count), total, mayStop) || !mayStop;
    }
    return going;
}

void TG32_CustomPuzzle::FinishViewCuts() {
    FCompositor.FinishBackgroundCuts();
    update();
}

void TG32_CustomPuzzle::DropColourImages() {
    if (!FColourImagesKept)
        return;
    FColourImagesKept = false;
    FPieceStrip = TBitmap32();
    for (const auto& container : FPuzzle->Containers())
        for (const auto& group : container->FGroups)
            if (TCollectionLayer* layer = LayerOf(*group)) {
                layer->FBitmap = TBitmap32();
                layer->FColourCut = false;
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

// Each area joins the region Qt keeps until the next paint, and joining costs
// as much as the rectangles it already holds: a game built anew (a deal, a
// resumed game) moves thousands of scattered layers at once, which took
// seconds at 10,000 pieces. Past a few dozen areas in one turn of the event
// loop the whole board is asked for once, which paints the same pixels.
void TG32_CustomPuzzle::MarkStale(const TRect& area) {
    if (FStaleAreas == 0)
        QTimer::singleShot(0, this, [this] { FStaleAreas = 0; });
    if (FStaleAreas < StaleAreasBeforeWhole)
        update(ToControl(FCompositor.StaleRegion(area)));
    else if (FStaleAreas == StaleAreasBeforeWhole)
        update();
    // Beyond that the whole board is asked for already.
    FStaleAreas = std::min(FStaleAreas + 1, StaleAreasBeforeWhole + 1);
}

void TG32_CustomPuzzle::Changed() {
    SizeTable();
    update();
}

void TG32_CustomPuzzle::DoBoxToggle(bool isVisible) {
    if (OnBoxToggle && !FLoading)
        OnBoxToggle(isVisible);
}

void TG32_CustomPuzzle::DoSort() {
    if (OnSort)
        OnSort();
}

void TG32_CustomPuzzle::CheckCompleted() {
    const bool complete = IsCompleted(*FPuzzle) && OnCompleted;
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
        // In the middle of the table the game began on, where the picture's
        // faint rectangle lies.
        picture->PlaceAt({FBaseTable.Width / 2 - picture->FWidth / 2,
                          FBaseTable.Height / 2 - picture->FHeight / 2});
        picture->UpdatePiecePositions();
    }
    Changed();
    OnCompleted();
}

// --- magnifier --------------------------------------------------------------------

void TG32_CustomPuzzle::PlaceMagnifier() {
    if (!FMagnifierLayer->Visible())
        return;
    // In the corner of what the screen shows, two fifths of it, showing a
    // fifth or a tenth of it: twice or four times what the screen shows.
    const TRect seen = VisibleTable();
    FMagnifier.FOrigin = {seen.Left, seen.Top};
    const TFloatRect window = FMagnifier.Place(seen.Width(), seen.Height());
    const auto x = static_cast<float>(seen.Left);
    const auto y = static_cast<float>(seen.Top);
    FMagnifierLayer->SetLocation(
        {window.Left + x, window.Top + y, window.Right + x, window.Bottom + y});
    FMagnifierLayer->Changed();
}

void TG32_CustomPuzzle::TrackMagnifier(int x, int y) {
    if (!FMagnifierLayer->Visible())
        return;
    const TRect seen = VisibleTable();
    if (FMagnifier.Track(x - seen.Left, y - seen.Top, seen.Width(), seen.Height()))
        PlaceMagnifier();
    else
        // Only the window shows anything new.
        FMagnifierLayer->Changed();
}

// --- painting ---------------------------------------------------------------------

void TG32_CustomPuzzle::DrawText(TBitmap32& buffer, const TRect& rect, const std::string& text,
                                 double scale) const {
    QImage image = PaintableImageOf(buffer);
    QPainter painter(&image);
    painter.setClipRect(ToQRect(buffer.ClipRect()));
    QFont scaled = font();
    if (scale != 1.0) {
        if (scaled.pixelSize() > 0)
            scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(scaled.pixelSize() * scale))));
        else
            scaled.setPointSizeF(scaled.pointSizeF() * scale);
    }
    painter.setFont(scaled);
    painter.setPen(Qt::black);
    // Captions are 8-bit characters, as the settings record and saved games
    // hold them.
    painter.drawText(ToQRect(rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromLatin1(text));
}

TTableLook TG32_CustomPuzzle::TableLook() const {
    return {FTable.Width, FTable.Height, FColor,
            FPicture ? PictureArea(FBaseTable.Width, FBaseTable.Height, PictureWidth(),
                                   PictureHeight())
                     : TRect{}};
}

TScreenLook TG32_CustomPuzzle::ScreenLook() const {
    return {FView, width(), height(), palette().color(QPalette::Dark).rgb()};
}

void TG32_CustomPuzzle::paintEvent(QPaintEvent* event) {
    FView.SetDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    FCompositor.Paint(painter, event->region(), TableLook(), ScreenLook());
    FUploadWait.Painted(event->region());
}

void TG32_CustomPuzzle::PaintScreen() {
    FView.SetDevicePixelRatio(devicePixelRatioF());
    FCompositor.PaintScreen(QRegion(rect()), TableLook(), ScreenLook());
}

void TG32_CustomPuzzle::PaintBuffer(const TRect& area) {
    // The table shown whole, one table pixel to one screen pixel.
    const TScreenLook table{TBoardView(), FTable.Width, FTable.Height, ScreenLook().Surround};
    FCompositor.PaintScreen(QRegion(ToQRect(area)), TableLook(), table);
}

void TG32_CustomPuzzle::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SizeTable();
    ZoomToFit();
    PlaceMagnifier();
    FollowScrollBars();
}

// --- mouse --------------------------------------------------------------------------

void TG32_CustomPuzzle::mousePressEvent(QMouseEvent* event) {
    FKeyboard.Hide();
    if (event->button() == Qt::MiddleButton) {
        FPanning = true;
        FPanFrom = event->position();
        return;
    }
    const TPoint p = ControlToTable(event->position());
    BoardMouseDown(ToButton(event->button()), ToShift(event->buttons(), event->modifiers()),
                   p.X, p.Y);
}

void TG32_CustomPuzzle::mouseMoveEvent(QMouseEvent* event) {
    if (FPanning) {
        ScrollView(event->position() - FPanFrom);
        FPanFrom = event->position();
        return;
    }
    FPointer = event->position();
    FPointerShift = ToShift(event->buttons(), event->modifiers());
    const TPoint p = ControlToTable(FPointer);
    BoardMouseMove(FPointerShift, p.X, p.Y);
    UpdateEdgeScroll();
}

void TG32_CustomPuzzle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        FPanning = false;
        return;
    }
    FPointer = event->position();
    FPointerShift = ToShift(event->buttons(), event->modifiers());
    const TPoint p = ControlToTable(FPointer);
    BoardMouseUp(ToButton(event->button()), FPointerShift, p.X, p.Y);
    UpdateEdgeScroll();
    // A drop may leave a group past the table's edge, or bring the last one
    // there back.
    MoveDone();
}

void TG32_CustomPuzzle::MoveDone() {
    SizeTable();
    emit MoveFinished();
}

void TG32_CustomPuzzle::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && FPuzzle->Carried().Count() == 0) {
        if (const TCollectionContainer* box = BoxTitleAt(ControlToTable(event->position()))) {
            emit BoxTitleDoubleClicked(box->BoxID(), event->globalPosition().toPoint());
            return;
        }
    }
    // Anywhere else the second click is a click like the first.
    mousePressEvent(event);
}

const TCollectionContainer* TG32_CustomPuzzle::BoxTitleAt(TPoint p) {
    auto* window = dynamic_cast<TContainerLayer*>(FLayers.FindLayerAtPos(p.X, p.Y));
    if (window == nullptr || window->GetZone(p.X, p.Y) != bzBar ||
        !window->Layout().TitleBar.Contains(p.X, p.Y))
        return nullptr;
    return window->FContainer;
}

void TG32_CustomPuzzle::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Carried groups follow the pointer only while it is over the board; a
    // held button keeps the moves coming from beyond the edge.
    if ((FPointerShift & (ssLeft | ssRight | ssMiddle)) == 0)
        FEdgeScroll.stop();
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
    FRubberBand.Begin(bounds, TPoint{x, y}, container);
}

void TG32_CustomPuzzle::BoardMouseMove(TShiftState shift, int x, int y) {
    if (FRubberBand.Active()) {
        FRubberBand.MoveTo(x, y);
    } else {
        // Windows below the one under the pointer lose their hot buttons.
        // Only the ten box windows have buttons: going through them, not
        // through every group's layer, keeps a drag's moves cheap.
        const TPositionedLayer* hit = FLayers.FindLayerAtPos(x, y);
        const int top = hit != nullptr ? hit->Index() : -1;
        for (int id = 0; id < BoxCount(); ++id)
            if (TContainerLayer* window = WindowOf(*FPuzzle->Container(id));
                window != nullptr && window->Index() < top)
                window->ResetButtonStates();
        if (FLayers.MouseMove(shift, x, y) == nullptr)
            ShowCursor(crDefault);
    }
    TrackMagnifier(x, y);
}

void TG32_CustomPuzzle::BoardMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FRubberBand.Active()) {
        FRubberBand.Finish();
        UpdateCursor();
        return;
    }
    if (FRightButtonDown && button == TMouseButton::mbRight)
        FPuzzle->DropCarriedAt({x, y});
    FLayers.MouseUp(button, shift, x, y);
}

} // namespace jigsaws

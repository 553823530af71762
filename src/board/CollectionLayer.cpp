#include "board/CollectionLayer.h"

#include <algorithm>
#include <cmath>

#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "board/ScaledPicture.h"
#include "drawing/CutBatch.h"
#include "model/CollectionContainer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/ViewTarget.h"

namespace jigsaws {

namespace {

// Master alpha of a group marked by a rubber band.
constexpr std::uint8_t SelectedAlpha = 96;

// The part `shown` of the group's image at `scale` into `image`, from the
// picture resampled for that part.
void CutAtScale(const TPuzzle& puzzle, const TBitmap32* picture, const TPieceCollection& group,
                double scale, const TRect& shown, TBitmap32& image, TCutScratch& scratch) {
    const int pictureWidth = picture != nullptr ? picture->Width() : 0;
    const int pictureHeight = picture != nullptr ? picture->Height() : 0;
    TResampledPart part;
    if (picture != nullptr)
        ResamplePicturePart(*picture, scale,
                            ScaledPictureArea(puzzle, MeasureGroup(puzzle, group), scale,
                                              pictureWidth, pictureHeight, shown),
                            part);
    CutGroupAtScale(puzzle, group, scale, shown, part.Part(), pictureWidth, pictureHeight, image,
                    scratch);
}

// The group's image at table resolution into its own bitmap.
void CutTableResolution(const TPuzzle& puzzle, const TBitmap32& picture,
                        const TPieceCollection& group, TBitmap32& image, TCutScratch& scratch) {
    TBitmap32 noStrip;
    CutGroup(puzzle, picture, TCutJob{&group, &image, nullptr}, noStrip, scratch);
}

} // namespace

// A cut of the group as it was when asked for, made from a copy of its
// pieces: the game, which goes on meanwhile, never reaches it. The game and
// the picture it reads stay as they are until the board stops its cuts.
class TCollectionLayer::TLaterCut : public TBackgroundItem {
public:
    TLaterCut(TCollectionLayer& layer, const TViewCut& cut)
        : FLayer(layer), FBoard(layer.Board()), FCut(cut), FShape(layer.Shape()),
          FGroup(DetachedCopy(*layer.FGroup)) {}

    void Run(unsigned worker) override {
        TCutScratch& scratch = FBoard.BackgroundCutScratch(worker);
        if (FCut.Table)
            CutTableResolution(FBoard.Puzzle(), FBoard.CutPicture(), *FGroup, FImage, scratch);
        else
            CutAtScale(FBoard.Puzzle(), FBoard.PictureBitmap(), *FGroup, FCut.Scale, FCut.Shown,
                       FImage, scratch);
    }
    void Done() override { FLayer.KeepLaterCut(*this); }

    const TViewCut& Cut() const { return FCut; }
    const TGroupShape& Shape() const { return FShape; }
    TBitmap32& Image() { return FImage; }

private:
    TCollectionLayer& FLayer;
    const TG32_CustomPuzzle& FBoard;
    const TViewCut FCut;
    const TGroupShape FShape;
    const std::unique_ptr<TPieceCollection> FGroup;
    TBitmap32 FImage;
};

TCollectionLayer::TCollectionLayer(TLayerCollection& owner, TG32_CustomPuzzle& board,
                                   TPieceCollection& group)
    : TCustomPuzzleLayer(owner, board), FGroup(&group) {
    FollowGroup();
}

TCollectionLayer::~TCollectionLayer() { DropLaterCut(); }

void TCollectionLayer::DropLaterCut() {
    if (FLaterCut)
        FLaterCut->Drop();
    FLaterCut.reset();
}

void TCollectionLayer::SetLocation(const TFloatRect& value) { FGroup->SetLocation(value); }

void TCollectionLayer::FollowGroup() {
    if (Location() == FGroup->Location())
        Changed();
    else
        TCustomPuzzleLayer::SetLocation(FGroup->Location());
}

void TCollectionLayer::BringToFront() { FGroup->BringToFront(); }

TBitmap32& TCollectionLayer::ImageBitmap() {
    if (FImageStale || !FColourCut)
        Board().RecutGroupImage(*this, true);
    return FBitmap.Empty() ? Board().PieceStrip() : FBitmap;
}

const TCoverage& TCollectionLayer::Coverage() {
    if (FImageStale)
        Board().RecutGroupImage(*this, false);
    return FCoverage;
}

TRect TCollectionLayer::View() const {
    if (const auto* window = Board().WindowOf(*FGroup->FContainer))
        return window->FClientRect;
    return Board().GetClientRect();
}

bool TCollectionLayer::HitTest(int x, int y) {
    if (!View().Contains(x, y) || !TPositionedLayer::HitTest(x, y) || !FGroup->IsVisible())
        return false;
    const TFloatRect& a = Location();
    const int w = Round(a.Right - a.Left);
    const int h = Round(a.Bottom - a.Top);
    if (w < 1 || h < 1)
        return false;
    const int sx = Round((static_cast<long double>(x) - a.Left) * FGroup->FWidth / w);
    const int sy = Round((static_cast<long double>(y) - a.Top) * FGroup->FHeight / h);
    return Coverage().Covers(sx, sy);
}

void TCollectionLayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (FDragging)
        return;
    if (button == TMouseButton::mbLeft) {
        TPuzzle& puzzle = Board().Puzzle();
        puzzle.Table().Add(FGroup, false);
        Changed();
        FGroup->BringToFront();
        FDragging = true;
        FLeftDrag = true;
        FDragStart = Location();
        FGrabOffset = {static_cast<float>(x) - Location().Left,
                       static_cast<float>(y) - Location().Top};
        Board().ShowCursor(crNone);
    }
    TCustomPuzzleLayer::MouseDown(button, shift, x, y);
}

void TCollectionLayer::MouseMove(TShiftState shift, int x, int y) {
    if (shift != ssLeft || !FDragging) {
        Board().ShowCursor(Board().BoardCursor());
        return;
    }
    const TRect client = Board().GetClientRect();
    const int cx = std::clamp(x, client.Left, std::max(client.Left, client.Right));
    const int cy = std::clamp(y, client.Top, std::max(client.Top, client.Bottom));
    // Inside the board the group stands in for the pointer.
    Board().ShowCursor(cx == x && cy == y ? crNone : Board().BoardCursor());
    const float left = static_cast<float>(cx) - FGrabOffset.X;
    const float top = static_cast<float>(cy) - FGrabOffset.Y;
    SetLocation({left, top, left + (FDragStart.Right - FDragStart.Left),
                 top + (FDragStart.Bottom - FDragStart.Top)});
}

void TCollectionLayer::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && FLeftDrag) {
        FLeftDrag = false;
        FDragging = false;
        TG32_CustomPuzzle& board = Board();
        TPuzzle& puzzle = board.Puzzle();
        const double dx = static_cast<double>(Location().Left) - FDragStart.Left;
        const double dy = static_cast<double>(Location().Top) - FDragStart.Top;
        if (dx * dx + dy * dy < 4) {
            // A click: the group is carried, to be put down by the point at
            // which it was taken.
            const TRect g = RoundRect(Location());
            FAnchor = {x - g.Left, y - g.Top};
            puzzle.Carried().Add(FGroup, false);
            Changed();
        } else {
            puzzle.DropGroup(*FGroup, puzzle.DropTargetAt({x, y}));
        }
        FGroup->FContainer->UpdateOverflow();
        board.UpdateCursor();
        puzzle.BringBoxesToFront();
    }
    TCustomPuzzleLayer::MouseUp(button, shift, x, y);
}

void TCollectionLayer::Paint(const TViewTarget& target) {
    // Groups in boxes are painted by their window; one on the table is
    // clipped to the board, without a look for its box's window, which a
    // table of thousands of groups pays for each of them.
    if (FGroup->FContainer->HasWindow() || !FGroup->IsVisible())
        return;
    FShown = true;
    PaintGroupWithin(Board().GetClientRect(), RoundRect(Location()), target);
}

TRect TCollectionLayer::Clip() const {
    const auto* window = Board().WindowOf(*FGroup->FContainer);
    return window != nullptr && !FDragging ? window->FClientRect : Board().GetClientRect();
}

void TCollectionLayer::PaintGroup(TPoint shift, const TViewTarget& target) {
    FShown = true;
    PaintGroupWithin(Clip(), RoundRect(Location()).Offset(shift.X, shift.Y), target);
}

void TCollectionLayer::PaintGroupWithin(const TRect& clip, const TRect& r,
                                        const TViewTarget& target) {
    if (target.IsOneToOne())
        PaintOneToOne(clip, r, target);
    else
        PaintScaled(clip, r, target);
}

void TCollectionLayer::PaintOneToOne(const TRect& clip, const TRect& r,
                                     const TViewTarget& target) {
    const TPoint o = target.Shift();
    const TRect c = clip.Offset(o.X, o.Y);
    const TRect at = r.Offset(o.X, o.Y);
    const TRect d = Intersect(c, at);
    if (d.IsEmpty())
        return;
    const int cutLeft = std::max(0, c.Left - at.Left);
    const int cutTop = std::max(0, c.Top - at.Top);
    const int cutRight = std::max(0, at.Right - c.Right);
    const int cutBottom = std::max(0, at.Bottom - c.Bottom);
    if ((FImageStale || !FColourCut) && AwaitsCut(1.0) && PaintStandIn(clip, r, target))
        return;
    // Cut first: the cut decides where in its bitmap the image lies.
    TBitmap32& image = ImageBitmap();
    const TRect s{FGroup->FImageX + cutLeft, FGroup->FImageY + cutTop,
                  FGroup->FImageX + FGroup->FWidth - cutRight,
                  FGroup->FImageY + FGroup->FHeight - cutBottom};
    // The strip is shared by every single piece, so its draw settings are set
    // for each paint.
    image.SetDrawMode(TDrawMode::dmBlend);
    image.SetMasterAlpha(FGroup->Selected() ? SelectedAlpha : 0xFF);
    target.Bitmap.Draw(d, s, image);
}

std::optional<TCollectionLayer::TViewCut>
TCollectionLayer::ViewCutFor(const TRect& clip, const TRect& r, const TViewTarget& target) const {
    const TBitmap32& screen = target.Bitmap;
    const int x = target.X(r.Left);
    const int y = target.Y(r.Top);
    const TRect scaled{0, 0, static_cast<int>(std::ceil(FGroup->FWidth * target.Scale)),
                       static_cast<int>(std::ceil(FGroup->FHeight * target.Scale))};
    const TRect needed =
        Intersect(scaled, Intersect(target.Rect(clip), screen.ClipRect()).Offset(-x, -y));
    if (needed.IsEmpty())
        return std::nullopt;
    // A group no larger than the screen is cut whole, so that it is cut once
    // however it moves; a larger one only as far as the screen shows it.
    const bool small = static_cast<long long>(scaled.Width()) * scaled.Height() <=
                       static_cast<long long>(screen.Width()) * screen.Height();
    return TViewCut{target.Scale, needed,
                    small ? scaled : Intersect(scaled, screen.BoundsRect().Offset(-x, -y)), {x, y}};
}

TGroupShape TCollectionLayer::Shape() const {
    return {FGroup->FPieces.size(), FGroup->FWidth, FGroup->FHeight};
}

bool TCollectionLayer::ViewImageHolds(const TViewCut& cut) const {
    return FImages.Holding(cut.Scale, cut.Needed, Shape()) != nullptr;
}

const TBitmap32& TCollectionLayer::ViewImage() const {
    static const TBitmap32 none;
    const TGroupImageCache::TEntry* e = FImages.At(Board().View().Scale());
    return e != nullptr ? e->Bitmap : none;
}

TPositionedLayer::TViewCutPlan TCollectionLayer::PlanViewCut(const TViewTarget& target) {
    FPlannedCut.reset();
    // As Paint would paint the group: on the table and shown.
    if (FGroup->FContainer->FLayer != nullptr || !FGroup->IsVisible() || AwaitsCut(target.Scale))
        return vcNone;
    if (target.IsOneToOne()) {
        // Only a game whose pieces have images of their own cuts them at
        // table resolution as they come into sight; a group whose coverage
        // is cut again is cut whole when painted.
        if (Board().KeepsImagesInStrip() || FColourCut || FImageStale)
            return vcNone;
        FPlannedCut = TViewCut{1.0, {}, {}, {}, true};
    } else {
        const std::optional<TViewCut> cut = ViewCutFor(Clip(), RoundRect(Location()), target);
        if (!cut || ViewImageHolds(*cut))
            return vcNone;
        FPlannedCut = cut;
    }
    // What is held at another scale, or a likeness from the picture, is what
    // the group shows meanwhile; a group not yet shown at all (a new deal,
    // an undo) is cut before it is.
    const TStandIn::TKind standIn = StandInFor(target.Scale).Kind;
    const bool mayWait =
        standIn != TStandIn::None && (standIn != TStandIn::Likeness || FShown);
    return mayWait ? vcLater : vcNow;
}

void TCollectionLayer::CutPlannedView(unsigned worker) {
    if (FPlannedCut && FPlannedCut->Table)
        CutTableImage(worker);
    else if (FPlannedCut)
        CutViewImage(*FPlannedCut, worker);
    FPlannedCut.reset();
}

std::shared_ptr<TBackgroundItem> TCollectionLayer::CutPlannedViewLater() {
    if (!FPlannedCut)
        return nullptr;
    DropLaterCut();
    FLaterCut = std::make_shared<TLaterCut>(*this, *FPlannedCut);
    FPlannedCut.reset();
    return FLaterCut;
}

bool TCollectionLayer::AwaitsCut(double scale) const {
    return FLaterCut && !FLaterCut->Dropped() && FLaterCut->Cut().Scale == scale;
}

void TCollectionLayer::KeepLaterCut(TLaterCut& cut) {
    if (FLaterCut.get() == &cut)
        FLaterCut.reset();
    // A cut the work stopped before, or of the group before it changed,
    // shows nothing it has now.
    if (!cut.Ran() || cut.Shape() != Shape() || FImageStale)
        return;
    if (cut.Cut().Table) {
        FBitmap = std::move(cut.Image());
        KeepTableImage();
        return;
    }
    TGroupImageCache::TEntry& v = FImages.ForCut(cut.Cut().Scale, Board().View().Scale());
    v.Bitmap = std::move(cut.Image());
    v.Area = cut.Cut().Shown;
    v.Shape = cut.Shape();
    LetGoOfTableImage();
}

void TCollectionLayer::CutTableImage(unsigned worker) {
    CutTableResolution(Board().Puzzle(), Board().CutPicture(), *FGroup, FBitmap,
                       Board().ViewCutScratch(worker));
    KeepTableImage();
}

void TCollectionLayer::KeepTableImage() {
    // The group's own bitmap holds it from its corner, whatever its size.
    FColourCut = true;
    FGroup->FImageX = 0;
    FGroup->FImageY = 0;
}

void TCollectionLayer::LetGoOfTableImage() {
    if (Board().View().Scale() != 1.0 && !Board().KeepsImagesInStrip()) {
        FBitmap = TBitmap32();
        FColourCut = false;
    }
}

TCollectionLayer::TStandIn TCollectionLayer::StandInFor(double scale) {
    // The image held at the scale nearest the target's, drawn that much
    // larger or smaller: the table's image counts as scale one.
    TGroupImageCache::TEntry* entry = FImages.Nearest(scale, Shape());
    const bool table = !FImageStale && FColourCut;
    if (table && (entry == nullptr ||
                  std::abs(std::log(entry->Scale / scale)) > std::abs(std::log(scale))))
        return {TStandIn::Table, nullptr};
    if (entry != nullptr)
        return {TStandIn::Held, entry};
    if (!FImageStale && Board().PictureBitmap() != nullptr)
        return {TStandIn::Likeness, nullptr};
    return {};
}

bool TCollectionLayer::PaintStandIn(const TRect& clip, const TRect& r, const TViewTarget& target) {
    const TStandIn standIn = StandInFor(target.Scale);
    if (standIn.Kind == TStandIn::None)
        return false;
    const bool likeness = standIn.Kind == TStandIn::Likeness;
    const bool fromTable = standIn.Kind == TStandIn::Table;
    TGroupImageCache::TEntry* entry = standIn.Entry;
    const TBitmap32* picture = Board().PictureBitmap();
    const int x = target.X(r.Left);
    const int y = target.Y(r.Top);
    TBitmap32& screen = target.Bitmap;
    const TRect before = screen.ClipRect();
    screen.SetClipRect(Intersect(before, target.Rect(clip)));
    const auto scaled = [](int v, double k) { return static_cast<int>(std::lround(v * k)); };
    const std::uint32_t alpha = FGroup->Selected() ? SelectedAlpha : 0xFF;
    if (likeness) {
        const TPuzzle& puzzle = Board().Puzzle();
        const double k = target.Scale;
        DrawLikeness(screen, {x, y, x + scaled(FGroup->FWidth, k), y + scaled(FGroup->FHeight, k)},
                     FCoverage, *picture,
                     PictureCopyRects(puzzle, MeasureGroup(puzzle, *FGroup), picture->Width(),
                                      picture->Height()),
                     alpha);
    } else if (fromTable) {
        TBitmap32& image = FBitmap.Empty() ? Board().PieceStrip() : FBitmap;
        const double k = target.Scale;
        image.SetDrawMode(TDrawMode::dmBlend);
        image.SetMasterAlpha(alpha);
        screen.Draw({x, y, x + scaled(FGroup->FWidth, k), y + scaled(FGroup->FHeight, k)},
                    {FGroup->FImageX, FGroup->FImageY, FGroup->FImageX + FGroup->FWidth,
                     FGroup->FImageY + FGroup->FHeight},
                    image);
    } else {
        const TRect& a = entry->Area;
        const double k = target.Scale / entry->Scale;
        TBitmap32& image = entry->Bitmap;
        image.SetDrawMode(TDrawMode::dmBlend);
        image.SetMasterAlpha(alpha);
        screen.Draw({x + scaled(a.Left, k), y + scaled(a.Top, k), x + scaled(a.Right, k),
                     y + scaled(a.Bottom, k)},
                    image.BoundsRect(), image);
    }
    screen.SetClipRect(before);
    return true;
}

void TCollectionLayer::PaintScaled(const TRect& clip, const TRect& r, const TViewTarget& target) {
    const std::optional<TViewCut> cut = ViewCutFor(clip, r, target);
    if (!cut)
        return;
    TGroupImageCache::TEntry* held = FImages.Holding(cut->Scale, cut->Needed, Shape());
    if (held == nullptr) {
        if (AwaitsCut(cut->Scale) && PaintStandIn(clip, r, target))
            return;
        CutViewImage(*cut, 0);
        held = FImages.At(cut->Scale);
    }
    TGroupImageCache::TEntry& cutImage = *held;
    TBitmap32& image = cutImage.Bitmap;
    image.SetDrawMode(TDrawMode::dmBlend);
    image.SetMasterAlpha(FGroup->Selected() ? SelectedAlpha : 0xFF);
    target.Bitmap.Draw(cut->Needed.Offset(cut->At.X, cut->At.Y),
                       cut->Needed.Offset(-cutImage.Area.Left, -cutImage.Area.Top), image);
}

void TCollectionLayer::CutViewImage(const TViewCut& cut, unsigned worker) {
    TGroupImageCache::TEntry& v = FImages.ForCut(cut.Scale, Board().View().Scale());
    CutAtScale(Board().Puzzle(), Board().PictureBitmap(), *FGroup, cut.Scale, cut.Shown, v.Bitmap,
               Board().ViewCutScratch(worker));
    v.Area = cut.Shown;
    v.Shape = Shape();
    LetGoOfTableImage();
}

void TCollectionLayer::DropViewImages() {
    DropLaterCut();
    FImages.Clear();
    if (!Board().KeepsImagesInStrip()) {
        FBitmap = TBitmap32();
        FColourCut = false;
    }
}

void TCollectionLayer::ShiftByAnchor(int x, int y) {
    const TRect r = RoundRect(Location()).Offset(x - FAnchor.X, y - FAnchor.Y);
    SetLocation(ToFloatRect(r));
}

} // namespace jigsaws

#include "board/CollectionLayer.h"

#include <algorithm>
#include <cmath>

#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "board/ScaledPicture.h"
#include "model/CollectionContainer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"
#include "platform/ViewTarget.h"

namespace jigsaws {

namespace {

// Master alpha of a group marked by a rubber band.
constexpr std::uint8_t SelectedAlpha = 96;

} // namespace

TCollectionLayer::TCollectionLayer(TLayerCollection& owner, TG32_CustomPuzzle& board,
                                   TPieceCollection& group)
    : TCustomPuzzleLayer(owner, board), FGroup(&group) {
    FollowGroup();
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
    // Groups in boxes are painted by their window.
    if (!FGroup->FContainer->HasWindow() && FGroup->IsVisible())
        PaintGroup({}, target);
}

TRect TCollectionLayer::Clip() const {
    const auto* window = Board().WindowOf(*FGroup->FContainer);
    return window != nullptr && !FDragging ? window->FClientRect : Board().GetClientRect();
}

void TCollectionLayer::PaintGroup(TPoint shift, const TViewTarget& target) {
    const TRect r = RoundRect(Location()).Offset(shift.X, shift.Y);
    if (target.IsOneToOne())
        PaintOneToOne(Clip(), r, target);
    else
        PaintScaled(Clip(), r, target);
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

bool TCollectionLayer::PlanViewCut(const TViewTarget& target) {
    FPlannedCut.reset();
    // As Paint would paint the group: on the table, shown, through a view
    // that is not one to one.
    if (target.IsOneToOne() || FGroup->FContainer->FLayer != nullptr || !FGroup->IsVisible())
        return false;
    const std::optional<TViewCut> cut = ViewCutFor(Clip(), RoundRect(Location()), target);
    if (!cut || ViewImageHolds(*cut))
        return false;
    FPlannedCut = cut;
    return true;
}

void TCollectionLayer::CutPlannedView(unsigned worker) {
    if (FPlannedCut)
        CutViewImage(*FPlannedCut, worker);
    FPlannedCut.reset();
}

void TCollectionLayer::PaintScaled(const TRect& clip, const TRect& r, const TViewTarget& target) {
    const std::optional<TViewCut> cut = ViewCutFor(clip, r, target);
    if (!cut)
        return;
    if (!ViewImageHolds(*cut))
        CutViewImage(*cut, 0);
    TGroupImageCache::TEntry& cutImage = *FImages.At(cut->Scale);
    TBitmap32& image = cutImage.Bitmap;
    image.SetDrawMode(TDrawMode::dmBlend);
    image.SetMasterAlpha(FGroup->Selected() ? SelectedAlpha : 0xFF);
    target.Bitmap.Draw(cut->Needed.Offset(cut->At.X, cut->At.Y),
                       cut->Needed.Offset(-cutImage.Area.Left, -cutImage.Area.Top), image);
}

void TCollectionLayer::CutViewImage(const TViewCut& cut, unsigned worker) {
    TGroupImageCache::TEntry& v = FImages.ForCut(cut.Scale, Board().View().Scale());
    const double scale = cut.Scale;
    const TRect& shown = cut.Shown;
    const TPuzzle& puzzle = Board().Puzzle();
    const TBitmap32* picture = Board().PictureBitmap();
    const int pictureWidth = picture != nullptr ? picture->Width() : 0;
    const int pictureHeight = picture != nullptr ? picture->Height() : 0;
    TResampledPart part;
    if (picture != nullptr)
        ResamplePicturePart(*picture, scale,
                            ScaledPictureArea(puzzle, MeasureGroup(puzzle, *FGroup), scale,
                                              pictureWidth, pictureHeight, shown),
                            part);
    CutGroupAtScale(puzzle, *FGroup, scale, shown, part.Part(), pictureWidth, pictureHeight,
                    v.Bitmap, Board().ViewCutScratch(worker));
    v.Area = shown;
    v.Shape = Shape();
}

void TCollectionLayer::DropViewImages() {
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

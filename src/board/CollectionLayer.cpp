#include "board/CollectionLayer.h"

#include <algorithm>

#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "model/CollectionContainer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"

namespace jigsaws {

namespace {

// Master alpha of a group marked by a rubber band.
constexpr std::uint8_t SelectedAlpha = 96;

} // namespace

TCollectionLayer::TCollectionLayer(TLayerCollection& owner, TG32_CustomPuzzle& board,
                                   TPieceCollection& group)
    : TCustomPuzzleLayer(owner, board), FGroup(&group) {}

TBitmap32& TCollectionLayer::ImageBitmap() {
    if (FImageStale)
        Board().RecutGroupImage(*this);
    return FBitmap.Empty() ? Board().PieceStrip() : FBitmap;
}

TRect TCollectionLayer::View() const {
    if (const auto* window = ContainerLayerOf(*FGroup->FContainer))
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
    const int sx = Round((static_cast<long double>(x) - a.Left) * FGroup->FWidth / w) + FGroup->FImageX;
    const int sy = Round((static_cast<long double>(y) - a.Top) * FGroup->FHeight / h) + FGroup->FImageY;
    return AlphaComponent(ImageBitmap().PixelOrTransparent(sx, sy)) != 0;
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
            puzzle.FCarried->Add(FGroup, false);
            Changed();
        } else {
            TCollectionContainer* target = puzzle.BoxAt({x, y});
            if (target == nullptr)
                target = &puzzle.Table();
            target->Add(FGroup, true);
            FGroup->JoinNeighbours();
        }
        FGroup->FContainer->UpdateOverflow();
        board.UpdateCursor();
        puzzle.BringBoxesToFront();
    }
    TCustomPuzzleLayer::MouseUp(button, shift, x, y);
}

void TCollectionLayer::Paint(TBitmap32& buffer) {
    // Groups in boxes are painted by their window.
    if (FGroup->FContainer->FLayer == nullptr && FGroup->IsVisible())
        PaintGroup(0, 0, buffer);
}

void TCollectionLayer::PaintGroup(int offsetX, int offsetY, TBitmap32& buffer) {
    const auto* window = ContainerLayerOf(*FGroup->FContainer);
    const TRect clip = window != nullptr && !FDragging ? window->FClientRect
                                                       : Board().GetClientRect();
    PaintClipped(clip, offsetX, offsetY, buffer);
}

void TCollectionLayer::PaintClipped(const TRect& clip, int offsetX, int offsetY,
                                    TBitmap32& buffer) {
    const TRect c = clip.Offset(-offsetX, -offsetY);
    const TRect r = RoundRect(Location()).Offset(-offsetX, -offsetY);
    const TRect d = Intersect(c, r);
    if (d.IsEmpty())
        return;
    const int cutLeft = std::max(0, c.Left - r.Left);
    const int cutTop = std::max(0, c.Top - r.Top);
    const int cutRight = std::max(0, r.Right - c.Right);
    const int cutBottom = std::max(0, r.Bottom - c.Bottom);
    const TRect s{FGroup->FImageX + cutLeft, FGroup->FImageY + cutTop,
                  FGroup->FImageX + FGroup->FWidth - cutRight,
                  FGroup->FImageY + FGroup->FHeight - cutBottom};
    // The strip is shared by every single piece, so its draw settings are set
    // for each paint.
    TBitmap32& image = ImageBitmap();
    image.SetDrawMode(TDrawMode::dmBlend);
    image.SetMasterAlpha(FGroup->Selected() ? SelectedAlpha : 0xFF);
    buffer.Draw(d, s, image);
}

void TCollectionLayer::ShiftByAnchor(int x, int y) {
    const TRect r = RoundRect(Location()).Offset(x - FAnchor.X, y - FAnchor.Y);
    SetLocation(ToFloatRect(r));
}

} // namespace jigsaws

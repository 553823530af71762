/*
 * Runs the rubber band gesture through one selection layer. Begin adds the layer and sizes it at
 * the press point; MoveTo resizes it and re-marks every group of its container; Finish passes the
 * selected groups to the puzzle's carried set and deletes the layer. MoveTo and Finish dereference
 * FLayer, so Begin must come first, and nothing may follow Finish until the next Begin.
 */
#include "board/RubberBand.h"

#include "board/CollectionLayer.h"
#include "board/LayerLookup.h"
#include "board/SelectionLayer.h"
#include "model/Puzzle.h"

namespace jigsaws {

TRubberBand::TRubberBand(TLayerCollection& layers, const TLayerLookup& lookup)
    : FLayers(layers), FLookup(lookup) {}

void TRubberBand::Begin(const TRect& bounds, TPoint at, TCollectionContainer& container) {
    FLayer = &FLayers.Add<TSelectionLayer>(bounds, at, container);
    FLayer->SetLocation(ToFloatRect(FLayer->SelectionRect(at.X, at.Y)));
}

void TRubberBand::MoveTo(int x, int y) {
    const TRect r = FLayer->SelectionRect(x, y);
    FLayer->SetLocation(ToFloatRect(r));
    const TPuzzle& puzzle = *FLayer->FContainer->FPuzzle;
    for (const auto& group : FLayer->FContainer->FGroups) {
        bool selected = false;
        if (group->IsVisible())
            for (const auto& piece : group->FPieces) {
                const TPoint c = puzzle.PieceCentre(*piece);
                // The test includes the band's right and bottom edges, so a centre lying on the
                // frame counts as inside.
                if (c.X >= r.Left && c.X <= r.Right && c.Y >= r.Top && c.Y <= r.Bottom) {
                    selected = true;
                    break;
                }
            }
        // Every group is set each move, so a group the band leaves is deselected again.
        group->SetSelected(selected);
        // The carried groups are put down around the band's centre.
        if (TCollectionLayer* layer = FLookup.LayerOf(*group); selected && layer != nullptr) {
            const TRect g = RoundRect(layer->Location());
            // With the band from 100 to 200 across and the group's left edge at 120, the anchor is
            // 150 - 120 = 30.
            layer->SetAnchor(r.Left + r.Width() / 2 - g.Left, r.Top + r.Height() / 2 - g.Top);
        }
    }
}

void TRubberBand::Finish() {
    TCollectionContainer& container = *FLayer->FContainer;
    for (int i = container.Count() - 1; i >= 0; --i) {
        TPieceCollection* group = container.Groups(i);
        // Null entries are skipped.
        if (group != nullptr && group->Selected()) {
            group->SetSelected(false);
            container.FPuzzle->Carried().Add(group, false);
        }
    }
    FLayers.Delete(FLayer);
    FLayer = nullptr;
}

} // namespace jigsaws

/*
 * Provides a board for tests that builds a TPuzzle over itself and keeps a fake layer in FLayers
 * for each box window and, once pieces are cut, for each piece group, plus a hidden magnifier
 * layer kept above them all. The puzzle reports changes back through GroupMoved, BoxMoved,
 * Restacked and the like, and the board finds the matching layer through FWindows or FGroupLayers
 * and makes it follow. NewPuzzle, LoadFromFile and LoadFromBytes each end by making group layers,
 * closing every box and bringing boxes to the front. Events collects the notifications a test can
 * check.
 */
#include "FakeBoard.h"
#include "PieceLookup.h"

#include <algorithm>
#include <stdexcept>

#include "model/SavedGame.h"

namespace jigsaws::testing {

TFakeBoard::TFakeBoard(TRect client, int pictureWidth, int pictureHeight)
    : FClient(client), FPictureWidth(pictureWidth), FPictureHeight(pictureHeight) {
    // The magnifier is made before the puzzle exists, hidden and ignoring the mouse, so Restacked
    // can always lift it above the rest.
    FMagnifier = &FLayers.Add<TPositionedLayer>();
    FMagnifier->SetVisible(false);
    FMagnifier->SetMouseEvents(false);
    FPuzzle = std::make_unique<TPuzzle>(*this);
    for (int id = 0; id < FPuzzle->BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        TFakeBoxLayer& window = FLayers.Add<TFakeBoxLayer>(box);
        box.FLayer = &window;
        FWindows[&box] = &window;
        // Every box window starts at the same location.
        window.SetLocation({100, 100, 400, 400});
    }
    // The real board stays silent while its window is being built.
    Events.clear();
}

// The puzzle goes first, while the body runs, so whatever it reports on the way out still finds
// the layers and maps alive.
TFakeBoard::~TFakeBoard() { FPuzzle.reset(); }

// Example: a location of 100,100,400,400 gives an area of 101,128,399,372.
TRect TFakeBoard::BoxArea(const TCollectionContainer& box) const {
    // A window with bars of 28 pixels above and below and a one-pixel frame.
    const TRect r = RoundRect(box.Location());
    return {r.Left + 1, r.Top + 28, r.Right - 1, r.Bottom - 28};
}

// A group never given an offset is grabbed at 0,0.
TPoint TFakeBoard::GrabOffset(const TPieceCollection& group) const {
    const auto it = FGrabOffsets.find(&group);
    return it == FGrabOffsets.end() ? TPoint{0, 0} : it->second;
}

void TFakeBoard::GroupMoved(TPieceCollection& group, const TFloatRect&) {
    if (const auto it = FGroupLayers.find(&group); it != FGroupLayers.end())
        it->second->Follow();
}

void TFakeBoard::GroupReshaped(TPieceCollection& group) { PlaceInStrip(group); }

// The group's pointer is cleared after its layer is deleted, so a later Restacked skips it.
void TFakeBoard::GroupRemoved(TPieceCollection& group) {
    FGroupLayers.erase(&group);
    FLayers.Delete(group.FLayer);
    group.FLayer = nullptr;
}

void TFakeBoard::BoxMoved(TCollectionContainer& box) {
    if (const auto it = FWindows.find(&box); it != FWindows.end())
        it->second->Follow();
}

// The topmost item goes to the front with the magnifier lifted above it; otherwise the item goes
// just above the layer of the item below, and nothing moves when that item has no layer.
void TFakeBoard::Restacked(TPuzzleDataStructure& item) {
    if (item.FLayer == nullptr)
        return;
    const TStacking& stacking = FPuzzle->Stacking();
    if (stacking.IsTopmost(item)) {
        item.FLayer->TPositionedLayer::BringToFront();
        FMagnifier->BringToFront();
    } else if (const TPuzzleDataStructure* below = stacking.Below(item);
               below != nullptr && below->FLayer != nullptr) {
        item.FLayer->PutAbove(*below->FLayer);
    }
}

void TFakeBoard::RestackedAll() {
    FLayers.Reorder(StackedLayers(FPuzzle->Stacking()));
    FMagnifier->BringToFront();
}

// A single piece's picture lies in a vertical strip indexed in row order: column 2, row 1 of 4
// columns, with piece height 50 and margin 10, gives (2 + 4 * 1) * 70 = 420. Larger groups use the
// origin.
void TFakeBoard::PlaceInStrip(TPieceCollection& group) const {
    const TPuzzle& puzzle = *FPuzzle;
    if (group.Count() == 1) {
        const TPiece& piece = *group.FPieces.front();
        group.FImageX = 0;
        group.FImageY = (piece.FCol + piece.FRow * puzzle.Cols()) * (puzzle.PieceHeight() + 2 * puzzle.MarginY());
    } else {
        group.FImageX = group.FImageY = 0;
    }
}

void TFakeBoard::DoBoxToggle(bool isVisible) {
    Events.push_back(isVisible ? "toggle shown" : "toggle hidden");
}

// Every group in every container gets a new layer; this runs after a new or loaded game has
// replaced the groups.
void TFakeBoard::CutAllGroups() {
    for (const auto& container : FPuzzle->Containers())
        for (const auto& group : container->FGroups) {
            TFakeGroupLayer& layer = FLayers.Add<TFakeGroupLayer>(*group);
            group->FLayer = &layer;
            FGroupLayers[group.get()] = &layer;
            PlaceInStrip(*group);
        }
}

void TFakeBoard::CloseAllBoxes() {
    for (int id = 0; id < FPuzzle->BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        box.Close();
    }
}

void TFakeBoard::NewPuzzle(TDifficulty difficulty) {
    FPuzzle->NewGame(difficulty);
    DealPieces();
}

void TFakeBoard::NewPuzzle(TGridSize grid) {
    FPuzzle->NewGame(grid);
    DealPieces();
}

// Layers are made before closing, scattering and restacking, so the callbacks those steps cause
// find a layer for each group.
void TFakeBoard::DealPieces() {
    CutAllGroups();
    CloseAllBoxes();
    FPuzzle->Scatter();
    FPuzzle->BringBoxesToFront();
}

void TFakeBoard::LoadFromFile(const std::filesystem::path& fileName) {
    FPuzzle->LoadFromFile(fileName);
    ShowLoadedGame();
}

void TFakeBoard::LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    RestoreSavedGame(*FPuzzle, ReadSavedGame(bytes, fileName));
    ShowLoadedGame();
}

void TFakeBoard::ShowLoadedGame() {
    CutAllGroups();
    CloseAllBoxes();
    FPuzzle->BringBoxesToFront();
}

// The group's smallest column and row are found so that ColOffset and RowOffset measure the first
// piece from the group's top-left cell.
void TFakeBoard::PlaceGroup(TPieceCollection& group, int x, int y) {
    const TPiece& first = *group.FPieces.front();
    int minCol = first.FCol, minRow = first.FRow;
    for (const auto& piece : group.FPieces) {
        minCol = std::min(minCol, piece->FCol);
        minRow = std::min(minRow, piece->FRow);
    }
    // The location's corner lies one margin above and left of the group's
    // first cell; offsets are measured from that first cell.
    const int left = x - FPuzzle->MarginX() -
                     static_cast<int>(FPuzzle->ColOffset(first.FCol - minCol));
    const int top = y - FPuzzle->MarginY() -
                    static_cast<int>(FPuzzle->RowOffset(first.FRow - minRow));
    group.PlaceAt({left, top});
    group.UpdatePiecePositions();
}

TPiece& TFakeBoard::PieceAt(int col, int row) const {
    return testing::PieceAt(*FPuzzle, col, row);
}

// Assumes the piece belongs to a group.
TPieceCollection& TFakeBoard::GroupAt(int col, int row) const { return *PieceAt(col, row).FGroup; }

} // namespace jigsaws::testing

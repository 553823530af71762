#include "FakeBoard.h"
#include "PieceLookup.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "model/SavedGame.h"

namespace jigsaws::testing {

TFakeBoard::TFakeBoard(TRect client, int pictureWidth, int pictureHeight)
    : FClient(client), FPictureWidth(pictureWidth), FPictureHeight(pictureHeight) {
    FMagnifier = &FLayers.Add<TPositionedLayer>();
    FMagnifier->SetVisible(false);
    FMagnifier->SetMouseEvents(false);
    FPuzzle = std::make_unique<TPuzzle>(*this);
    for (int id = 0; id < FPuzzle->BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        box.FLayer = &FLayers.Add<TFakeBoxLayer>(box);
        box.FLayer->SetLocation({100, 100, 400, 400});
    }
    // The real board stays silent while its window is being built.
    Events.clear();
}

TFakeBoard::~TFakeBoard() { FPuzzle.reset(); }

TRect TFakeBoard::BoxArea(const TCollectionContainer& box) const {
    // A window with bars of 28 pixels above and below and a one-pixel frame.
    const TRect r = RoundRect(box.FLayer->Location());
    return {r.Left + 1, r.Top + 28, r.Right - 1, r.Bottom - 28};
}

TPoint TFakeBoard::GrabOffset(const TPieceCollection& group) const {
    const auto it = FGrabOffsets.find(&group);
    return it == FGrabOffsets.end() ? TPoint{0, 0} : it->second;
}

void TFakeBoard::CutGroup(TPieceCollection& group) {
    if (group.FPieces.empty())
        return;
    const TPuzzle& puzzle = *FPuzzle;
    int x0 = INT_MAX, y0 = INT_MAX, c0 = INT_MAX, r0 = INT_MAX, c1 = 0, r1 = 0;
    for (const auto& piece : group.FPieces) {
        x0 = std::min(x0, piece->FX);
        y0 = std::min(y0, piece->FY);
        c0 = std::min(c0, piece->FCol);
        r0 = std::min(r0, piece->FRow);
        c1 = std::max(c1, piece->FCol);
        r1 = std::max(r1, piece->FRow);
    }
    const int w = puzzle.FPieceWidth * (c1 - c0 + 1) + 2 * puzzle.FMarginX;
    const int h = puzzle.FPieceHeight * (r1 - r0 + 1) + 2 * puzzle.FMarginY;
    group.FLayer->SetLocation(ToFloatRect({x0, y0, x0 + w, y0 + h}));
    group.FWidth = w;
    group.FHeight = h;
    if (group.Count() == 1) {
        const TPiece& piece = *group.FPieces.front();
        group.FImageX = 0;
        group.FImageY = (piece.FCol + piece.FRow * puzzle.FCols) * (puzzle.FPieceHeight + 2 * puzzle.FMarginY);
    } else {
        group.FImageX = group.FImageY = 0;
    }
}

void TFakeBoard::DoBoxToggle(bool isVisible) {
    Events.push_back(isVisible ? "toggle shown" : "toggle hidden");
}

void TFakeBoard::CutAllGroups() {
    for (const auto& container : FPuzzle->FContainers)
        for (const auto& group : container->FGroups) {
            group->FLayer = &FLayers.Add<TPositionedLayer>();
            CutGroup(*group);
            const TRect r = RoundRect(group->FLayer->Location());
            group->FLayer->SetLocation(
                ToFloatRect(r.Offset(-FPuzzle->FMarginX, -FPuzzle->FMarginY)));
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

void TFakeBoard::PlaceGroup(TPieceCollection& group, int x, int y) {
    const TPiece& first = *group.FPieces.front();
    int minCol = first.FCol, minRow = first.FRow;
    for (const auto& piece : group.FPieces) {
        minCol = std::min(minCol, piece->FCol);
        minRow = std::min(minRow, piece->FRow);
    }
    // The location's corner lies one margin above and left of the group's
    // first cell; offsets are measured from that first cell.
    const int left = x - FPuzzle->FMarginX -
                     static_cast<int>(FPuzzle->ColOffset(first.FCol - minCol));
    const int top = y - FPuzzle->FMarginY -
                    static_cast<int>(FPuzzle->RowOffset(first.FRow - minRow));
    group.FLayer->SetLocation(
        ToFloatRect({left, top, left + group.FWidth, top + group.FHeight}));
    group.UpdatePiecePositions();
}

TPiece& TFakeBoard::PieceAt(int col, int row) const {
    return testing::PieceAt(*FPuzzle, col, row);
}

TPieceCollection& TFakeBoard::GroupAt(int col, int row) const { return *PieceAt(col, row).FGroup; }

} // namespace jigsaws::testing

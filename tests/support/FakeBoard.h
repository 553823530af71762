#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/Puzzle.h"
#include "model/IPuzzleBoard.h"
#include "platform/LayerCollection.h"

namespace jigsaws::testing {

// A box window stand-in: where the model places its box, hit wherever the box
// is shown, raised as the model stacks it.
class TFakeBoxLayer : public TPositionedLayer {
public:
    TFakeBoxLayer(TLayerCollection& owner, TCollectionContainer& box)
        : TPositionedLayer(owner), FBox(box) {
        Follow();
    }
    void SetLocation(const TFloatRect& value) override { FBox.SetLocation(value); }
    void Follow() { TPositionedLayer::SetLocation(FBox.Location()); }
    bool HitTest(int x, int y) override { return FBox.Hit({x, y}); }
    void BringToFront() override { FBox.FPuzzle->Raise(FBox); }

private:
    TCollectionContainer& FBox;
};

// A group's layer stand-in: where the model places the group; moving it moves
// the group.
class TFakeGroupLayer : public TPositionedLayer {
public:
    TFakeGroupLayer(TLayerCollection& owner, TPieceCollection& group)
        : TPositionedLayer(owner), FGroup(group) {
        Follow();
    }
    void SetLocation(const TFloatRect& value) override { FGroup.SetLocation(value); }
    void BringToFront() override { FGroup.BringToFront(); }
    void Follow() { TPositionedLayer::SetLocation(FGroup.Location()); }

private:
    TPieceCollection& FGroup;
};

// The board as the model sees it, without pixels: layers, a client rectangle,
// group images reduced to their rectangles, and a log of what the model asked
// for. It builds itself in the real board's order: magnifier, model, box
// windows.
class TFakeBoard : public IPuzzleBoard {
public:
    explicit TFakeBoard(TRect client = {0, 0, 1200, 900}, int pictureWidth = 0,
                        int pictureHeight = 0);
    ~TFakeBoard() override;

    int PictureWidth() const override { return FPictureWidth; }
    int PictureHeight() const override { return FPictureHeight; }
    TRect GetClientRect() const override { return FClient; }
    TRect BoxArea(const TCollectionContainer& box) const override;
    TPoint GrabOffset(const TPieceCollection& group) const override;
    void GroupMoved(TPieceCollection& group, const TFloatRect& before) override;
    void GroupReshaped(TPieceCollection& group) override;
    void GroupRemoved(TPieceCollection& group) override;
    void BoxMoved(TCollectionContainer& box) override;
    // Without pixels a window has nothing to repaint.
    void BoxChanged(TCollectionContainer&) override {}
    void Restacked(TPuzzleDataStructure& item) override;
    void RestackedAll() override;
    // Without pixels the keys are whatever the test gave the pieces.
    void KnowColourKeys(TCollectionContainer&) override {}
    void Repaint() override { ++RepaintCount; }
    void Changed() override { ++ChangedCount; }
    void DoBoxToggle(bool isVisible) override;
    void DoSort() override { Events.push_back("sort"); }
    void CheckCompleted() override { Events.push_back("joined"); }
    void UpdateCursor() override { ++CursorUpdates; }

    // Where a single piece's image lies in the board's strip.
    void PlaceInStrip(TPieceCollection& group) const;

    // A new game as the board deals it: pieces, one layer and image per group,
    // boxes closed, scattered, boxes raised.
    void NewPuzzle(TDifficulty difficulty);
    void NewPuzzle(TGridSize grid);
    void CutAllGroups();
    void CloseAllBoxes();
    // A saved game as the board loads it: the model reads it, then every group
    // gets its layer and image, the boxes close and are raised. A refused or
    // unreadable file throws and changes nothing.
    void LoadFromFile(const std::filesystem::path& fileName);
    // The same from bytes in memory, refused under the given file name.
    void LoadFromBytes(std::span<const std::uint8_t> bytes, const std::string& fileName = "game.pcp");

    // Puts the group's first piece's cell top-left at (x, y) on the board.
    void PlaceGroup(TPieceCollection& group, int x, int y);
    // The group that holds the piece at a grid cell.
    TPieceCollection& GroupAt(int col, int row) const;
    TPiece& PieceAt(int col, int row) const;

    TPuzzle& Puzzle() const { return *FPuzzle; }

    TRect FClient;
    int FPictureWidth;
    int FPictureHeight;
    TLayerCollection FLayers;
    TPositionedLayer* FMagnifier = nullptr;
    std::unique_ptr<TPuzzle> FPuzzle;
    std::map<const TPieceCollection*, TPoint> FGrabOffsets;

    std::vector<std::string> Events;
    int RepaintCount = 0;
    int ChangedCount = 0;
    int CursorUpdates = 0;

private:
    void DealPieces();
    void ShowLoadedGame();

    // Which layer shows which group or box, as the real board keeps it.
    std::map<const TPieceCollection*, TFakeGroupLayer*> FGroupLayers;
    std::map<const TCollectionContainer*, TFakeBoxLayer*> FWindows;
};

} // namespace jigsaws::testing

// Taking the board apart into a snapshot and putting it back: the seam that
// undo and the automatic save build on.

#include "board/BoardSnapshot.h"

#include "board/CollectionLayer.h"
#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

#include <algorithm>
#include <utility>
#include <map>

namespace jigsaws {

namespace {

std::pair<int, int> GroupName(const TPieceCollection& group) {
    const TPiece& first = *group.FPieces.front();
    return {first.FCol, first.FRow};
}

std::pair<int, int> BoxName(int boxID) {
    return {-1, boxID};
}

} // namespace

bool SamePieces(const TBoardSnapshot& a, const TBoardSnapshot& b) {
    if (a.Stacking != b.Stacking || a.Game.HiddenBoxEnabled != b.Game.HiddenBoxEnabled ||
        a.Game.Difficulty != b.Game.Difficulty)
        return false;
    return std::equal(a.Game.Containers.begin(), a.Game.Containers.end(),
                      b.Game.Containers.begin(),
                      [](const TSavedContainer& x, const TSavedContainer& y) {
                          return x.Groups == y.Groups && x.Enabled == y.Enabled;
                      });
}

TBoardSnapshot TG32_CustomPuzzle::TakeSnapshot() const {
    TBoardSnapshot snapshot{CaptureSavedGame(*FPuzzle), {}};
    for (int i = 0; i < FLayers.Count(); ++i) {
        const TPositionedLayer* layer = &FLayers.Layer(i);
        if (const auto* group = dynamic_cast<const TCollectionLayer*>(layer)) {
            if (!group->FGroup->FPieces.empty())
                snapshot.Stacking.push_back(GroupName(*group->FGroup));
        } else if (const auto* window = dynamic_cast<const TContainerLayer*>(layer)) {
            snapshot.Stacking.push_back(BoxName(FPuzzle->IndexOfContainer(window->FContainer) - 1));
        }
    }
    return snapshot;
}

void TG32_CustomPuzzle::RestoreSnapshot(const TBoardSnapshot& snapshot) {
    // The boxes keep their names, colours and windows as they are now: those
    // are not part of a move. A box the snapshot had not yet unlocked closes.
    TSavedGame game = snapshot.Game;
    for (std::size_t i = 0; i < SavedContainerCount; ++i) {
        const TCollectionContainer& now = *FPuzzle->FContainers[i];
        TSavedContainer& saved = game.Containers[i];
        saved.Caption = now.FCaption;
        saved.Color = now.FColor;
        saved.Visible = now.IsVisible() && saved.Enabled;
        if (now.FLayer != nullptr)
            saved.Location = now.FLayer->Location();
    }
    game.ShowKinds = FPuzzle->FShowKinds;
    // A step back keeps the view the player chose.
    TBoardView view = FView;
    const bool fitted = FFitted;
    RestoreGame(game);
    if (!fitted) {
        view.Clamp(FTable.Width, FTable.Height, width(), height());
        FFitted = false;
        SetView(view);
    }

    std::map<std::pair<int, int>, TPositionedLayer*> layers;
    for (int id = 0; id < BoxCount(); ++id)
        layers.emplace(BoxName(id), FPuzzle->Container(id)->FLayer);
    for (const auto& container : FPuzzle->FContainers)
        for (const auto& group : container->FGroups)
            if (!group->FPieces.empty() && group->FLayer != nullptr)
                layers.emplace(GroupName(*group), group->FLayer);
    for (const auto& name : snapshot.Stacking)
        if (const auto it = layers.find(name); it != layers.end())
            it->second->BringToFront();
    FMagnifierLayer->BringToFront();
    update();
}

// Builds the board for a game in memory: the groups' layers and images, the
// boxes as the game has them.
void TG32_CustomPuzzle::RestoreGame(const TSavedGame& game) {
    RestoreSavedGame(*FPuzzle, game);
    AddGroupLayers();
    for (int id = 0; id < BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        box.FLayer->Changed();
        box.DoStateChange();
    }
    FPuzzle->BringBoxesToFront();
    UpdateCursor();
    SizeTable();
    ZoomToFit();
    CutAllGroups();
}

} // namespace jigsaws

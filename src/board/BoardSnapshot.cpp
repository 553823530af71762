// Taking the board's pieces into a snapshot and putting them back: the seam
// that undo and the automatic save build on.

#include "board/BoardSnapshot.h"

#include "board/ContainerLayer.h"
#include "board/PuzzleBoard.h"
#include "model/Puzzle.h"

namespace jigsaws {

TBoardSnapshot TG32_CustomPuzzle::TakeSnapshot() const { return CaptureSnapshot(*FPuzzle); }

void TG32_CustomPuzzle::RestoreSnapshot(const TBoardSnapshot& snapshot) {
    if (!jigsaws::RestoreSnapshot(*FPuzzle, snapshot)) {
        // Another game's pieces: that game is built whole, with the boxes'
        // names, colours and windows as they are now, and then put in order.
        StopViewCuts();
        TSavedGame game = snapshot.Game;
        for (std::size_t i = 0; i < SavedContainerCount; ++i) {
            const TCollectionContainer& now = *FPuzzle->Containers()[i];
            TSavedContainer& saved = game.Containers[i];
            saved.Caption = now.FCaption;
            saved.Color = now.FColor;
            saved.Visible = now.IsVisible() && saved.Enabled;
            if (now.HasWindow())
                saved.Location = now.Location();
        }
        game.ShowKinds = FPuzzle->ShowKinds();
        RestoreSavedGame(*FPuzzle, game);
        jigsaws::RestoreSnapshot(*FPuzzle, snapshot);
    }
    // Only the groups made anew need layers and images.
    AddGroupLayers();
    FollowStacking();
    for (int id = 0; id < BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        BoxChanged(box);
        box.DoStateChange();
    }
    UpdateCursor();
    // A step back keeps the view the player chose, only refitting a view that
    // shows the whole table to a table that grew or shrank.
    SizeTable();
    CutAllGroups();
    update();
    FKeyboard.GameReplaced();
}

// Builds the board for a game in memory: the groups' layers and images, the
// boxes as the game has them.
void TG32_CustomPuzzle::RestoreGame(const TSavedGame& game) {
    FKeyboard.Hide();
    StopViewCuts();
    RestoreSavedGame(*FPuzzle, game);
    AddGroupLayers();
    for (int id = 0; id < BoxCount(); ++id) {
        TCollectionContainer& box = *FPuzzle->Container(id);
        BoxChanged(box);
        box.DoStateChange();
    }
    FPuzzle->BringBoxesToFront();
    UpdateCursor();
    SizeTable();
    ZoomToFit();
    CutAllGroups();
}

} // namespace jigsaws

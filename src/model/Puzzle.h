#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "model/CollectionContainer.h"
#include "model/ModelTypes.h"
#include "model/Stacking.h"
#include "platform/Geometry.h"
#include "platform/Random.h"

namespace jigsaws {

class IPuzzleBoard;

// The grid a challenge cuts; 0 x 0 for a value outside the four challenges.
TGridSize ChallengeGrid(TDifficulty value);

// The root of the puzzle model: the table, the ten boxes and the carried set,
// the challenge and the geometry of the cut.
class TPuzzle {
public:
    explicit TPuzzle(IPuzzleBoard& board);
    ~TPuzzle();
    TPuzzle(const TPuzzle&) = delete;
    TPuzzle& operator=(const TPuzzle&) = delete;

    void Clear();
    void SetDifficulty(TDifficulty value);
    // A grid of the player's own choice, dealt like the easiest challenge
    // (no hidden box) with the cells of its own size.
    void SetGrid(TGridSize grid);
    // The grid this game is cut into, and whether it is not its challenge's.
    TGridSize Grid() const { return {FCols, FRows}; }
    bool HasCustomGrid() const { return Grid() != ChallengeGrid(FDifficulty); }
    void CreatePieces();
    void Scatter();
    // Deals as Scatter does, but lays the table's pieces out in rows around
    // the picture's place, in an order of chance, none covering another.
    void DealInRows();
    void NewGame(TDifficulty value);
    void NewGame(TGridSize grid);

    // Distance from the cell of column 0 (row 0) to that of column (row) n.
    float ColOffset(int n) const;
    float RowOffset(int n) const;

    // The board that shows the model, and all the model asks of it.
    IPuzzleBoard& Board() const { return FBoard; }

    // The table, then boxes 1 to 10.
    const std::vector<std::unique_ptr<TCollectionContainer>>& Containers() const {
        return FContainers;
    }
    // The groups picked up with the right button, which follow the pointer.
    TCollectionContainer& Carried() const { return *FCarried; }

    TDifficulty Difficulty() const { return FDifficulty; }
    // The grid and the size of a cell, in board pixels.
    int Cols() const { return FCols; }
    int Rows() const { return FRows; }
    int PieceWidth() const { return FPieceWidth; }
    int PieceHeight() const { return FPieceHeight; }
    // Room around a cell for a tab that bulges out of it.
    int MarginX() const { return FMarginX; }
    int MarginY() const { return FMarginY; }
    // Sets a grid no challenge deals, with its cell size, and the outlines
    // for it; the pieces are still to be made.
    void SetGrid(TGridSize grid, int pieceWidth, int pieceHeight);

    // The outlines of a cell's sides, scaled to the cell: a tab and a flat
    // side, across (H) and down (V).
    const TArrayOfFloatPoint& TabUp() const { return FTabUp; }
    const TArrayOfFloatPoint& TabDown() const { return FTabDown; }
    const TArrayOfFloatPoint& TabLeft() const { return FTabLeft; }
    const TArrayOfFloatPoint& TabRight() const { return FTabRight; }
    const TArrayOfFloatPoint& FlatH() const { return FFlatH; }
    const TArrayOfFloatPoint& FlatV() const { return FFlatV; }

    // Which pieces show: edge, centre or both. Setting them repaints.
    TPieceKinds ShowKinds() const { return FShowKinds; }
    void SetShowKinds(TPieceKinds value);
    // Takes the kinds a saved game holds while the game is being built,
    // before the board shows it: no repaint.
    void RestoreShowKinds(TPieceKinds value) { FShowKinds = value; }
    TSortMode SortMode() const { return FSortMode; }
    void SetSortMode(TSortMode value) { FSortMode = value; }

    // How close, in pixels, a true neighbour must lie to be joined.
    int SnapDistance() const { return FSnapDistance; }
    void SetSnapDistance(int value) { FSnapDistance = value; }
    // Auto-solve widens the snapping distance until every neighbour joins.
    bool AutoSolve() const { return FSnapDistance >= AutoSolveSnapDistance; }
    void SetAutoSolve(bool value) {
        FSnapDistance = value ? AutoSolveSnapDistance : NormalSnapDistance;
    }

    // Deals the sides and scatters the pieces.
    TRandom& Generator() { return FRandom; }

    // While true the board repaints after every join step; TRepaintPause
    // switches it.
    bool AutoRefresh() const { return FAutoRefresh; }

    // Box ID -1 is the table, 0 to 9 the boxes; nil past the end.
    TCollectionContainer* Container(int boxID) const;
    int BoxCount() const { return static_cast<int>(FContainers.size()) - 1; }
    int IndexOfContainer(const TCollectionContainer* container) const;
    TCollectionContainer& Table() const { return *FContainers.front(); }
    TCollectionContainer& HiddenBox() const { return *FContainers.back(); }
    // Groups in all containers and the carried set.
    int GroupCount() const;
    // The box whose window is topmost among those whose hit test takes the
    // point, nullptr where no box window is.
    TCollectionContainer* BoxAt(TPoint p) const;
    // The centre of a piece's cell on the board: what decides whether a piece
    // lies inside an area.
    TPoint PieceCentre(const TPiece& piece) const {
        return {piece.FX + FPieceWidth / 2, piece.FY + FPieceHeight / 2};
    }
    // The point moved onto the board's client rectangle.
    TPoint ClampToBoard(TPoint p) const;

    void BringBoxesToFront();

    // The groups and box windows bottom to top.
    const TStacking& Stacking() const { return FStacking; }
    // Raises a group or a box window alone above everything.
    void Raise(TPuzzleDataStructure& item);
    // Raises the items above everything, in their order, at once.
    void RaiseAll(const std::vector<TPuzzleDataStructure*>& items);
    // Moves an item to a place in the stacking order, as a list move does.
    void Restack(TPuzzleDataStructure& item, std::size_t position);
    // Takes the stacking order of a snapshot, which names the same items.
    void AssignStacking(std::vector<TPuzzleDataStructure*> order);
    // Frees a group taken out of its container, with its place in the
    // stacking order; the board lets go of its layer.
    void Discard(std::unique_ptr<TPieceCollection> group);
    // A new group's place in the stacking order: on top.
    void Stack(TPieceCollection& group) { FStacking.Push(group); }

    // Where a group let go at a board point lands: the topmost box window
    // there, else the table.
    TCollectionContainer& DropTargetAt(TPoint p) const;
    // Puts a group into a box or onto the table (kept within reach there)
    // and joins whatever fits: every drop, by the mouse, of the carried set
    // or of a box emptied.
    void DropGroup(TPieceCollection& group, TCollectionContainer& target);

    // Put the carried groups down; true when at least one was put down.
    bool DropCarriedAt(TPoint p);
    bool DropCarriedInto(TCollectionContainer* box);
    bool DropCarried(TCollectionContainer* target, TPoint p);
    // Puts every carried group down where it lies now, into the topmost box
    // window under its grab point, else onto the table, joining what fits:
    // the keyboard's drop. True when at least one was put down.
    bool DropCarriedInPlace();
    // Takes a group out of its box onto the table beside the box's window,
    // where the window does not cover it, and joins what fits there.
    void TakeToTable(TPieceCollection& group);

    // Writes the game to a saved-game file, replacing it only once all of it
    // is written; groups being carried are saved on the table. Throws
    // EFileError.
    void SaveToFile(const std::filesystem::path& fileName) const;
    // Replaces the game by the one in a saved-game file. A file that cannot be
    // read (EFileError) or is refused (EInvalidSavedGame) leaves the game as
    // it was. The board then cuts the groups' images, closes the boxes and
    // raises them.
    void LoadFromFile(const std::filesystem::path& fileName);

    // Where a container's pieces lie: a box's window inner area, the board's
    // client rectangle for the table.
    TRect ContainerArea(const TCollectionContainer& container) const;

private:
    friend class TRepaintPause;

    bool HasPicture() const;
    // The cells follow the picture, when there is one, and the geometry the
    // cells.
    void FitCellsToPicture();
    // Scatter and DealInRows: the hidden pieces first, then every container.
    void Deal(bool tableInRows);
    // The margins and the outlines for the grid and cell size now set.
    void ComputeGeometry();

    IPuzzleBoard& FBoard;
    std::vector<std::unique_ptr<TCollectionContainer>> FContainers;
    std::unique_ptr<TCollectionContainer> FCarried;
    TPieceKinds FShowKinds = pkBoth;
    TSortMode FSortMode = smShape;
    int FPieceWidth = 0;
    int FPieceHeight = 0;
    int FCols = 0;
    int FRows = 0;
    int FMarginY = 0;
    int FMarginX = 0;
    TDifficulty FDifficulty = dfEasy;
    TArrayOfFloatPoint FTabUp;
    TArrayOfFloatPoint FTabDown;
    TArrayOfFloatPoint FTabLeft;
    TArrayOfFloatPoint FTabRight;
    TArrayOfFloatPoint FFlatH;
    TArrayOfFloatPoint FFlatV;
    TStacking FStacking;
    int FSnapDistance = NormalSnapDistance;
    TRandom FRandom;
    bool FAutoRefresh = true;
};

// Sets whether the board repaints after every join step for as long as it
// lives, then restores what was set before, also when a join throws.
class TRepaintPause {
public:
    TRepaintPause(TPuzzle& puzzle, bool repaintEachStep = false)
        : FPuzzle(puzzle), FPrevious(puzzle.FAutoRefresh) {
        puzzle.FAutoRefresh = repaintEachStep;
    }
    ~TRepaintPause() { FPuzzle.FAutoRefresh = FPrevious; }
    TRepaintPause(const TRepaintPause&) = delete;
    TRepaintPause& operator=(const TRepaintPause&) = delete;

private:
    TPuzzle& FPuzzle;
    bool FPrevious;
};

} // namespace jigsaws

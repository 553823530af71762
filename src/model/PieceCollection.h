#pragma once

#include <memory>
#include <vector>

#include "model/ModelTypes.h"
#include "model/Piece.h"
#include "model/PuzzleDataStructure.h"
#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TPuzzle;
class TPieceCollection;

// Where a group's image lies and what it spans: the cells of its pieces plus a
// margin on every side for the tabs that bulge out of them.
struct TGroupGeometry {
    int X0 = 0; // smallest FX
    int Y0 = 0; // smallest FY
    int C0 = 0, C1 = 0, R0 = 0, R1 = 0; // column and row span
    int Width = 0;
    int Height = 0;
    TRect Location() const { return {X0, Y0, X0 + Width, Y0 + Height}; }
};

// Measures a group without cutting anything; a group without pieces gives
// an all-zero geometry.
TGroupGeometry MeasureGroup(const TPuzzle& puzzle, const TPieceCollection& group);

// A copy of the group's pieces in a group of no container, for cutting its
// image while the game goes on: the neighbours within the group are the
// copy's own pieces, those outside it one piece of no group. Only what the
// cutting reads is meaningful (the cells, sides, size and the pieces' places
// when copied); nothing the game does afterwards reaches the copy.
std::unique_ptr<TPieceCollection> DetachedCopy(const TPieceCollection& group);

// The error between where the piece's neighbour on the side lies and where
// it belongs beside the piece, in board pixels; (0, 0) without a neighbour.
TPoint JoinError(const TPuzzle& puzzle, const TPiece& piece, TPieceSide side);

// A group of joined pieces: what the user sees and drags. A loose piece is a
// group of one.
class TPieceCollection : public TPuzzleDataStructure {
public:
    explicit TPieceCollection(TCollectionContainer* container);
    ~TPieceCollection() override;
    TPieceCollection(const TPieceCollection&) = delete;
    TPieceCollection& operator=(const TPieceCollection&) = delete;

    std::vector<std::unique_ptr<TPiece>> FPieces;
    // Union of the pieces' kinds: edge, centre or both.
    TPieceKinds FKinds = 0;
    TCollectionContainer* FContainer;
    // For a group of one: where its image lies in the board's strip of
    // single-piece images; 0, 0 for larger groups.
    int FImageX = 0;
    int FImageY = 0;
    // Size of the group image: its cells plus a margin on every side. Set by
    // FitToPieces.
    int FWidth = 0;
    int FHeight = 0;

    // Where the group's image lies on the board: the first cell starts a
    // margin inside it. The pieces' FX, FY follow it (UpdatePiecePositions).
    const TFloatRect& Location() const { return FLocation; }
    void SetLocation(const TFloatRect& value);
    // The group's own size with its top-left corner at the point.
    void PlaceAt(TPoint topLeft);
    // Sizes the group to its cells and places it where its pieces lie.
    void FitToPieces();

    void ClearPieces();
    int Count() const { return static_cast<int>(FPieces.size()); }
    TPiece* Pieces(int index) const;

    // Takes a piece that belongs to no list yet, appends it and returns its
    // index.
    int AddPiece(std::unique_ptr<TPiece> piece);

    void BringToFront() override;
    bool IsVisible() const override;
    void SetVisible(bool value) override;

    // Lays the pieces out on the grid relative to the group's place.
    void UpdatePiecePositions();
    // One attempt to join a true neighbour within the snapping distance;
    // true when nothing was joined.
    bool JoinStep();
    // Takes over Other's pieces; Other is freed.
    void MergeGroup(TPieceCollection* other);
    // Joins every neighbour group within reach, in a chain, after a drop.
    void JoinNeighbours();

    // Caught by the rubber band, to be carried when the band is let go.
    bool Selected() const { return FSelected; }
    void SetSelected(bool value);

    TPuzzle& Puzzle() const;

private:
    bool FSelected = false;
    TFloatRect FLocation;

    bool IsTrueNeighbourInReach(const TPiece& piece, TPieceSide side) const;
};

} // namespace jigsaws

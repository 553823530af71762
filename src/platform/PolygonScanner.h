#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Geometry.h"

namespace jigsaws {

// Which points a self-overlapping polygon covers: alternate (even-odd) fills
// where an odd number of edges lie to the left, winding (non-zero) where the
// edges to the left do not cancel out by direction.
enum class TPolyFillMode { pfAlternate, pfWinding };

// A run of samples Left <= x < Right in one row.
struct TSpan {
    int Left = 0;
    int Right = 0;
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

// Walks a polygon row by row over a grid of samples and gives the runs of
// samples inside it. The vertices are integer grid positions; the sample of
// column c and row r sits at (c + 0.5, r + 0.5), so no sample ever lies on a
// vertex. A sample on an edge counts as inside when the edge is on its left
// and as outside when it is on its right, so polygons that share an edge
// cover each sample once. Columns and rows are limited to the grid.
class TPolygonScanner {
public:
    TPolygonScanner(std::span<const TPoint> Vertices, int Columns, int Rows,
                    TPolyFillMode FillMode);

    // Moves to the next row that has samples inside; false when none is left.
    bool NextRow();
    int Row() const { return FRow; }
    // The runs of the current row, left to right, none empty.
    const std::vector<TSpan>& Spans() const { return FSpans; }

private:
    // A non-horizontal edge, stored top to bottom; it crosses the rows
    // Top <= r < Bottom. While active it tracks, for the current row, the
    // crossing's first column to its right as the exact fraction Num / Den
    // (Den = 2 Dy) kept as a whole part Quot and a remainder 0 <= Rem < Den,
    // stepped from row to row without dividing.
    struct TEdge {
        int Top = 0;
        int Bottom = 0;
        std::int64_t X0 = 0;
        std::int64_t Dx = 0;
        std::int64_t Dy = 0;
        int Direction = 0;
        std::int64_t Quot = 0;
        std::int64_t Rem = 0;
        std::int64_t StepQuot = 0;
        std::int64_t StepRem = 0;
    };
    struct TCrossing {
        int X = 0;
        int Direction = 0;
    };

    void Activate(TEdge& e) const;
    void CollectCrossings();
    void MakeSpans();

    int FColumns;
    int FRows;
    TPolyFillMode FFillMode;
    std::vector<TEdge> FEdges; // by Top
    std::size_t FNextEdge = 0;
    std::vector<TEdge> FActive;
    std::vector<TCrossing> FCrossings;
    std::vector<TSpan> FSpans;
    int FRow = 0;
};

} // namespace jigsaws

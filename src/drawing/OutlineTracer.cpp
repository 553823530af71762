/*
 * Traces the outlines of a joined group of pieces as closed chains of Bezier points built from the
 * puzzle's side templates. TraceGroupOutlines walks the outer boundary from the leftmost, topmost
 * piece with TraceOutline. The walk goes side by side round a piece and crosses into a joined
 * neighbour on the side that starts at the same corner. Every side it passes is recorded in a
 * TSideMarks owned by that one call. Sides facing another group that no walk has passed start
 * further walks, one per hole.
 */
#include "drawing/OutlineTracer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "model/PieceCollection.h"
#include "model/Puzzle.h"

namespace jigsaws {
namespace {

struct TSideTemplate {
    const TArrayOfFloatPoint* Points;
    bool Forwards;
    float OriginX;
    float OriginY;
};

// Which template draws a side: a tab and the neighbour's blank use the same
// template at the same place, once forwards and once backwards, so the two
// outlines coincide.
TSideTemplate TemplateFor(const TPuzzle& puzzle, TSideKind kind, TPieceSide side, float x, float y) {
    auto pick = [kind](const TArrayOfFloatPoint& flat, const TArrayOfFloatPoint& blank,
                       const TArrayOfFloatPoint& tab) {
        // A blank uses the tab template of the neighbour that fills it, so a blank on the left is
        // drawn with TabRight.
        return kind == skFlat ? &flat : kind == skBlank ? &blank : &tab;
    };
    switch (side) {
    case sdLeft:
        // Left and bottom sides are read forwards, top and right backwards, matching the walk
        // order of NextSide.
        return {pick(puzzle.FlatV(), puzzle.TabRight(), puzzle.TabLeft()), true, x, y};
    case sdTop:
        return {pick(puzzle.FlatH(), puzzle.TabDown(), puzzle.TabUp()), false, x, y};
    case sdRight:
        return {pick(puzzle.FlatV(), puzzle.TabLeft(), puzzle.TabRight()), false,
                static_cast<float>(static_cast<long double>(x) + puzzle.ColOffset(1)), y};
    case sdBottom:
        break;
    }
    return {pick(puzzle.FlatH(), puzzle.TabUp(), puzzle.TabDown()), true, x,
            static_cast<float>(static_cast<long double>(y) + puzzle.RowOffset(1))};
}

// The order in which a lone piece's sides are walked: down the left, right
// along the bottom, up the right, left along the top.
TPieceSide NextSide(TPieceSide side) {
    switch (side) {
    case sdLeft:
        return sdBottom;
    case sdBottom:
        return sdRight;
    case sdRight:
        return sdTop;
    case sdTop:
        break;
    }
    return sdLeft;
}

// Where the boundary goes on after crossing into the neighbour across a side.
TPieceSide SideAfterCrossing(TPieceSide side) {
    // The side returned starts at the corner where the crossed side starts: a left side is walked
    // down from its top-left corner, and the left neighbour's top is walked leftwards from its
    // top-right corner, the same point.
    switch (side) {
    case sdLeft:
        return sdTop;
    case sdTop:
        return sdRight;
    case sdRight:
        return sdBottom;
    case sdBottom:
        break;
    }
    return sdLeft;
}

// True only in the case where the walk crosses into the neighbour instead of drawing the side.
bool NeighbourInGroup(const TPiece& piece, TPieceSide side) {
    const TPiece* other = piece.Neighbour(side);
    return piece.Kind(side) != skFlat && other != nullptr && other->FGroup == piece.FGroup;
}

// The sides the traces of one group have passed, four bits a cell of the
// group's span of the grid. They belong to the tracing of that group alone,
// so groups can be traced at the same time.
class TSideMarks {
public:
    // Spans the smallest to largest column and row of a non-empty group; columns 3..5 and rows
    // 2..3 give FColumns 3 and six cells.
    explicit TSideMarks(const TPieceCollection& group) {
        FMinCol = FMinRow = INT_MAX;
        int maxCol = 0;
        int maxRow = 0;
        for (const auto& piece : group.FPieces) {
            FMinCol = std::min(FMinCol, piece->FCol);
            FMinRow = std::min(FMinRow, piece->FRow);
            maxCol = std::max(maxCol, piece->FCol);
            maxRow = std::max(maxRow, piece->FRow);
        }
        FColumns = maxCol - FMinCol + 1;
        FMarks.assign(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(maxRow - FMinRow + 1), 0);
    }

    bool Marked(const TPiece& piece, TPieceSide side) const { return (Cell(piece) >> side & 1u) != 0; }
    void Mark(const TPiece& piece, TPieceSide side) {
        Cell(piece) = static_cast<std::uint8_t>(Cell(piece) | 1u << side);
    }

private:
    std::size_t Index(const TPiece& piece) const {
        return static_cast<std::size_t>(piece.FRow - FMinRow) * static_cast<std::size_t>(FColumns) +
               static_cast<std::size_t>(piece.FCol - FMinCol);
    }
    std::uint8_t& Cell(const TPiece& piece) { return FMarks[Index(piece)]; }
    std::uint8_t Cell(const TPiece& piece) const { return FMarks[Index(piece)]; }

    int FMinCol = 0;
    int FMinRow = 0;
    int FColumns = 0;
    std::vector<std::uint8_t> FMarks;
};

// Traces one closed outline through Start's group, beginning with StartSide,
// marking the sides it passes.
void TraceOutline(const TPuzzle& puzzle, const TPiece* start, TPieceSide startSide, int minCol,
                  int minRow, TSideMarks& marks, TArrayOfFloatPoint& points) {
    const TPiece* piece = start;
    TPieceSide side = startSide;
    // Counts sides handled on the current piece since the last crossing; after four the piece has
    // been walked all round, which is how a lone piece ends.
    int steps = 0;
    while (steps < 4) {
        ++steps;
        // A marked side already lies on an outline: at Start it means the walk has come round,
        // elsewhere the walk moves to the piece's next side.
        if (marks.Marked(*piece, side)) {
            if (piece == start)
                break;
            side = NextSide(side);
            continue;
        }
        marks.Mark(*piece, side);
        // Example, A and B side by side, starting on A's left: A's left and bottom are drawn, A's
        // right crosses to B's bottom, B's bottom, right and top are drawn, B's left crosses to
        // A's top, A's top is drawn, and A's marked left ends it.
        if (NeighbourInGroup(*piece, side)) {
            piece = piece->Neighbour(side);
            steps = 0;
            side = SideAfterCrossing(side);
        } else {
            AppendSide(puzzle, piece->Kind(side), side, puzzle.ColOffset(piece->FCol - minCol),
                       puzzle.RowOffset(piece->FRow - minRow), points);
            side = NextSide(side);
        }
    }
    // Repeats the first point so the chain closes, as AppendSide leaves out every side's end
    // point.
    if (!points.empty())
        points.push_back(points.front());
}

} // namespace

void AppendSide(const TPuzzle& puzzle, TSideKind kind, TPieceSide side, float x, float y,
                TArrayOfFloatPoint& points) {
    const TSideTemplate t = TemplateFor(puzzle, kind, side, x, y);
    const TArrayOfFloatPoint& source = *t.Points;
    const std::size_t n = source.size();
    if (n < 2)
        return;
    auto append = [&](const TFloatPoint& p) {
        points.push_back(
            {static_cast<float>(static_cast<long double>(p.X) + t.OriginX + puzzle.MarginX()),
             static_cast<float>(static_cast<long double>(p.Y) + t.OriginY + puzzle.MarginY())});
    };
    // Forwards drops the last point; backwards starts at the last and drops the first, which is
    // then the end. A four-point template adds three points either way.
    if (t.Forwards)
        for (std::size_t i = 0; i + 1 < n; ++i)
            append(source[i]);
    else
        for (std::size_t i = n - 1; i >= 1; --i)
            append(source[i]);
}

std::vector<TArrayOfFloatPoint> TraceGroupOutlines(const TPuzzle& puzzle,
                                                   const TPieceCollection& group) {
    std::vector<TArrayOfFloatPoint> outlines;
    if (group.FPieces.empty())
        return outlines;
    TSideMarks marks(group);
    const TPiece* start = group.FPieces.front().get();
    int minRow = start->FRow;
    // Start becomes the piece in the smallest column, topmost among ties; nothing of the group
    // lies to its left, so the first trace is the outer outline.
    for (const auto& piece : group.FPieces) {
        minRow = std::min(minRow, piece->FRow);
        if (piece->FCol < start->FCol || (piece->FCol == start->FCol && piece->FRow < start->FRow))
            start = piece.get();
    }
    const int minCol = start->FCol;

    outlines.emplace_back();
    TraceOutline(puzzle, start, sdLeft, minCol, minRow, marks, outlines.back());

    constexpr TPieceSide sides[] = {sdLeft, sdTop, sdRight, sdBottom};
    // A non-flat side facing another group that is still unmarked lies on a hole's edge; its trace
    // marks the rest of that edge, so each hole is traced once.
    for (const auto& piece : group.FPieces)
        for (const TPieceSide side : sides) {
            const TPiece* other = piece->Neighbour(side);
            if (!marks.Marked(*piece, side) && piece->Kind(side) != skFlat && other != nullptr &&
                other->FGroup != &group) {
                outlines.emplace_back();
                TraceOutline(puzzle, piece.get(), side, minCol, minRow, marks, outlines.back());
            }
        }
    return outlines;
}

} // namespace jigsaws

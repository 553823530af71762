#include "drawing/OutlineTracer.h"

#include <algorithm>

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
        return kind == skFlat ? &flat : kind == skBlank ? &blank : &tab;
    };
    switch (side) {
    case sdLeft:
        return {pick(puzzle.FFlatV, puzzle.FTabRight, puzzle.FTabLeft), true, x, y};
    case sdTop:
        return {pick(puzzle.FFlatH, puzzle.FTabDown, puzzle.FTabUp), false, x, y};
    case sdRight:
        return {pick(puzzle.FFlatV, puzzle.FTabLeft, puzzle.FTabRight), false,
                static_cast<float>(static_cast<long double>(x) + puzzle.ColOffset(1)), y};
    case sdBottom:
        break;
    }
    return {pick(puzzle.FFlatH, puzzle.FTabUp, puzzle.FTabDown), true, x,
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

bool NeighbourInGroup(const TPiece& piece, TPieceSide side) {
    const TPiece* other = piece.Neighbour(side);
    return piece.Kind(side) != skFlat && other != nullptr && other->FGroup == piece.FGroup;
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
            {static_cast<float>(static_cast<long double>(p.X) + t.OriginX + puzzle.FMarginX),
             static_cast<float>(static_cast<long double>(p.Y) + t.OriginY + puzzle.FMarginY)});
    };
    if (t.Forwards)
        for (std::size_t i = 0; i + 1 < n; ++i)
            append(source[i]);
    else
        for (std::size_t i = n - 1; i >= 1; --i)
            append(source[i]);
}

void TraceOutline(const TPuzzle& puzzle, TPiece* start, TPieceSide startSide, int minCol,
                  int minRow, TArrayOfFloatPoint& points) {
    TPiece* piece = start;
    TPieceSide side = startSide;
    int steps = 0;
    while (steps < 4) {
        ++steps;
        bool& traced = piece->Traced(side);
        if (traced) {
            if (piece == start)
                break;
            side = NextSide(side);
            continue;
        }
        traced = true;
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
    if (!points.empty())
        points.push_back(points.front());
}

std::vector<TArrayOfFloatPoint> TraceGroupOutlines(const TPuzzle& puzzle, TPieceCollection& group) {
    std::vector<TArrayOfFloatPoint> outlines;
    if (group.FPieces.empty())
        return outlines;
    TPiece* start = group.FPieces.front().get();
    int minRow = start->FRow;
    for (const auto& piece : group.FPieces) {
        piece->FLeftTraced = piece->FTopTraced = piece->FRightTraced = piece->FBottomTraced = false;
        minRow = std::min(minRow, piece->FRow);
        if (piece->FCol < start->FCol || (piece->FCol == start->FCol && piece->FRow < start->FRow))
            start = piece.get();
    }
    const int minCol = start->FCol;

    outlines.emplace_back();
    TraceOutline(puzzle, start, sdLeft, minCol, minRow, outlines.back());

    constexpr TPieceSide sides[] = {sdLeft, sdTop, sdRight, sdBottom};
    for (const auto& piece : group.FPieces)
        for (const TPieceSide side : sides) {
            const TPiece* other = piece->Neighbour(side);
            if (!piece->Traced(side) && piece->Kind(side) != skFlat && other != nullptr &&
                other->FGroup != &group) {
                outlines.emplace_back();
                TraceOutline(puzzle, piece.get(), side, minCol, minRow, outlines.back());
            }
        }
    return outlines;
}

} // namespace jigsaws

#include "platform/PolygonScanner.h"

#include <algorithm>

namespace jigsaws {

namespace {

// Largest integer <= num / den for den > 0.
std::int64_t FloorDiv(std::int64_t num, std::int64_t den) {
    const std::int64_t q = num / den;
    return num % den < 0 ? q - 1 : q;
}

} // namespace

TPolygonScanner::TPolygonScanner(std::span<const TPoint> Vertices, int Columns, int Rows,
                                 TPolyFillMode FillMode)
    : FColumns(Columns), FRows(Rows), FFillMode(FillMode) {
    const std::size_t n = Vertices.size();
    if (n < 3 || Columns <= 0 || Rows <= 0)
        return;
    FEdges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        TPoint a = Vertices[i];
        TPoint b = Vertices[(i + 1) % n];
        if (a.Y == b.Y)
            continue; // a horizontal edge crosses no sample row
        int direction = 1;
        if (a.Y > b.Y) {
            std::swap(a, b);
            direction = -1;
        }
        if (b.Y <= 0 || a.Y >= Rows)
            continue;
        FEdges.push_back({a.Y, b.Y, a.X, std::int64_t{b.X} - a.X, std::int64_t{b.Y} - a.Y, direction});
    }
    std::sort(FEdges.begin(), FEdges.end(),
              [](const TEdge& l, const TEdge& r) { return l.Top < r.Top; });
    if (!FEdges.empty())
        FRow = std::max(FEdges.front().Top, 0) - 1;
}

// The crossing of an edge with row r lies at X0 + (r + 0.5 - Top) * Dx / Dy
// and the sample of column c at c + 0.5, so the first column on or right of
// the crossing is the ceiling of Num / Den with Num = (2 (r - Top) + 1) Dx +
// (2 X0 - 1) Dy and Den = 2 Dy: doubled to stay in whole numbers. From row to
// row Num grows by 2 Dx.
void TPolygonScanner::Activate(TEdge& e) const {
    const std::int64_t den = 2 * e.Dy;
    const std::int64_t num = (2 * (std::int64_t{FRow} - e.Top) + 1) * e.Dx + (2 * e.X0 - 1) * e.Dy;
    e.Quot = FloorDiv(num, den);
    e.Rem = num - e.Quot * den;
    e.StepQuot = FloorDiv(2 * e.Dx, den);
    e.StepRem = 2 * e.Dx - e.StepQuot * den;
}

bool TPolygonScanner::NextRow() {
    for (;;) {
        ++FRow;
        if (FRow >= FRows || (FNextEdge == FEdges.size() && FActive.empty())) {
            FSpans.clear();
            return false;
        }
        std::erase_if(FActive, [this](const TEdge& e) { return e.Bottom <= FRow; });
        while (FNextEdge < FEdges.size() && FEdges[FNextEdge].Top <= FRow) {
            if (FEdges[FNextEdge].Bottom > FRow) {
                FActive.push_back(FEdges[FNextEdge]);
                Activate(FActive.back());
            }
            ++FNextEdge;
        }
        CollectCrossings();
        MakeSpans();
        if (!FSpans.empty())
            return true;
        // No run in this row: skip ahead to where the next edge starts.
        if (FActive.empty() && FNextEdge < FEdges.size())
            FRow = FEdges[FNextEdge].Top - 1;
    }
}

void TPolygonScanner::CollectCrossings() {
    FCrossings.clear();
    for (TEdge& e : FActive) {
        const std::int64_t column = e.Quot + (e.Rem > 0 ? 1 : 0);
        FCrossings.push_back({static_cast<int>(std::clamp<std::int64_t>(column, 0, FColumns)), e.Direction});
        e.Quot += e.StepQuot;
        e.Rem += e.StepRem;
        if (e.Rem >= 2 * e.Dy) {
            e.Rem -= 2 * e.Dy;
            ++e.Quot;
        }
    }
    // A row crosses a handful of edges: insertion sort beats a general sort.
    for (std::size_t i = 1; i < FCrossings.size(); ++i) {
        const TCrossing c = FCrossings[i];
        std::size_t j = i;
        for (; j > 0 && FCrossings[j - 1].X > c.X; --j)
            FCrossings[j] = FCrossings[j - 1];
        FCrossings[j] = c;
    }
}

// A sample is inside when the crossings at or left of it (those whose first
// column is at most its column) number an odd count, or do not sum to zero
// by direction.
void TPolygonScanner::MakeSpans() {
    FSpans.clear();
    int winding = 0;
    int start = 0;
    for (const TCrossing& c : FCrossings) {
        const bool wasInside = FFillMode == TPolyFillMode::pfAlternate ? (winding & 1) != 0 : winding != 0;
        winding += FFillMode == TPolyFillMode::pfAlternate ? 1 : c.Direction;
        const bool isInside = FFillMode == TPolyFillMode::pfAlternate ? (winding & 1) != 0 : winding != 0;
        if (!wasInside && isInside)
            start = c.X;
        else if (wasInside && !isInside && c.X > start)
            FSpans.push_back({start, c.X});
    }
}

} // namespace jigsaws

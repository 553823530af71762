/*
 * Each group is represented by a focus piece, the one whose centre is nearest the mean of its
 * pieces' centres, and that centre is the point all distances and orderings use. ReachableGroups
 * keeps groups whose focus point lies in their container's area and not under another box.
 * ReadingOrder sorts them into rows one piece height tall. NearestInDirection and JoiningNeighbour
 * choose among such candidates by squared distance. The Describe functions build text from a
 * piece's edges, joined neighbours and side kinds, the group's size and its container.
 */
#include "model/GroupNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/CollectionContainer.h"
#include "model/PieceCollection.h"
#include "model/Puzzle.h"

namespace jigsaws {

namespace {

// Differences and products in long long, so far-apart coordinates cannot overflow int.
long long SquaredDistance(TPoint a, TPoint b) {
    const long long dx = static_cast<long long>(a.X) - b.X;
    const long long dy = static_cast<long long>(a.Y) - b.Y;
    return dx * dx + dy * dy;
}

constexpr TPieceSide AllSides[] = {sdLeft, sdTop, sdRight, sdBottom};

// The distance along the direction and across it, of `to` seen from `at`.
struct TAlong {
    long long Ahead;
    long long Across;
};

// Ahead is positive when `to` lies in the direction: at (0,0) with to (10,-3), Right gives ahead
// 10, across 3, and Up gives ahead 3, across 10.
TAlong Along(TPoint at, TPoint to, TDirection direction) {
    const long long dx = static_cast<long long>(to.X) - at.X;
    const long long dy = static_cast<long long>(to.Y) - at.Y;
    switch (direction) {
    case TDirection::Left:
        return {-dx, std::llabs(dy)};
    case TDirection::Right:
        return {dx, std::llabs(dy)};
    case TDirection::Up:
        return {-dy, std::llabs(dx)};
    case TDirection::Down:
        return {dy, std::llabs(dx)};
    }
    return {0, 0};
}

} // namespace

const TPiece* FocusPiece(const TPuzzle& puzzle, const TPieceCollection& group) {
    if (group.FPieces.empty())
        return nullptr;
    long long sumX = 0;
    long long sumY = 0;
    for (const auto& piece : group.FPieces) {
        const TPoint c = puzzle.PieceCentre(*piece);
        sumX += c.X;
        sumY += c.Y;
    }
    const auto n = static_cast<long long>(group.FPieces.size());
    // The mean truncates towards zero and may fall off every piece of an L-shaped group, so the
    // nearest real piece stands for it; centres (0,0), (10,0), (20,0) give middle (10,0) and the
    // second piece.
    const TPoint middle{static_cast<int>(sumX / n), static_cast<int>(sumY / n)};
    const TPiece* best = nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const auto& piece : group.FPieces) {
        const long long d = SquaredDistance(puzzle.PieceCentre(*piece), middle);
        // Strict less-than, so ties go to the earliest piece in the list.
        if (d < bestDistance) {
            bestDistance = d;
            best = piece.get();
        }
    }
    return best;
}

TPoint FocusPoint(const TPuzzle& puzzle, const TPieceCollection& group) {
    const TPiece* piece = FocusPiece(puzzle, group);
    return piece != nullptr ? puzzle.PieceCentre(*piece) : TPoint{};
}

TPiece* PieceOfCell(const TPuzzle& puzzle, int col, int row) {
    // Cells outside the grid give nullptr without a search.
    if (col < 0 || row < 0 || col >= puzzle.Cols() || row >= puzzle.Rows())
        return nullptr;
    auto find = [&](const TCollectionContainer& container) -> TPiece* {
        for (const auto& group : container.FGroups)
            for (const auto& piece : group->FPieces)
                if (piece->FCol == col && piece->FRow == row)
                    return piece.get();
        return nullptr;
    };
    // A linear scan of every container in order, then the carried set.
    for (const auto& container : puzzle.Containers())
        if (TPiece* piece = find(*container))
            return piece;
    return find(puzzle.Carried());
}

bool IsReachable(const TPuzzle& puzzle, const TPieceCollection& group) {
    const TCollectionContainer* container = group.FContainer;
    // Carried groups, hidden or empty groups and groups in no container are never reachable.
    if (container == nullptr || container == &puzzle.Carried() || !group.IsVisible() ||
        group.FPieces.empty())
        return false;
    const TPoint p = FocusPoint(puzzle, group);
    const TRect area = puzzle.ContainerArea(*container);
    // Edges included, as a piece centre counts inside a band or the board.
    if (p.X < area.Left || p.X > area.Right || p.Y < area.Top || p.Y > area.Bottom)
        return false;
    // The point must not be under another box: a container with a layer must be the box found
    // there, and one without must find no box.
    return puzzle.BoxAt(p) == (container->FLayer != nullptr ? container : nullptr);
}

std::vector<TPieceCollection*> ReachableGroups(const TPuzzle& puzzle) {
    std::vector<TPieceCollection*> groups;
    for (const auto& container : puzzle.Containers())
        for (const auto& group : container->FGroups)
            if (IsReachable(puzzle, *group))
                groups.push_back(group.get());
    return groups;
}

std::vector<TPieceCollection*> ReadingOrder(const TPuzzle& puzzle,
                                            std::vector<TPieceCollection*> groups) {
    // At least 1, so the division below never divides by zero.
    const int band = std::max(1, puzzle.PieceHeight());
    struct TKey {
        int Band;
        TPoint At;
    };
    std::vector<std::pair<TKey, TPieceCollection*>> keyed;
    keyed.reserve(groups.size());
    for (TPieceCollection* group : groups) {
        const TPoint p = FocusPoint(puzzle, *group);
        // Floor division, so that a band does not straddle zero.
        const int b = p.Y >= 0 ? p.Y / band : -((-p.Y + band - 1) / band);
        keyed.push_back({{b, p}, group});
    }
    // Bands top to bottom, then x, then y; stable, so equal keys keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.Band != b.first.Band)
            return a.first.Band < b.first.Band;
        if (a.first.At.X != b.first.At.X)
            return a.first.At.X < b.first.At.X;
        return a.first.At.Y < b.first.At.Y;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        groups[i] = keyed[i].second;
    return groups;
}

TPieceCollection* NearestInDirection(const TPuzzle& puzzle,
                                     const std::vector<TPieceCollection*>& candidates,
                                     const TPieceCollection* from, TPoint at,
                                     TDirection direction) {
    TPieceCollection* inCone = nullptr;
    TPieceCollection* onSide = nullptr;
    long long coneDistance = std::numeric_limits<long long>::max();
    long long sideDistance = std::numeric_limits<long long>::max();
    for (TPieceCollection* group : ReadingOrder(puzzle, candidates)) {
        if (group == from)
            continue;
        const TPoint p = FocusPoint(puzzle, *group);
        const TAlong a = Along(at, p, direction);
        // Only groups strictly ahead count; if none lies ahead the result is nullptr.
        if (a.Ahead <= 0)
            continue;
        const long long d = SquaredDistance(at, p);
        // The cone holds groups with across at most ahead, 45 degrees either side, and beats a
        // nearer group outside it: at (0,0) going Right, (100,90) at 18100 beats (50,60) at 6100.
        if (a.Across <= a.Ahead && d < coneDistance) {
            coneDistance = d;
            inCone = group;
        }
        // The nearest group ahead regardless of the cone, used only when the cone is empty; ties
        // go to the earlier group in reading order.
        if (d < sideDistance) {
            sideDistance = d;
            onSide = group;
        }
    }
    return inCone != nullptr ? inCone : onSide;
}

TPieceCollection* JoiningNeighbour(const TPuzzle& puzzle, const TPieceCollection& group,
                                   const std::vector<TPieceCollection*>& candidates) {
    const TPoint at = FocusPoint(puzzle, group);
    TPieceCollection* best = nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (TPieceCollection* candidate : candidates) {
        if (candidate == &group)
            continue;
        // A candidate qualifies when any of its pieces has a grid neighbour in the group on any
        // side.
        const bool neighbours = std::any_of(
            candidate->FPieces.begin(), candidate->FPieces.end(), [&](const auto& piece) {
                return std::any_of(std::begin(AllSides), std::end(AllSides), [&](TPieceSide side) {
                    const TPiece* other = piece->Neighbour(side);
                    return other != nullptr && other->FGroup == &group;
                });
            });
        if (!neighbours)
            continue;
        const long long d = SquaredDistance(at, FocusPoint(puzzle, *candidate));
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

std::optional<double> DistanceToJoin(const TPuzzle& puzzle, const TPieceCollection& group,
                                     const TCollectionContainer& container) {
    std::optional<double> nearest;
    for (const auto& piece : group.FPieces)
        for (const TPieceSide side : AllSides) {
            const TPiece* other = piece->Neighbour(side);
            // Only neighbours in other groups that lie in the given container and are visible
            // count; none gives an empty optional.
            if (other == nullptr || other->FGroup == &group ||
                other->FGroup->FContainer != &container || !other->FGroup->IsVisible())
                continue;
            const TPoint e = JoinError(puzzle, *piece, side);
            // Length of the offset JoinError reports for that side; the smallest over all sides is
            // kept.
            const double d = std::hypot(static_cast<double>(e.X), static_cast<double>(e.Y));
            if (!nearest || d < *nearest)
                nearest = d;
        }
    return nearest;
}

std::string DescribePiece(const TPiece& piece) {
    // A missing neighbour marks a grid edge; one missing on a horizontal and a vertical side makes
    // a corner.
    const bool top = piece.FTop == nullptr;
    const bool bottom = piece.FBottom == nullptr;
    const bool left = piece.FLeft == nullptr;
    const bool right = piece.FRight == nullptr;
    std::string text;
    if ((top || bottom) && (left || right))
        text = std::string("corner piece, ") + (top ? "top" : "bottom") + (left ? " left" : " right");
    else if (top)
        text = "edge piece, top row";
    else if (bottom)
        text = "edge piece, bottom row";
    else if (left)
        text = "edge piece, left column";
    else if (right)
        text = "edge piece, right column";
    else
        text = "centre piece";
    int neighbours = 0;
    int joined = 0;
    // A corner piece with one joined neighbour reads "1 of its 2 neighbours joined".
    for (const TPieceSide side : AllSides)
        if (const TPiece* other = piece.Neighbour(side)) {
            ++neighbours;
            if (other->FGroup == piece.FGroup)
                ++joined;
        }
    text += "; " + std::to_string(joined) + " of its " + std::to_string(neighbours) +
            (neighbours == 1 ? " neighbour joined" : " neighbours joined");
    // Its outline, which tells what it fits: "tabs left and top, blanks
    // right and bottom".
    constexpr const char* SideNames[] = {"left", "top", "right", "bottom"};
    // SideNames is indexed by the side's value; names join as "tab left", "tabs left and top",
    // "blanks left, top and bottom".
    auto sides = [&](TSideKind kind, const char* one, const char* many) {
        std::vector<const char*> names;
        for (const TPieceSide side : AllSides)
            if (piece.Kind(side) == kind)
                names.push_back(SideNames[side]);
        if (names.empty())
            return std::string();
        std::string list = names.size() == 1 ? one : many;
        for (std::size_t i = 0; i < names.size(); ++i)
            list += std::string(i == 0 ? " " : i + 1 == names.size() ? " and " : ", ") + names[i];
        return list;
    };
    // Tabs come before blanks; a kind no side has adds nothing.
    for (const std::string& part : {sides(skTab, "tab", "tabs"), sides(skBlank, "blank", "blanks")})
        if (!part.empty())
            text += "; " + part;
    return text;
}

std::string DescribeContainer(const TPuzzle& puzzle, const TCollectionContainer& container) {
    if (&container == &puzzle.Carried())
        return "carried";
    const int id = container.BoxID();
    if (id < 0)
        return "on the table";
    // BoxID 0 reads "in box F1, " and then the caption.
    return "in box F" + std::to_string(id + 1) + ", " + container.FCaption;
}

std::string DescribeGroup(const TPuzzle& puzzle, const TPieceCollection& group) {
    const TPiece* piece = FocusPiece(puzzle, group);
    // An empty group gives an empty text.
    if (piece == nullptr)
        return {};
    std::string text = DescribePiece(*piece);
    if (group.Count() > 1)
        text += "; in a group of " + std::to_string(group.Count()) + " pieces";
    // FContainer is dereferenced, so the group must lie in a container; a single piece gets no
    // group-size part.
    return text + "; " + DescribeContainer(puzzle, *group.FContainer);
}

} // namespace jigsaws

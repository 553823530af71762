#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace jigsaws {

class TCollectionContainer;
class TPiece;
class TPieceCollection;
class TPuzzle;

// How a player finds their way among the groups without a pointer: which
// groups can be reached, in which order, which lies nearest in a direction
// and which would join a group.

enum class TDirection { Left, Right, Up, Down };

// The piece that stands for a group: the one whose cell centre lies nearest
// the middle of the group's cell centres (the first on a tie), so that the
// point is always on the group, whatever its shape.
const TPiece* FocusPiece(const TPuzzle& puzzle, const TPieceCollection& group);
// The centre of that piece's cell: where the group is "at".
TPoint FocusPoint(const TPuzzle& puzzle, const TPieceCollection& group);

// The piece of a grid cell wherever it lies, carried too; nullptr when the
// game has no such cell.
TPiece* PieceOfCell(const TPuzzle& puzzle, int col, int row);

// Whether a player can reach the group on the board: it is shown, and its
// focus point lies in its container's area where no window above covers it
// (the topmost box window there, or no window for the table).
bool IsReachable(const TPuzzle& puzzle, const TPieceCollection& group);
// Every reachable group, the table's first, then the boxes' in box order.
std::vector<TPieceCollection*> ReachableGroups(const TPuzzle& puzzle);

// The groups in reading order of their focus points: in bands a cell high
// from the top, each band from left to right.
std::vector<TPieceCollection*> ReadingOrder(const TPuzzle& puzzle,
                                            std::vector<TPieceCollection*> groups);

// The candidate nearest the point in the direction, `from` left out: first
// among those within 45 degrees of it, else among all on that side; nullptr
// when none lies that way. Ties go to the earlier one in reading order.
TPieceCollection* NearestInDirection(const TPuzzle& puzzle,
                                     const std::vector<TPieceCollection*>& candidates,
                                     const TPieceCollection* from, TPoint at, TDirection direction);

// A candidate that holds a true neighbour of a piece of the group: the one
// whose focus point is nearest the group's; nullptr when none does.
TPieceCollection* JoiningNeighbour(const TPuzzle& puzzle, const TPieceCollection& group,
                                   const std::vector<TPieceCollection*>& candidates);

// How far, in board pixels, the group lies from the nearest place where it
// joins a group of the container: the smallest error of any of its pieces
// to a true neighbour lying there. None when no neighbour lies there.
std::optional<double> DistanceToJoin(const TPuzzle& puzzle, const TPieceCollection& group,
                                     const TCollectionContainer& container);

// A piece for a listener: its kind and border ("corner piece, top left",
// "edge piece, top row", "centre piece"), how many of its neighbours are
// joined to it ("2 of its 3 neighbours joined") and its outline ("tabs left
// and top; blanks right and bottom").
std::string DescribePiece(const TPiece& piece);
// The same for a group by its focus piece, with the group's size when it
// holds more than one piece, and where it lies ("on the table", "in box
// F3, Sky", "carried").
std::string DescribeGroup(const TPuzzle& puzzle, const TPieceCollection& group);
// "on the table", "in box F3, Sky", "carried".
std::string DescribeContainer(const TPuzzle& puzzle, const TCollectionContainer& container);

} // namespace jigsaws

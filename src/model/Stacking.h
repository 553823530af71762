#pragma once

#include <cstddef>
#include <vector>

namespace jigsaws {

class TPositionedLayer;
class TPuzzleDataStructure;

// The order in which the groups and the box windows lie over each other,
// bottom to top: what the board paints and hit-tests by, kept by the model so
// that a snapshot and its restoring need no board.
class TStacking {
public:
    const std::vector<TPuzzleDataStructure*>& Items() const { return FItems; }
    std::size_t Count() const { return FItems.size(); }
    bool Contains(const TPuzzleDataStructure& item) const;
    // The item's place, counted from the bottom; Count() when it is not here.
    std::size_t PositionOf(const TPuzzleDataStructure& item) const;
    // The item directly below, nullptr at the bottom or when it is not here.
    TPuzzleDataStructure* Below(const TPuzzleDataStructure& item) const;
    bool IsTopmost(const TPuzzleDataStructure& item) const;

    // Puts a new item on top, or raises one that is here already.
    void Raise(TPuzzleDataStructure& item);
    // Puts an item that is not here yet on top, without looking for it.
    void Push(TPuzzleDataStructure& item) { FItems.push_back(&item); }
    // Moves the item to the position as a list move does: out of its place
    // first, then in at the position (clamped to the list).
    void MoveTo(TPuzzleDataStructure& item, std::size_t position);
    // Raises the items above everything else, in their order, as raising
    // each in turn would, in one pass however many there are.
    void RaiseAll(const std::vector<TPuzzleDataStructure*>& items);
    void Remove(const TPuzzleDataStructure& item);
    // Takes a whole new order, which holds the same items.
    void Assign(std::vector<TPuzzleDataStructure*> items) { FItems = std::move(items); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TPuzzleDataStructure*> FItems;
};

// The layers that show the items, bottom to top; items without one are left
// out.
std::vector<TPositionedLayer*> StackedLayers(const TStacking& stacking);

} // namespace jigsaws

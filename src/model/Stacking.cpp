/*
 * Keeps the bottom-to-top order of the items as pointers it does not own. PositionOf returns
 * Count() for an item that is not here, and Contains, Below and Remove all rely on that to mean
 * "absent". MoveTo and RaiseAll keep the rule that each item appears once. They take an item out
 * before putting it back, or filter the list before appending.
 */
#include "model/Stacking.h"

#include <algorithm>
#include <iterator>

#include "model/PuzzleDataStructure.h"

namespace jigsaws {

bool TStacking::Contains(const TPuzzleDataStructure& item) const {
    return PositionOf(item) < FItems.size();
}

std::size_t TStacking::PositionOf(const TPuzzleDataStructure& item) const {
    // Searched from the top: what is moved is mostly what was raised last.
    for (std::size_t i = FItems.size(); i > 0; --i)
        if (FItems[i - 1] == &item)
            return i - 1;
    return FItems.size();
}

TPuzzleDataStructure* TStacking::Below(const TPuzzleDataStructure& item) const {
    const std::size_t at = PositionOf(item);
    // Position 0 is the bottom and position Count() means absent, so both give nullptr.
    return at > 0 && at < FItems.size() ? FItems[at - 1] : nullptr;
}

bool TStacking::IsTopmost(const TPuzzleDataStructure& item) const {
    return !FItems.empty() && FItems.back() == &item;
}

void TStacking::Raise(TPuzzleDataStructure& item) { MoveTo(item, FItems.size()); }

void TStacking::MoveTo(TPuzzleDataStructure& item, std::size_t position) {
    // Removing first makes the position count in the list without the item: from A,B,C, MoveTo(A,
    // 2) leaves B,C, then inserts at 2, giving B,C,A.
    Remove(item);
    position = std::min(position, FItems.size());
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(position), &item);
}

void TStacking::RaiseAll(const std::vector<TPuzzleDataStructure*>& items) {
    std::vector<const TPuzzleDataStructure*> raised(items.begin(), items.end());
    // Sorting by address makes each membership test a binary search, so the filtering pass costs n
    // log m rather than n times m.
    std::sort(raised.begin(), raised.end());
    const auto isRaised = [&raised](const TPuzzleDataStructure* item) {
        return std::binary_search(raised.begin(), raised.end(), item);
    };
    std::vector<TPuzzleDataStructure*> order;
    order.reserve(FItems.size() + items.size());
    std::copy_if(FItems.begin(), FItems.end(), std::back_inserter(order),
                 [&isRaised](const TPuzzleDataStructure* item) { return !isRaised(item); });
    // The raised items go on top in the caller's order, and any that were not here yet are added
    // as well.
    order.insert(order.end(), items.begin(), items.end());
    FItems = std::move(order);
}

std::vector<TPositionedLayer*> StackedLayers(const TStacking& stacking) {
    std::vector<TPositionedLayer*> layers;
    layers.reserve(stacking.Count());
    for (const TPuzzleDataStructure* item : stacking.Items())
        if (item->FLayer != nullptr)
            layers.push_back(item->FLayer);
    return layers;
}

void TStacking::Remove(const TPuzzleDataStructure& item) {
    const std::size_t at = PositionOf(item);
    if (at < FItems.size())
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace jigsaws

#pragma once

#include <unordered_map>

namespace jigsaws {

class TCollectionContainer;
class TCollectionLayer;
class TContainerLayer;
class TPieceCollection;

// Which of the board's layers shows which group or box. The board creates
// and frees the layers, and notes each here as it does, so that it finds a
// group's or a box's own layer class without asking the model for it.
class TLayerLookup {
public:
    void Note(const TPieceCollection& group, TCollectionLayer& layer) { FGroups[&group] = &layer; }
    void Forget(const TPieceCollection& group) { FGroups.erase(&group); }
    void Note(const TCollectionContainer& box, TContainerLayer& window) { FWindows[&box] = &window; }

    // The group's layer; nullptr for a group the board shows no layer for yet.
    TCollectionLayer* LayerOf(const TPieceCollection& group) const {
        const auto it = FGroups.find(&group);
        return it == FGroups.end() ? nullptr : it->second;
    }
    // The window of a box; nullptr for the table and the carried set.
    TContainerLayer* WindowOf(const TCollectionContainer& container) const {
        const auto it = FWindows.find(&container);
        return it == FWindows.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const TPieceCollection*, TCollectionLayer*> FGroups;
    std::unordered_map<const TCollectionContainer*, TContainerLayer*> FWindows;
};

} // namespace jigsaws

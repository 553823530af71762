#include "board/GroupImageCache.h"

#include <algorithm>

namespace jigsaws {

namespace {

template <class Entries> auto* EntryAt(Entries& entries, double scale) {
    const auto e = std::find_if(entries.begin(), entries.end(),
                                [scale](const auto& entry) { return entry.Scale == scale; });
    return e == entries.end() ? nullptr : &*e;
}

} // namespace

const TGroupImageCache::TEntry* TGroupImageCache::At(double scale) const {
    return EntryAt(FEntries, scale);
}

TGroupImageCache::TEntry* TGroupImageCache::At(double scale) { return EntryAt(FEntries, scale); }

const TGroupImageCache::TEntry* TGroupImageCache::Holding(double scale, const TRect& needed,
                                                          const TGroupShape& shape) const {
    const TEntry* e = At(scale);
    if (e == nullptr || e->Shape != shape || Intersect(e->Area, needed) != needed)
        return nullptr;
    return e;
}

TGroupImageCache::TEntry& TGroupImageCache::ForCut(double scale, double viewScale) {
    if (TEntry* held = At(scale))
        return *held;
    // When full, only the view's image is worth keeping beside the new one.
    if (FEntries.size() >= MaxEntries)
        std::erase_if(FEntries,
                      [viewScale](const TEntry& entry) { return entry.Scale != viewScale; });
    TEntry& fresh = FEntries.emplace_back();
    fresh.Scale = scale;
    return fresh;
}

std::vector<double> TGroupImageCache::Scales() const {
    std::vector<double> scales;
    for (const TEntry& e : FEntries)
        scales.push_back(e.Scale);
    return scales;
}

} // namespace jigsaws

#include "board/GroupImageCache.h"

#include <algorithm>
#include <cmath>

namespace jigsaws {

namespace {

// Linear search by exact double equality, shared by the const and non-const At; null when no entry
// has that scale.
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
    // Intersect gives back `needed` only when `needed` lies wholly inside the area the bitmap was
    // cut for.
    if (e == nullptr || e->Shape != shape || Intersect(e->Area, needed) != needed)
        return nullptr;
    return e;
}

const TGroupImageCache::TEntry* TGroupImageCache::Nearest(double scale,
                                                          const TGroupShape& shape) const {
    const TEntry* nearest = nullptr;
    double best = 0;
    for (const TEntry& e : FEntries) {
        if (e.Shape != shape || e.Scale <= 0 || e.Bitmap.Empty())
            continue;
        // The distance is the log of the ratio, so halving and doubling are equally far: from
        // scale 1, an entry at 0.6 (0.51) beats one at 2 (0.69).
        const double distance = std::abs(std::log(e.Scale / scale));
        if (nearest == nullptr || distance < best) {
            nearest = &e;
            best = distance;
        }
    }
    return nearest;
}

// Entries are erased or appended here, so pointers taken earlier from At, Holding or Nearest may
// no longer be valid. In the full case, entries at 1 and 3 with the view at 1, ForCut(2, 1) drops
// 3 and appends 2.
TGroupImageCache::TEntry& TGroupImageCache::ForCut(double scale, double viewScale) {
    // A cut for the view ends whatever was cut for the views before it, which
    // stood in for it meanwhile.
    if (scale == viewScale)
        std::erase_if(FEntries, [scale, viewScale](const TEntry& entry) {
            return entry.Scale != scale && entry.ViewScale != viewScale;
        });
    if (TEntry* held = At(scale)) {
        held->ViewScale = viewScale;
        return *held;
    }
    // When full, only the view's image is worth keeping beside the new one.
    if (FEntries.size() >= MaxEntries)
        std::erase_if(FEntries,
                      [viewScale](const TEntry& entry) { return entry.Scale != viewScale; });
    TEntry& fresh = FEntries.emplace_back();
    fresh.Scale = scale;
    fresh.ViewScale = viewScale;
    return fresh;
}

std::vector<double> TGroupImageCache::Scales() const {
    std::vector<double> scales;
    for (const TEntry& e : FEntries)
        scales.push_back(e.Scale);
    return scales;
}

} // namespace jigsaws

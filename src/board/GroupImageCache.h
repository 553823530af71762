#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

// What a group's image was cut for: a merge changes the piece count and the
// size, and an image cut for other ones shows the wrong pieces.
struct TGroupShape {
    std::size_t Pieces = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TGroupShape&, const TGroupShape&) = default;
};

// A group's images cut at the scales it is shown at (screen pixels to a table
// pixel), each of the part of the scaled group it was cut for. At most two
// are held: the view's scale and one other (the magnifier's, or the view's
// before, which stands in until the group is cut for the new one); cutting
// at a third scale drops whichever is not the view's.
class TGroupImageCache {
public:
    struct TEntry {
        TBitmap32 Bitmap;
        // The part of the group at `Scale` the bitmap holds.
        TRect Area;
        double Scale = 0;
        // The view's scale when it was cut.
        double ViewScale = 0;
        TGroupShape Shape;
    };

    static constexpr std::size_t MaxEntries = 2;

    // The entry at `scale` that holds `needed` of a group of `shape`, or null
    // when that part must be cut.
    const TEntry* Holding(double scale, const TRect& needed, const TGroupShape& shape) const;
    TEntry* Holding(double scale, const TRect& needed, const TGroupShape& shape) {
        return const_cast<TEntry*>(std::as_const(*this).Holding(scale, needed, shape));
    }
    // The entry of a group of `shape` at the scale nearest `scale` (by their
    // ratio), or null: what stands in while the group is cut at `scale`.
    const TEntry* Nearest(double scale, const TGroupShape& shape) const;
    TEntry* Nearest(double scale, const TGroupShape& shape) {
        return const_cast<TEntry*>(std::as_const(*this).Nearest(scale, shape));
    }
    // The entry at `scale`, whatever it holds, or null.
    const TEntry* At(double scale) const;
    TEntry* At(double scale);
    // The entry a cut at `scale` goes into while the view shows `viewScale`:
    // the one held at that scale, or a fresh one, in place of the entry that
    // is not the view's when the cache is full. A cut at the view's scale
    // also ends every entry cut for another view.
    TEntry& ForCut(double scale, double viewScale);
    void Clear() { FEntries.clear(); }
    // The scales held, in no particular order.
    std::vector<double> Scales() const;

private:
    std::vector<TEntry> FEntries;
};

} // namespace jigsaws

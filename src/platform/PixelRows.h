#pragma once

#include <cstddef>
#include <span>

#include "platform/Color32.h"
#include "platform/SimdDispatch.h"

namespace jigsaws {

// Draws count pixels of src over dst by each source pixel's alpha: 255
// replaces, 0 leaves, anything between blends (BlendColor).
using TRowDrawer = void (*)(TColor32* dst, const TColor32* src, std::size_t count);

// One pixel at a time: the reference every faster way must match exactly.
void DrawRowOverByAlphaPlain(TColor32* dst, const TColor32* src, std::size_t count);

// The fastest way this processor has. Piece images are opaque or clear
// almost everywhere, so the vector ways copy or skip whole blocks and blend
// only blocks with a partly transparent pixel, the whole block at once.
void DrawRowOverByAlpha(TColor32* dst, const TColor32* src, std::size_t count);

using TNamedRowDrawer = TSimdVariant<TRowDrawer>;

// Every way this processor can run, the plain one first, for the tests.
std::span<const TNamedRowDrawer> RowDrawers();

} // namespace jigsaws

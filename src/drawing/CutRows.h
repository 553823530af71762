#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Color32.h"
#include "platform/SimdDispatch.h"

namespace jigsaws {

// One row of a group's layer image from its cut (the picture with the mask
// as alpha and the dark line drawn over it) and its mask (255 inside the
// group, 0 outside): each cut pixel blended onto white by its own alpha,
// then given the mask's value as alpha. Inside the group the cut shows
// whole; outside the layer is transparent, only tinted by the line.
using TLayerRowMaker = void (*)(TColor32* layer, const TColor32* cut, const std::uint8_t* mask,
                                std::size_t count);

// One pixel at a time: the reference every faster way must match exactly.
void MakeLayerRowPlain(TColor32* layer, const TColor32* cut, const std::uint8_t* mask,
                       std::size_t count);

// The fastest way this processor has. Away from the line a cut pixel is
// opaque or clear, so the vector ways settle whole blocks with masks and
// blend only blocks with a partly transparent pixel, one by one.
void MakeLayerRow(TColor32* layer, const TColor32* cut, const std::uint8_t* mask, std::size_t count);

using TNamedLayerRowMaker = TSimdVariant<TLayerRowMaker>;

// Every way this processor can run, the plain one first, for the tests.
std::span<const TNamedLayerRowMaker> LayerRowMakers();

} // namespace jigsaws

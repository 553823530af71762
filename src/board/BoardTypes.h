#pragma once

#include <cstdint>
#include <functional>

#include "platform/LayerCollection.h"

namespace jigsaws {

enum TMgnPow : std::uint8_t { mpNone, mpTimes2, mpTimes4 };

// Cursor identifiers beside crDefault and crNone: the sizing cursors of the
// box windows and the board's own two.
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crPuzzleNormal = -100;
constexpr TCursor crCarryPiece = -101;

using TNotifyEvent = std::function<void()>;
using TBoxToggleEvent = std::function<void(bool IsVisible)>;
using TCursorEvent = std::function<void(TCursor ACursor)>;
using TMgnPowEvent = std::function<void(TMgnPow AMgnPow)>;

} // namespace jigsaws

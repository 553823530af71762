#pragma once

#include <cmath>

namespace jigsaws {

// Nearest integer, a half going to the even neighbour (the default rounding
// mode of the floating-point unit, which nothing in the program changes).
inline int Round(long double value) { return static_cast<int>(std::nearbyintl(value)); }

// Towards zero.
inline int Trunc(long double value) { return static_cast<int>(value); }

} // namespace jigsaws

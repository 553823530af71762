#pragma once

#include <string_view>

#include "platform/Bitmap32.h"

namespace jigsaws {

// A bitmap resource of the program by its name ("HAND_X2", "SB_EMPTY", ...),
// as drawn for the scale (Resources.h), with its alpha channel where it has
// one and opaque otherwise; empty when there is no such bitmap.
TBitmap32 LoadBitmapResource(std::string_view name, int scale = 1);

// The buttons of the box windows, three state frames side by side, loaded
// once and shared by every window. At scale 2 (any scale from 2 up) each
// image is twice the size of the scale-1 one, for a board painted in device
// pixels.
struct TBoxButtonImages {
    TBitmap32 Empty;
    TBitmap32 Close;
    TBitmap32 Sort;
};
const TBoxButtonImages& BoxButtons(int scale = 1);
// One frame of a button in logical pixels; the bars are built around this
// height.
int BoxButtonWidth();
int BoxButtonHeight();

} // namespace jigsaws

#pragma once

#include <string_view>

#include "platform/Bitmap32.h"

namespace jigsaws {

// A bitmap resource of the program by its name ("HAND_X2", "SB_EMPTY", ...),
// with its alpha channel where it has one and opaque otherwise.
TBitmap32 LoadBitmapResource(std::string_view name);

// The buttons of the box windows, three state frames side by side, loaded
// once and shared by every window.
struct TBoxButtonImages {
    TBitmap32 Empty;
    TBitmap32 Close;
    TBitmap32 Sort;
};
const TBoxButtonImages& BoxButtons();
// One frame of a button; the bars are built around this height.
int BoxButtonWidth();
int BoxButtonHeight();

} // namespace jigsaws

#pragma once

#include <cstdint>

#include "platform/Bitmap32.h"
#include "model/TableSize.h"
#include "platform/Geometry.h"

namespace jigsaws {

// The table: its colour everywhere (within the buffer's clip rectangle), and,
// once there is a picture, a faint rectangle of the picture's size in the
// middle of the board, dark on a light table and light on a dark one.
void PaintBackground(TBitmap32& buffer, TColor tableColor, int pictureWidth,
                     int pictureHeight);
// The same with the picture's faint rectangle where it is given; an empty one
// draws none.
void PaintBackground(TBitmap32& buffer, TColor tableColor, const TRect& pictureArea);

// What the magnifier window shows and where.
struct TMagnifierView {
    TFloatRect Window;     // the window's location on the board
    TFloatRect SourceRect; // the board rectangle shown enlarged
    int SourceHalfWidth = 0;
    int SourceHalfHeight = 0;
    int MagnifierWidth = 0;
    int MagnifierHeight = 0;
    TPoint Pointer;        // the last tracked pointer position
    int Power = 2;         // 2 or 4
    int HandScale = 1;     // the hand glyph's own scale: 1, or 2 on a dense screen
    int LineWidth = 1;     // pixels to one line of the frame and of each ring
};

// Draws the magnifier window over the buffer as painted so far: the source
// rectangle enlarged with bilinear sampling, the hand at the pointer's place,
// a black frame and ten bevel rings. `hand` is drawn blended by its alpha.
void PaintMagnifier(TBitmap32& buffer, const TMagnifierView& view, const TBitmap32& hand);
// The same, the enlarged view made in `zoom`: a caller that keeps it between
// paints spares a window-sized allocation and its page faults each time.
void PaintMagnifier(TBitmap32& buffer, const TMagnifierView& view, const TBitmap32& hand,
                    TBitmap32& zoom);
// The rest of the window once `zoom`, of the window's size, holds the
// enlarged view however it was made: the hand, the view copied in opaque, the
// frame and the rings.
void FinishMagnifier(TBitmap32& buffer, const TMagnifierView& view, const TBitmap32& hand,
                     TBitmap32& zoom);

} // namespace jigsaws

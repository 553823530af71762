#pragma once

#include "drawing/GroupImageBuilder.h"
#include "platform/Bitmap32.h"
#include "platform/Geometry.h"

namespace jigsaws {

// The area (pixels of the picture scaled by `scale`) of the picture,
// resampled smoothly from the picture's own pixels with a margin around it, so
// that no part shows a seam where another one ends. Only the area is made:
// at four times zoom on a dense screen the whole picture would not fit in
// memory.
struct TResampledPart {
    TBitmap32 Bitmap;
    TPoint Origin;
    TScaledPicturePart Part() const { return {&Bitmap, Origin}; }
};
void ResamplePicturePart(const TBitmap32& picture, double scale, const TRect& area,
                         TResampledPart& part);

} // namespace jigsaws

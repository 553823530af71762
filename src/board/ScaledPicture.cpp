#include "board/ScaledPicture.h"

#include <algorithm>
#include <cmath>

#include "qtglue/BitmapImage.h"

namespace jigsaws {

namespace {

// Picture pixels read beyond the area on each side: the filter's reach.
constexpr int FilterMargin = 2;

int Scaled(int v, double scale) {
    return static_cast<int>(std::lround(v * scale));
}

} // namespace

void ResamplePicturePart(const TBitmap32& picture, double scale, const TRect& area,
                         TResampledPart& part) {
    part.Bitmap.SetSize(0, 0);
    if (area.IsEmpty() || picture.Empty() || scale <= 0)
        return;
    const TRect source = Intersect(
        picture.BoundsRect(), {static_cast<int>(std::floor(area.Left / scale)) - FilterMargin,
                               static_cast<int>(std::floor(area.Top / scale)) - FilterMargin,
                               static_cast<int>(std::ceil(area.Right / scale)) + FilterMargin,
                               static_cast<int>(std::ceil(area.Bottom / scale)) + FilterMargin});
    if (source.IsEmpty())
        return;
    part.Origin = {Scaled(source.Left, scale), Scaled(source.Top, scale)};
    const int width = Scaled(source.Right, scale) - part.Origin.X;
    const int height = Scaled(source.Bottom, scale) - part.Origin.Y;
    if (width <= 0 || height <= 0)
        return;
    // The part is read in place: a copy of it first would only add a pass
    // over memory that is touched for the first time.
    part.Bitmap = OpaqueBitmapOf(OpaqueImageOf(picture, source)
                                     .scaled(width, height, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation));
}

} // namespace jigsaws

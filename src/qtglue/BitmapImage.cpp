/*
 * Wraps TBitmap32 pixels in QImage views that share their memory, and copies QImages back into
 * bitmaps. A view steps by the bitmap's full row, so a part that starts right of column 0 still
 * lines up. A copy first converts the image to the wanted 32-bit format, then copies it row by
 * row.
 */
#include "qtglue/BitmapImage.h"

#include <algorithm>

namespace jigsaws {

namespace {

// The part is cut to the bitmap first, and an empty cut gives a null image. The data pointer
// starts at the cut's top-left pixel, while the stride stays the whole row: a 100-pixel-wide
// bitmap gives 100 × sizeof(TColor32) bytes per line, whatever the part's width.
QImage View(const TBitmap32& bitmap, const TRect& part, QImage::Format format) {
    const TRect inside = Intersect(part, bitmap.BoundsRect());
    if (inside.IsEmpty())
        return {};
    return QImage(reinterpret_cast<const uchar*>(bitmap.ScanLine(inside.Top) + inside.Left),
                  inside.Width(), inside.Height(),
                  static_cast<qsizetype>(bitmap.Width()) * sizeof(TColor32), format);
}

// A conversion that fails gives a null image and so an empty bitmap.
TBitmap32 Copy(const QImage& image, QImage::Format format) {
    const QImage same = image.convertToFormat(format);
    TBitmap32 bitmap;
    if (same.isNull())
        return bitmap;
    bitmap.SetSize(same.width(), same.height());
    // An image already in the format comes back as it is, and may be a view
    // whose rows are longer than its width.
    for (int y = 0; y < same.height(); ++y) {
        const auto* row = reinterpret_cast<const TColor32*>(same.constScanLine(y));
        std::copy_n(row, same.width(), bitmap.ScanLine(y));
    }
    return bitmap;
}

} // namespace

QImage ImageOf(const TBitmap32& bitmap) { return View(bitmap, bitmap.BoundsRect(), QImage::Format_ARGB32); }

QImage ImageOf(const TBitmap32& bitmap, const TRect& part) {
    return View(bitmap, part, QImage::Format_ARGB32);
}

QImage OpaqueImageOf(const TBitmap32& bitmap) {
    return View(bitmap, bitmap.BoundsRect(), QImage::Format_RGB32);
}

QImage OpaqueImageOf(const TBitmap32& bitmap, const TRect& part) {
    return View(bitmap, part, QImage::Format_RGB32);
}

// Unlike the read-only views, this one always covers the whole bitmap through a non-const pointer,
// so a QPainter's strokes are written into the bitmap itself.
QImage PaintableImageOf(TBitmap32& bitmap) {
    if (bitmap.Empty())
        return {};
    return QImage(reinterpret_cast<uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Width()) * sizeof(TColor32), QImage::Format_ARGB32);
}

TBitmap32 BitmapOf(const QImage& image) { return Copy(image, QImage::Format_ARGB32); }

TBitmap32 OpaqueBitmapOf(const QImage& image) { return Copy(image, QImage::Format_RGB32); }

} // namespace jigsaws

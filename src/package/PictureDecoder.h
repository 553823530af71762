#pragma once

#include <cstdint>
#include <span>

#include "platform/Bitmap32.h"

namespace jigsaws {

// Decodes a picture record's data by its format byte: rfDeflatedBitmap and
// rfJpeg replace the bitmap; any other format leaves it as it was. Damaged data
// raises EPackageError and leaves the bitmap as it was.
void DecodePicture(std::uint8_t format, TBitmap32& bitmap, std::span<const std::uint8_t> data);

// Checks what the first bytes of a picture record and its size can tell
// before the rest is read: a record too large for any picture, or data that
// do not start as the format's do, raise EPackageError.
void CheckPictureHead(std::uint8_t format, std::span<const std::uint8_t> head,
                      std::int64_t recordSize);

// Inflates a zlib stream holding a complete BMP file and decodes that.
void LoadDeflatedBitmap(TBitmap32& bitmap, std::span<const std::uint8_t> data);

// Decodes a complete BMP file (uncompressed 1 to 32 bits per pixel).
void LoadBmp(TBitmap32& bitmap, std::span<const std::uint8_t> data);

// Decodes a complete JPEG file, baseline or progressive, grey or colour.
void LoadJpeg(TBitmap32& bitmap, std::span<const std::uint8_t> data);

} // namespace jigsaws

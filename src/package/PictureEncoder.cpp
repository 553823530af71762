/*
 * Turns a bitmap into a complete BMP file in memory through stb_image_write, choosing 24 or 32
 * bits per pixel by whether any pixel is translucent. EncodeDeflatedBitmap then packs that file
 * into a zlib stream for an rfDeflatedBitmap record.
 */
#include "package/PictureEncoder.h"

#include <algorithm>

#include "package/PackageError.h"
#include "package/ZlibReader.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace jigsaws {

namespace {

// stb_image_write's output callback appends each chunk it emits to the vector passed as context,
// so the whole file builds up in one buffer.
void AppendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap32& bitmap) {
    if (bitmap.Empty())
        throw EPackageError("an empty picture cannot be stored");
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    bool opaque = true;
    // The scan stops at the first row that holds a pixel with alpha below 0xFF.
    for (int y = 0; y < height && opaque; ++y)
        opaque = std::all_of(bitmap.ScanLine(y), bitmap.ScanLine(y) + width,
                             [](TColor32 c) { return AlphaComponent(c) == 0xFF; });
    const int channels = opaque ? 3 : 4;

    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColor32 c = bitmap.Pixel(x, y);
            rgba.push_back(RedComponent(c));
            rgba.push_back(GreenComponent(c));
            rgba.push_back(BlueComponent(c));
            // Alpha bytes are written only with four channels, so the buffer's layout matches the
            // channel count passed to stb.
            if (!opaque)
                rgba.push_back(AlphaComponent(c));
        }
    std::vector<std::uint8_t> bmp;
    // The file's size, so that a picture of many megapixels is not copied
    // from one doubled buffer into the next on its way out: its header and
    // its rows, each padded to four bytes.
    const std::size_t row = (static_cast<std::size_t>(width) * static_cast<std::size_t>(channels) + 3) / 4 * 4;
    bmp.reserve(138 + row * static_cast<std::size_t>(height));
    if (stbi_write_bmp_to_func(AppendBytes, &bmp, width, height, channels, rgba.data()) == 0)
        throw EPackageError("the picture cannot be written as BMP");
    return bmp;
}

std::vector<std::uint8_t> EncodeDeflatedBitmap(const TBitmap32& bitmap) {
    // EncodeBmp runs first, so an empty bitmap raises EPackageError before any deflating happens.
    return DeflateZlibStream(EncodeBmp(bitmap));
}

} // namespace jigsaws

#include "package/PictureDecoder.h"

#include "platform/LittleEndian.h"
#include "package/PackageError.h"
#include "package/PackageLimits.h"
#include "package/ResHeader.h"
#include "package/StbImage.h"
#include "package/ZlibReader.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace jigsaws {

namespace {

int StbLength(std::span<const std::uint8_t> data) {
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw EPackageError("the BMP picture is too large");
    return static_cast<int>(data.size());
}

std::string StbReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown reason";
}

struct TBmpSize {
    int Width = 0;
    int Height = 0;
};

// The picture's size from its header. stb_image gives a top-down picture's
// height as the file holds it, negative, though its decoder reads both row
// orders.
TBmpSize ReadBmpSize(std::span<const std::uint8_t> data, const char* notBmp) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data.data(), StbLength(data), &width, &height, &channels) == 0)
        throw EPackageError(notBmp + StbReason());
    const std::int64_t rows = std::abs(std::int64_t{height});
    CheckPictureSize(width, rows, "the BMP picture");
    return {width, static_cast<int>(rows)};
}

// The largest BMP file a picture of this header may need: headers, a full
// palette and bit masks, and 32 bits per pixel with row padding to spare.
// Reading the header first keeps a small zlib stream from inflating into an
// unbounded buffer.
std::size_t BmpSizeBound(std::span<const std::uint8_t> head) {
    const TBmpSize size = ReadBmpSize(head, "the deflated picture is not a BMP file: ");
    const auto width = static_cast<std::size_t>(size.Width);
    const auto height = static_cast<std::size_t>(size.Height);
    constexpr std::size_t HeaderRoom = 64 * 1024;
    return HeaderRoom + width * height * 4 + height * 4;
}

// stb_image reads missing pixel bytes as zeros; a BMP file cut short is
// damaged, so the pixel array the header describes must all be there.
void CheckBmpComplete(std::span<const std::uint8_t> data, int width, int height) {
    constexpr std::size_t PixelOffsetAt = 10;
    constexpr std::size_t BitCountAt = 28;
    constexpr std::size_t CompressionAt = 30;
    constexpr std::uint32_t BiRgb = 0;
    constexpr std::uint32_t BiBitFields = 3;
    if (data.size() < CompressionAt + 4)
        throw EPackageError("the BMP picture ends early");
    const std::uint32_t compression = le::ReadU32(data, CompressionAt);
    if (compression != BiRgb && compression != BiBitFields)
        return; // compressed variants are refused by the decoder itself
    const std::uint64_t bits = le::ReadU16(data, BitCountAt);
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t needed = std::uint64_t{le::ReadU32(data, PixelOffsetAt)} +
                                 rowBytes * static_cast<std::uint64_t>(height);
    if (needed > data.size())
        throw EPackageError("the BMP picture ends early: " + std::to_string(data.size()) + " of " +
                            std::to_string(needed) + " bytes");
}

} // namespace

void LoadBmp(TBitmap32& bitmap, std::span<const std::uint8_t> data) {
    const TBmpSize size = ReadBmpSize(data, "the picture is not a BMP file: ");
    CheckBmpComplete(data, size.Width, size.Height);

    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(data.data(), StbLength(data), &width, &height, &channels, 4),
        &stbi_image_free);
    if (!rgba)
        throw EPackageError("the BMP picture cannot be decoded: " + StbReason());

    bitmap.SetSize(width, height);
    const stbi_uc* p = rgba.get();
    for (int y = 0; y < height; ++y) {
        TColor32* row = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x, p += 4)
            row[x] = Color32(p[0], p[1], p[2], p[3]);
    }
}

void LoadDeflatedBitmap(TBitmap32& bitmap, std::span<const std::uint8_t> data) {
    TZlibReader reader(data);
    std::vector<std::uint8_t> bmp(InflateChunkSize);
    const std::size_t got = reader.Read(bmp);
    bmp.resize(got);
    if (got == InflateChunkSize)
        InflateRest(reader, bmp, BmpSizeBound(bmp));
    LoadBmp(bitmap, bmp);
}

void CheckPictureHead(std::uint8_t format, std::span<const std::uint8_t> head,
                      std::int64_t recordSize) {
    if (format != rfDeflatedBitmap && format != rfJpeg)
        return;
    if (recordSize > MaxPictureRecordBytes)
        throw EPackageError("the picture record is too large: " + std::to_string(recordSize) +
                            " bytes");
    if (format == rfJpeg) {
        // Start of image, then the first marker.
        if (head.size() < 3 || head[0] != 0xFF || head[1] != 0xD8 || head[2] != 0xFF)
            throw EPackageError("the JPEG picture does not start as a JPEG file does");
        return;
    }
    // A zlib header: deflate, and a check value that makes it a multiple of 31.
    if (head.size() < 2 || (head[0] & 0x0F) != 8 || ((head[0] << 8) | head[1]) % 31 != 0)
        throw EPackageError("the deflated picture is not a zlib stream");
}

void DecodePicture(std::uint8_t format, TBitmap32& bitmap, std::span<const std::uint8_t> data) {
    switch (format) {
    case rfDeflatedBitmap:
        LoadDeflatedBitmap(bitmap, data);
        break;
    case rfJpeg:
        LoadJpeg(bitmap, data);
        break;
    default:
        break;
    }
}

} // namespace jigsaws

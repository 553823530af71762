/*
 * Builds the bytes and pictures that the package tests feed to the reader and decoder. These
 * include files written to disk, patterned bitmaps, JPEGs made and read back through libjpeg, and
 * single records or markers made by the package writer. The JPEG encoders share one compressor
 * that pulls each scanline from a callback, so colour, grey and CMYK inputs differ only in sample
 * count and colour space. ReadBytesAsPackage joins the pieces: it writes the bytes to a file in a
 * temporary directory and runs the package walk over that file, returning the package lists
 * together with the records handed to the sink.
 */
#include "PackageFixtures.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

#include "package/PackageWriter.h"

namespace jigsaws::testing {

void WriteFile(const std::filesystem::path& path, const TBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream's state is checked after the write, so both a file that failed to open and a
    // write that failed end here.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

TBytes Concat(const TBytes& a, const TBytes& b) {
    TBytes out = a;
    // Returns a new vector; neither input changes.
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

TBytes TextBytes(std::string_view text) { return TBytes(text.begin(), text.end()); }

TBitmap32 PatternBitmap(int width, int height) {
    TBitmap32 bitmap(width, height);
    // Each channel wraps modulo 256 through the cast; for pixel (1, 2) the channels are red
    // 1*37+2*5 = 47, green 2*53+1 = 107 and blue 1*2+91 = 93.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y,
                            Color32(static_cast<std::uint8_t>(x * 37 + y * 5),
                                    static_cast<std::uint8_t>(y * 53 + x),
                                    static_cast<std::uint8_t>(x * y + 91)));
    return bitmap;
}

namespace {

// What libjpeg is given: the samples of one pixel and their colour space.
struct TJpegInput {
    // Samples per pixel: 1 for grey, 3 for RGB and 4 for CMYK in the callers below.
    int Components;
    J_COLOR_SPACE ColourSpace;
};

// Compresses rows that `fillRow(y, row)` writes, Components samples a pixel.
TBytes CompressJpeg(int width, int height, TJpegInput input, bool progressive, int quality,
                    const std::function<void(int, JSAMPLE*)>& fillRow) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // With libjpeg's standard error manager, an error is reported and ends the process rather than
    // returning here.
    info.err = jpeg_std_error(&error);
    jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest grows a buffer with malloc and fills in buffer and size once compression
    // finishes; the caller owns that buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = input.Components;
    info.in_color_space = input.ColourSpace;
    // jpeg_set_defaults reads in_color_space to choose the stored colour space, so the input
    // fields must be set before it. Quality and progression must follow it, because it resets
    // them.
    jpeg_set_defaults(&info);
    // TRUE limits the quantisation tables to baseline values.
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row buffer is reused for every scanline; fillRow gets the row index from next_scanline,
    // which each jpeg_write_scanlines call advances by one.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(input.Components));
    while (info.next_scanline < info.image_height) {
        fillRow(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied out before the libjpeg buffer is freed.
    TBytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

} // namespace

TBytes EncodeJpeg(const TBitmap32& bitmap, bool progressive, bool grey, int quality) {
    // Grey output keeps only the green channel: pattern pixel (1, 2) becomes the grey sample 107.
    const TJpegInput input = grey ? TJpegInput{1, JCS_GRAYSCALE} : TJpegInput{3, JCS_RGB};
    return CompressJpeg(bitmap.Width(), bitmap.Height(), input, progressive, quality,
                        [&](int y, JSAMPLE* row) {
                            for (int x = 0; x < bitmap.Width(); ++x) {
                                const TColor32 c = bitmap.Pixel(x, y);
                                if (grey) {
                                    row[x] = GreenComponent(c);
                                } else {
                                    row[x * 3] = RedComponent(c);
                                    row[x * 3 + 1] = GreenComponent(c);
                                    row[x * 3 + 2] = BlueComponent(c);
                                }
                            }
                        });
}

TBytes EncodeCmykJpeg(int width, int height) {
    // The quality libjpeg sets by default.
    constexpr int DefaultQuality = 75;
    // Every sample of all four channels is 128, so the picture is one flat value.
    return CompressJpeg(width, height, {4, JCS_CMYK}, false, DefaultQuality,
                        [&](int, JSAMPLE* row) { std::fill_n(row, width * 4, JSAMPLE{128}); });
}

TBytes RepeatLastScan(const TBytes& jpeg, int times) {
    // Entropy-coded data never holds 0xFF followed by a marker code, so the
    // last start-of-scan marker begins the last scan, which runs to the end
    // of image marker in the last two bytes.
    std::size_t scan = jpeg.size() - 2;
    while (scan > 0 && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA))
        --scan;
    // The last scan runs from its FF DA marker up to, but not including, the end-of-image marker.
    const TBytes lastScan(jpeg.begin() + static_cast<std::ptrdiff_t>(scan), jpeg.end() - 2);
    // The result is the original without its end-of-image marker, then `times` copies of the last
    // scan, then that marker again; with times 2 the last scan appears three times in all.
    TBytes out(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), lastScan.begin(), lastScan.end());
    out.insert(out.end(), jpeg.end() - 2, jpeg.end());
    return out;
}

TBitmap32 DecodeJpegAsRgb(const TBytes& jpeg) {
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read and before decompression starts, so libjpeg converts grey or
    // YCbCr data to three RGB samples a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    TBitmap32 bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before jpeg_read_scanlines, because that call advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const JSAMPLE* rgb = row.data() + static_cast<std::size_t>(x) * 3;
            bitmap.SetPixel(x, y, Color32(rgb[0], rgb[1], rgb[2]));
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return bitmap;
}

TBytes RawRecord(const TBytes& data, std::uint8_t kind, std::int32_t index, std::uint8_t format,
                 std::string_view name, std::uint32_t color) {
    // The size field is not set here; a record read back carries its data's length, seven for
    // seven bytes in the walk tests.
    TResHeader header;
    header.SetName(name);
    header.Kind = kind;
    header.Index = index;
    header.Format = format;
    header.Color = color;
    TPackageWriter writer;
    writer.WriteRecord(header, data);
    return writer.Bytes();
}

TBytes Marker() {
    // A marker has no data; tests place one before and one after the records of a package.
    TPackageWriter writer;
    writer.WriteMarker();
    return writer.Bytes();
}

std::unique_ptr<TReadPackage> ReadBytesAsPackage(const TTempDir& dir, const TBytes& bytes,
                                                 std::string_view name) {
    // Every call with the same name overwrites the same file, so records from an earlier call,
    // which load from their file, see the newer bytes.
    const auto path = dir.File(name);
    WriteFile(path, bytes);
    auto read = std::make_unique<TReadPackage>();
    // The walk fills the package's page lists and agreement record and passes picture and settings
    // records to the sink.
    ReadPuzzlePackage(path, read->Package, read->Sink);
    return read;
}

} // namespace jigsaws::testing

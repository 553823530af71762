/*
 * Encodes a bitmap to an in-memory JPEG and decodes it back with libjpeg-turbo, giving the
 * benchmarks a decode time to hold picture work against. EncodeJpeg makes the JPEG once,
 * DecodeJpeg fills a bitmap one scanline at a time, and FastestDecodeMilliseconds keeps the
 * fastest of 15 decodes in thread time.
 */
#include "JpegFloor.h"

#include <cstdio>
#include <cstdlib>

#include "BenchClock.h"

#include <jpeglib.h>

namespace jigsaws::bench {

// A TColor32 lies in memory as blue, green, red, alpha: libjpeg-turbo's BGRX
// layout.
std::vector<unsigned char> EncodeJpeg(const TBitmap32& picture) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets its size at finish; it is copied out and freed
    // below.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height());
    cinfo.input_components = 4;
    // BGRX reads four bytes per pixel and ignores the alpha byte.
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(picture.ScanLine(static_cast<int>(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

void DecodeJpeg(const std::vector<unsigned char>& jpeg, TBitmap32& bitmap) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // BGRA output writes each pixel's alpha as opaque, matching the TColor32 byte order.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    // Output dimensions are only known after jpeg_start_decompress, so the bitmap is sized here.
    bitmap.SetSize(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(bitmap.ScanLine(static_cast<int>(cinfo.output_scanline)));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

double FastestDecodeMilliseconds(const std::vector<unsigned char>& jpeg) {
    TBitmap32 bitmap;
    return FastestOf(15, [&] { DecodeJpeg(jpeg, bitmap); });
}

} // namespace jigsaws::bench

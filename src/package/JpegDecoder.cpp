// JPEG decoding with libjpeg-turbo.
//
// libjpeg reports a fatal error by calling error_exit, which must not return.
// Throwing a C++ exception through libjpeg's C frames is not portable, so the
// decoder runs inside DecompressJpeg, a C-style function that owns no C++
// objects: error_exit longjmps back to it, it releases libjpeg's state and
// returns false, and the C++ caller turns that into an exception. libjpeg
// writes each row straight into the bitmap, in its final pixel layout: a
// TColor32 lies in memory as blue, green, red, alpha, which is libjpeg-turbo's
// BGRA output.

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

#include "package/PackageError.h"
#include "package/PictureDecoder.h"
#include "package/PackageLimits.h"

namespace jigsaws {

namespace {

struct TJpegErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
};

// setjmp's values: a fault libjpeg found, or a refusal of ours whose message
// is already written.
constexpr int JpegFault = 1;
constexpr int JpegRefused = 2;

// A real progressive picture has about ten scans, one per band of
// coefficients and step of precision. Each scan costs a pass over the whole
// picture, so a file that repeats scans by the thousand would keep the decoder
// busy for minutes; such a file is refused, as careful decoders do. The limit
// falls with the picture's size, so that no picture costs more than a few
// hundred passes over a megapixel or 64 passes over itself.
constexpr std::uint64_t MaxJpegScans = 300;
constexpr std::uint64_t MinJpegScanLimit = 64;
constexpr std::uint64_t JpegScanPixelBudget = MaxJpegScans * 1024 * 1024;

std::uint64_t JpegScanLimit(JDIMENSION width, JDIMENSION height) {
    const std::uint64_t pixels = std::max<std::uint64_t>(1, std::uint64_t{width} * height);
    return std::clamp(JpegScanPixelBudget / pixels, MinJpegScanLimit, MaxJpegScans);
}

struct TJpegProgress {
    jpeg_progress_mgr Pub;
    char* Message = nullptr;
    std::size_t MessageSize = 0;
    std::jmp_buf* Jump = nullptr;
};

// Everything DecompressJpeg touches lives here, in the caller's frame, so
// nothing the longjmp leaves behind is an automatic variable of the frame that
// called setjmp.
struct TJpegJob {
    const unsigned char* Data = nullptr;
    unsigned long Size = 0;
    jpeg_decompress_struct Info;
    TJpegErrorManager Error;
    TJpegProgress Progress;
    // Gets the image size once the header is read and makes room for it;
    // false refuses the image with Message set.
    bool (*Begin)(TJpegJob& job, JDIMENSION width, JDIMENSION height) noexcept = nullptr;
    // Where decoded row y goes, BGRA, output_width pixels.
    JSAMPROW (*Row)(TJpegJob& job, JDIMENSION y) noexcept = nullptr;
    void* Target = nullptr;
    char Message[JMSG_LENGTH_MAX + 80] = {};
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<TJpegErrorManager*>(info->err);
    std::longjmp(error->Jump, JpegFault);
}

// libjpeg calls this as it reads, scan by scan, row by row.
void JpegCountScans(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    const std::uint64_t limit = JpegScanLimit(decompress->image_width, decompress->image_height);
    if (decompress->input_scan_number <= 0 ||
        static_cast<std::uint64_t>(decompress->input_scan_number) <= limit)
        return;
    auto* progress = reinterpret_cast<TJpegProgress*>(info->progress);
    std::snprintf(progress->Message, progress->MessageSize,
                  "the JPEG picture has more than %llu scans, more than a picture of its size needs",
                  static_cast<unsigned long long>(limit));
    std::longjmp(*progress->Jump, JpegRefused);
}

// A JPEG whose data end early is damaged: libjpeg would only warn and pad the
// picture with grey. Other warnings are tolerated, as most decoders do.
void JpegEmitMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        info->err->error_exit(info);
}

bool DecompressJpeg(TJpegJob& job) {
    job.Info.err = jpeg_std_error(&job.Error.Pub);
    job.Error.Pub.error_exit = JpegErrorExit;
    job.Error.Pub.emit_message = JpegEmitMessage;
    job.Progress.Pub.progress_monitor = JpegCountScans;
    job.Progress.Message = job.Message;
    job.Progress.MessageSize = sizeof job.Message;
    job.Progress.Jump = &job.Error.Jump;
    if (setjmp(job.Error.Jump) != 0) {
        if (job.Message[0] == '\0') {
            char text[JMSG_LENGTH_MAX] = {};
            job.Error.Pub.format_message(reinterpret_cast<j_common_ptr>(&job.Info), text);
            std::snprintf(job.Message, sizeof job.Message,
                          "the JPEG picture cannot be decoded: %s", text);
        }
        jpeg_destroy_decompress(&job.Info);
        return false;
    }
    jpeg_CreateDecompress(&job.Info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    job.Info.progress = &job.Progress.Pub;
    jpeg_mem_src(&job.Info, job.Data, job.Size);
    jpeg_read_header(&job.Info, TRUE);
    // Grey, YCbCr and RGB pictures all come out as opaque BGRA; CMYK ones are
    // refused by libjpeg with a message.
    job.Info.out_color_space = JCS_EXT_BGRA;
    if (!job.Begin(job, job.Info.image_width, job.Info.image_height)) {
        jpeg_destroy_decompress(&job.Info);
        return false;
    }
    jpeg_start_decompress(&job.Info);
    while (job.Info.output_scanline < job.Info.output_height) {
        JSAMPROW row = job.Row(job, job.Info.output_scanline);
        jpeg_read_scanlines(&job.Info, &row, 1);
    }
    jpeg_finish_decompress(&job.Info);
    jpeg_destroy_decompress(&job.Info);
    return true;
}

static_assert(std::endian::native == std::endian::little,
              "TColor32 is BGRA in memory only on little-endian machines");

bool BeginJpeg(TJpegJob& job, JDIMENSION width, JDIMENSION height) noexcept {
    try {
        CheckPictureSize(width, height, "the JPEG picture");
        // Sizing leaves the pixels untouched: data that end early cost no
        // more memory than the rows they fill.
        static_cast<TBitmap32*>(job.Target)->SetSize(static_cast<int>(width), static_cast<int>(height));
        return true;
    } catch (const std::bad_alloc&) {
        std::snprintf(job.Message, sizeof job.Message, "out of memory decoding the JPEG picture");
        return false;
    } catch (const std::exception& e) {
        std::snprintf(job.Message, sizeof job.Message, "%s", e.what());
        return false;
    }
}

JSAMPROW JpegRow(TJpegJob& job, JDIMENSION y) noexcept {
    return reinterpret_cast<JSAMPROW>(static_cast<TBitmap32*>(job.Target)->ScanLine(static_cast<int>(y)));
}

} // namespace

void LoadJpeg(TBitmap32& bitmap, std::span<const std::uint8_t> data) {
    if (data.size() > std::numeric_limits<unsigned long>::max())
        throw EPackageError("the JPEG picture is too large");
    if (data.empty())
        throw EPackageError("the JPEG picture is empty");
    // Decoded into a bitmap of its own, so that a picture that fails leaves
    // the caller's as it was.
    TBitmap32 decoded;
    TJpegJob job;
    job.Data = data.data();
    job.Size = static_cast<unsigned long>(data.size());
    job.Begin = BeginJpeg;
    job.Row = JpegRow;
    job.Target = &decoded;
    if (!DecompressJpeg(job))
        throw EPackageError(job.Message);
    bitmap.TakePixels(std::move(decoded));
}

} // namespace jigsaws

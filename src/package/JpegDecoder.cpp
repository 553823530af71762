// JPEG decoding with libjpeg-turbo.
//
// libjpeg reports a fatal error by calling error_exit, which must not return.
// Throwing a C++ exception through libjpeg's C frames is not portable, so the
// decoder runs inside DecompressJpeg, a C-style function that owns no C++
// objects: error_exit longjmps back to it, it releases libjpeg's state and
// returns false, and the C++ caller turns that into an exception. Decoded rows
// leave DecompressJpeg through a noexcept callback into C++.

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "package/PackageError.h"
#include "package/PictureDecoder.h"
#include "package/PictureLimits.h"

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
    // Gets the image size once the header is read; false refuses the image
    // with Message set.
    bool (*Begin)(TJpegJob& job, JDIMENSION width, JDIMENSION height) noexcept = nullptr;
    // Gets each decoded RGB row; false stops with Message set.
    bool (*Row)(TJpegJob& job, const JSAMPLE* rgb) noexcept = nullptr;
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
    // Grey, YCbCr and RGB pictures all come out as RGB; CMYK ones are refused
    // by libjpeg with a message.
    job.Info.out_color_space = JCS_RGB;
    if (!job.Begin(job, job.Info.image_width, job.Info.image_height)) {
        jpeg_destroy_decompress(&job.Info);
        return false;
    }
    jpeg_start_decompress(&job.Info);
    const JSAMPARRAY row = job.Info.mem->alloc_sarray(
        reinterpret_cast<j_common_ptr>(&job.Info), JPOOL_IMAGE,
        job.Info.output_width * static_cast<JDIMENSION>(job.Info.output_components), 1);
    while (job.Info.output_scanline < job.Info.output_height) {
        jpeg_read_scanlines(&job.Info, row, 1);
        if (!job.Row(job, row[0])) {
            jpeg_destroy_decompress(&job.Info);
            return false;
        }
    }
    jpeg_finish_decompress(&job.Info);
    jpeg_destroy_decompress(&job.Info);
    return true;
}

struct TJpegPixels {
    int Width = 0;
    int Height = 0;
    std::vector<TColor32> Pixels;
};

bool BeginJpeg(TJpegJob& job, JDIMENSION width, JDIMENSION height) noexcept {
    try {
        CheckPictureSize(width, height, "the JPEG picture");
        auto& target = *static_cast<TJpegPixels*>(job.Target);
        target.Width = static_cast<int>(width);
        target.Height = static_cast<int>(height);
        // Rows are appended as they are decoded: data that end early fail
        // before a picture-sized buffer is ever allocated.
        return true;
    } catch (const std::exception& e) {
        std::snprintf(job.Message, sizeof job.Message, "%s", e.what());
        return false;
    }
}

bool AppendJpegRow(TJpegJob& job, const JSAMPLE* rgb) noexcept {
    try {
        auto& target = *static_cast<TJpegPixels*>(job.Target);
        for (int x = 0; x < target.Width; ++x, rgb += 3)
            target.Pixels.push_back(Color32(rgb[0], rgb[1], rgb[2]));
        return true;
    } catch (const std::exception&) {
        std::snprintf(job.Message, sizeof job.Message, "out of memory decoding the JPEG picture");
        return false;
    }
}

} // namespace

void LoadJpeg(TBitmap32& bitmap, std::span<const std::uint8_t> data) {
    if (data.size() > std::numeric_limits<unsigned long>::max())
        throw EPackageError("the JPEG picture is too large");
    if (data.empty())
        throw EPackageError("the JPEG picture is empty");
    TJpegPixels pixels;
    TJpegJob job;
    job.Data = data.data();
    job.Size = static_cast<unsigned long>(data.size());
    job.Begin = BeginJpeg;
    job.Row = AppendJpegRow;
    job.Target = &pixels;
    if (!DecompressJpeg(job))
        throw EPackageError(job.Message);

    bitmap.SetSize(pixels.Width, pixels.Height);
    const auto width = static_cast<std::size_t>(pixels.Width);
    for (int y = 0; y < pixels.Height; ++y)
        std::memcpy(bitmap.ScanLine(y), pixels.Pixels.data() + static_cast<std::size_t>(y) * width,
                    width * sizeof(TColor32));
}

} // namespace jigsaws

#pragma once

#include <cstdint>

namespace jigsaws {

// Pictures come from outside bytes: a header may claim any size. These bounds
// are far above any puzzle picture or page, and keep one decoded picture below
// 128 MiB.
constexpr std::int64_t MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = std::int64_t{32} * 1024 * 1024;

// A picture record's data: a JPEG of the largest picture at the finest quality
// takes about 100 MiB, a deflated BMP of it 128 MiB at most.
constexpr std::int64_t MaxPictureRecordBytes = std::int64_t{256} * 1024 * 1024;

// A text record (the agreement): many times any licence text.
constexpr std::int64_t MaxTextRecordBytes = std::int64_t{64} * 1024 * 1024;

// Throws EPackageError naming `what` when the size is out of bounds.
void CheckPictureSize(std::int64_t width, std::int64_t height, const char* what);

} // namespace jigsaws

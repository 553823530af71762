#pragma once

#include <cstdint>

namespace jigsaws {

// What a package may hold. The player refuses anything beyond these bounds and
// the pack tool refuses to write it, so that a puzzle that packs also plays.

// Pictures come from outside bytes: a header may claim any size. These bounds
// are far above any puzzle picture or page, hold a photo of 40 megapixels
// (the most a game of one's own picture keeps, saved with it) and keep one
// decoded picture at 160 MB.
constexpr std::int64_t MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = std::int64_t{40} * 1000 * 1000;

// A picture record's data: a JPEG of the largest picture at the finest quality
// takes about 100 MiB, a deflated BMP of it 128 MiB at most.
constexpr std::int64_t MaxPictureRecordBytes = std::int64_t{256} * 1024 * 1024;

// A text record (the agreement): many times any licence text, and still small
// enough for the agreement window to show within a few seconds.
constexpr std::int64_t MaxTextRecordBytes = std::int64_t{32} * 1024 * 1024;

// Pages in one series, start or end: more than anyone pages through.
constexpr int MaxSeriesPages = 100;

// Records of one package: both series full, the picture, the agreement, the
// settings and room for kinds a later player adds. The walk reads no further,
// so a file of endless trailers (a run of zero bytes reads as one) costs no
// more than a valid package.
constexpr int MaxPackageRecords = 2 * MaxSeriesPages + 56;

// Throws EPackageError naming `what` when the size is out of bounds.
void CheckPictureSize(std::int64_t width, std::int64_t height, const char* what);

} // namespace jigsaws

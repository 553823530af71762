#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "package/PuzzleSettings.h"
#include "package/ResHeader.h"

namespace jigsaws {

// Lays out package records: each record's data followed by its trailer.
class TPackageWriter {
public:
    void WriteMarker();
    // Size in the trailer is taken from the data.
    void WriteRecord(TResHeader header, std::span<const std::uint8_t> data);

    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

private:
    std::vector<std::uint8_t> FBytes;
};

// A picture as a package stores it: the encoded data and their format.
struct TPackagePicture {
    std::string Name;
    std::uint8_t Format = rfJpeg;
    std::vector<std::uint8_t> Data;
    // The background shown around a page; unused for the puzzle picture.
    TColor Color = clWhite;
};

struct TPackageAgreement {
    // The name under which acceptance is recorded.
    std::string Name;
    // 8-bit characters, stored unchanged.
    std::string Text;
};

// Everything a published puzzle carries. Pages are listed first page first.
struct TPackageContents {
    std::optional<TPackageAgreement> Agreement;
    std::vector<TPackagePicture> StartPages;
    std::optional<TPackagePicture> PuzzlePicture;
    std::vector<TPackagePicture> EndPages;
    std::optional<TPuzzleSettings> Settings;
    bool AutoSolve = false;
};

// The whole package, markers included, in the order the player expects:
// agreement, start pages last page first, puzzle picture, end pages last page
// first, settings, closing marker. The player lists a series in the order it
// meets the pages walking back from the end, hence the descending order.
// Throws std::length_error for a name longer than 255 characters or a caption
// longer than 12.
std::vector<std::uint8_t> BuildPuzzlePackage(const TPackageContents& contents);

} // namespace jigsaws

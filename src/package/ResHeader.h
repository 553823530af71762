#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Color32.h"

namespace jigsaws {

enum TResKind : std::uint8_t {
    rkStartPage = 0,
    rkEndPage = 1,
    rkPuzzlePicture = 2,
    rkAgreement = 3,
    rkSettings = 4,
    rkMarker = 5,
    // A saved game kept with its picture; a player of a published puzzle
    // skips it like any kind it does not know.
    rkSavedGame = 6,
    // The grid of a saved game cut into a number of pieces of the player's
    // own choice, beside the saved game.
    rkPieceGrid = 7,
};

// The file extension of a package holding a saved game with its picture,
// without the dot.
inline constexpr const char* PictureGameExtension = "jigsaw";

enum TResFormat : std::uint8_t {
    rfRaw = 0,
    rfDeflatedBitmap = 1,
    rfJpeg = 2,
};

// The 274-byte trailer behind every record of a puzzle package.
struct TResHeader {
    static constexpr std::size_t ByteSize = 274;
    static constexpr std::size_t NameCapacity = 255;

    // Name as stored: a length byte and 255 character bytes. The bytes behind
    // the last character are kept as read so a trailer round-trips unchanged.
    std::array<std::uint8_t, 256> Name{};
    std::int64_t Size = 0;
    std::uint8_t Kind = 0;
    std::int32_t Index = 0;
    // The picture's TResFormat; on a settings record the auto-solve switch.
    std::uint8_t Format = 0;
    TColor Color = clWhite;

    // The characters of Name, as 8-bit bytes.
    std::string NameText() const;
    // Sets Name; throws std::length_error past 255 characters. The unused tail
    // is zeroed.
    void SetName(std::string_view text);

    friend bool operator==(const TResHeader&, const TResHeader&) = default;
};

using TResHeaderBytes = std::array<std::uint8_t, TResHeader::ByteSize>;

TResHeader ReadResHeader(std::span<const std::uint8_t, TResHeader::ByteSize> bytes);
TResHeaderBytes WriteResHeader(const TResHeader& header);

// The text that names both marker trailers.
inline constexpr std::string_view MarkerName = "THIS IS A MARKER";

// A marker trailer as writers store it.
TResHeader MarkerHeader();

// The closing marker must match on name (length byte included), size, kind and
// index; anything else makes the whole package invisible.
bool IsClosingMarker(const TResHeader& header);

} // namespace jigsaws

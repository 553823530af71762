/*
 * Converts a record's 274-byte trailer to and from TResHeader fields at fixed little-endian
 * offsets, and builds and recognises the marker trailer; ReadResHeader and WriteResHeader copy
 * every byte, so a trailer written back is unchanged.
 */
#include "package/ResHeader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/LittleEndian.h"

namespace jigsaws {

namespace {
constexpr std::size_t NameOffset = 0;
constexpr std::size_t SizeOffset = 256;
constexpr std::size_t KindOffset = 264;
constexpr std::size_t IndexOffset = 265;
constexpr std::size_t FormatOffset = 269;
// Name takes bytes 0 to 255, Size 8 bytes at 256, Kind 1 at 264, Index 4 at 265, Format 1 at 269,
// Color 4 at 270, ending at 274, which is ByteSize.
constexpr std::size_t ColorOffset = 270;
} // namespace

std::string TResHeader::NameText() const {
    // The length byte may be anything up to 255, and all 255 bytes are there.
    return std::string(reinterpret_cast<const char*>(Name.data() + 1), Name[0]);
}

void TResHeader::SetName(std::string_view text) {
    if (text.size() > NameCapacity)
        throw std::length_error("a record name holds at most 255 characters");
    // Zeroing first clears the tail a longer earlier name left behind.
    Name.fill(0);
    Name[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), Name.begin() + 1);
}

TResHeader ReadResHeader(std::span<const std::uint8_t, TResHeader::ByteSize> bytes) {
    TResHeader h;
    // All 256 name bytes are copied, including those past the length byte's count.
    std::copy_n(bytes.begin() + NameOffset, h.Name.size(), h.Name.begin());
    h.Size = static_cast<std::int64_t>(le::ReadU64(bytes, SizeOffset));
    h.Kind = bytes[KindOffset];
    h.Index = static_cast<std::int32_t>(le::ReadU32(bytes, IndexOffset));
    h.Format = bytes[FormatOffset];
    h.Color = le::ReadU32(bytes, ColorOffset);
    return h;
}

TResHeaderBytes WriteResHeader(const TResHeader& header) {
    TResHeaderBytes bytes{};
    std::copy(header.Name.begin(), header.Name.end(), bytes.begin() + NameOffset);
    le::WriteU64(bytes, SizeOffset, static_cast<std::uint64_t>(header.Size));
    bytes[KindOffset] = header.Kind;
    le::WriteU32(bytes, IndexOffset, static_cast<std::uint32_t>(header.Index));
    bytes[FormatOffset] = header.Format;
    le::WriteU32(bytes, ColorOffset, header.Color);
    return bytes;
}

TResHeader MarkerHeader() {
    TResHeader h;
    h.SetName(MarkerName);
    h.Size = 0;
    h.Kind = rkMarker;
    h.Index = 0;
    h.Format = rfRaw;
    h.Color = clWhite;
    return h;
}

bool IsClosingMarker(const TResHeader& header) {
    // Format and Color are not compared.
    return header.NameText() == MarkerName && header.Size == 0 && header.Kind == rkMarker &&
           header.Index == 0;
}

} // namespace jigsaws

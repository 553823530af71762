/*
 * Converts the 187-byte settings record to and from eleven box entries and supplies the default
 * table and box entries. Each entry is laid out as a length byte, a 12-byte caption field and a
 * little-endian 32-bit colour.
 */
#include "package/PuzzleSettings.h"

#include <algorithm>
#include <stdexcept>

#include "platform/LittleEndian.h"

namespace jigsaws {

namespace {
constexpr std::size_t CaptionOffset = 0;
// The colour follows the length byte and 12 caption bytes: 1 + 12 = 13, and it ends at byte 17,
// the entry size.
constexpr std::size_t ColorOffset = 13;
} // namespace

TPuzzleSettings ReadPuzzleSettings(std::span<const std::uint8_t, TPuzzleSettings::ByteSize> bytes) {
    TPuzzleSettings settings;
    for (std::size_t i = 0; i < TPuzzleSettings::EntryCount; ++i) {
        const auto entry = std::span(bytes).subspan(i * TBoxSetting::ByteSize, TBoxSetting::ByteSize);
        const std::size_t length =
            std::min<std::size_t>(entry[CaptionOffset], TBoxSetting::CaptionCapacity);
        settings.Entries[i].Caption.assign(
            reinterpret_cast<const char*>(entry.data() + CaptionOffset + 1), length);
        settings.Entries[i].Color = le::ReadU32(entry, ColorOffset);
    }
    return settings;
}

TPuzzleSettingsBytes WritePuzzleSettings(const TPuzzleSettings& settings) {
    // The record starts zero-filled, so bytes past a short caption are written as zeros: "F1" puts
    // 2 in byte 0 and its characters in bytes 1 and 2, and bytes 3 to 12 stay 0.
    TPuzzleSettingsBytes bytes{};
    for (std::size_t i = 0; i < TPuzzleSettings::EntryCount; ++i) {
        const TBoxSetting& box = settings.Entries[i];
        if (box.Caption.size() > TBoxSetting::CaptionCapacity)
            throw std::length_error("caption \"" + box.Caption +
                                    "\" is longer than 12 characters");
        const auto entry = std::span(bytes).subspan(i * TBoxSetting::ByteSize, TBoxSetting::ByteSize);
        entry[CaptionOffset] = static_cast<std::uint8_t>(box.Caption.size());
        std::copy(box.Caption.begin(), box.Caption.end(), entry.begin() + CaptionOffset + 1);
        le::WriteU32(entry, ColorOffset, box.Color);
    }
    return bytes;
}

TPuzzleSettings DefaultPuzzleSettings() {
    TPuzzleSettings s;
    s.Entries = {{
        {"", 0x00CA9383},
        {"F1", 0x00D0FDEF},
        {"F2", 0x00E9EEDF},
        {"F3", 0x00FAD8FA},
        {"F4", 0x00E0E0F3},
        {"F5", 0x00D2F8D1},
        {"F6", 0x00D0D0F9},
        {"F7", 0x00FADCDF},
        {"F8", 0x00DDFFE6},
        {"F9", 0x00F8F5D1},
        {"Hidden", 0x0032D9E7},
    }};
    return s;
}

} // namespace jigsaws

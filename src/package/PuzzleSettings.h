#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "package/ResHeader.h"

namespace jigsaws {

// One 17-byte entry of the settings record: a caption of up to 12 8-bit
// characters and a colour.
struct TBoxSetting {
    static constexpr std::size_t ByteSize = 17;
    static constexpr std::size_t CaptionCapacity = 12;

    std::string Caption;
    TColor Color = clWhite;

    friend bool operator==(const TBoxSetting&, const TBoxSetting&) = default;
};

// The settings record: entry 0 is the table (its caption unused), entries 1
// to 10 the sorting boxes on F1 to F10, entry 10 being the hidden box.
struct TPuzzleSettings {
    static constexpr std::size_t EntryCount = 11;
    static constexpr std::size_t ByteSize = EntryCount * TBoxSetting::ByteSize; // 187

    std::array<TBoxSetting, EntryCount> Entries;

    friend bool operator==(const TPuzzleSettings&, const TPuzzleSettings&) = default;
};

using TPuzzleSettingsBytes = std::array<std::uint8_t, TPuzzleSettings::ByteSize>;

// A length byte above 12 is read as 12: the entry has no room for more.
TPuzzleSettings ReadPuzzleSettings(std::span<const std::uint8_t, TPuzzleSettings::ByteSize> bytes);
// Throws std::length_error for a caption longer than 12 characters.
TPuzzleSettingsBytes WritePuzzleSettings(const TPuzzleSettings& settings);

// The table and box colours and captions the published puzzles use.
TPuzzleSettings DefaultPuzzleSettings();

} // namespace jigsaws

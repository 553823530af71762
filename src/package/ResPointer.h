#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Bitmap32.h"
#include "package/PuzzleSettings.h"
#include "package/ResHeader.h"

namespace jigsaws {

// The locator of one package record: its trailer and where its data begin.
// The data stay in the file and are read anew by every load.
struct TResPointer {
    TResHeader Header;
    std::int64_t DataPosition = 0;
    // The file the record was found in: the player's own executable.
    std::filesystem::path FileName;

    // Decodes the picture by Header.Format; a format other than deflated BMP
    // or JPEG leaves the bitmap as it was. Throws EPackageError when the file
    // cannot be read or the picture is damaged.
    void LoadPicture(TBitmap32& bitmap) const;
    // The same without telling the busy handler: safe on any thread.
    void ReadPicture(TBitmap32& bitmap) const;
    // The data as 8-bit characters, byte for byte.
    void LoadText(std::string& text) const;
    // Reads the first 187 data bytes whatever Size says.
    void LoadSettings(TPuzzleSettings& settings) const;
};

// Called with true before a load reads and decodes a record and with false
// after it, whatever happened; the player shows the hourglass cursor between.
void SetLoadBusyHandler(std::function<void(bool busy)> handler);

} // namespace jigsaws

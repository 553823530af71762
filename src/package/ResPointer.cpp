#include "package/ResPointer.h"

#include <utility>
#include <vector>

#include "package/PackageError.h"
#include "package/PackageFile.h"
#include "package/PictureDecoder.h"

namespace jigsaws {

namespace {

std::function<void(bool)>& LoadBusyHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

class TLoadBusyGuard {
public:
    TLoadBusyGuard() {
        if (LoadBusyHandler())
            LoadBusyHandler()(true);
    }
    ~TLoadBusyGuard() {
        if (LoadBusyHandler())
            LoadBusyHandler()(false);
    }
    TLoadBusyGuard(const TLoadBusyGuard&) = delete;
    TLoadBusyGuard& operator=(const TLoadBusyGuard&) = delete;
};

// Reads exactly `count` bytes at `position`. The size is checked against the
// file before anything is allocated, so a damaged trailer cannot ask for more
// memory than the file holds.
std::vector<std::uint8_t> ReadExactly(const std::filesystem::path& fileName,
                                      std::int64_t position, std::int64_t count) {
    TPackageFile file(fileName);
    if (position < 0 || count < 0 || position > file.Size() || count > file.Size() - position)
        throw EPackageError("a package record of " + std::to_string(count) + " bytes at " +
                            std::to_string(position) + " lies outside " + fileName.string());
    std::vector<std::uint8_t> data(static_cast<std::size_t>(count));
    if (file.ReadAt(position, data) != data.size())
        throw EPackageError("cannot read a package record from " + fileName.string());
    return data;
}

} // namespace

void SetLoadBusyHandler(std::function<void(bool busy)> handler) {
    LoadBusyHandler() = std::move(handler);
}

void TResPointer::LoadPicture(TBitmap32& bitmap) const {
    const TLoadBusyGuard busy;
    const std::vector<std::uint8_t> data = ReadExactly(FileName, DataPosition, Header.Size);
    DecodePicture(Header.Format, bitmap, data);
}

void TResPointer::LoadText(std::string& text) const {
    const TLoadBusyGuard busy;
    const std::vector<std::uint8_t> data = ReadExactly(FileName, DataPosition, Header.Size);
    text.assign(data.begin(), data.end());
}

void TResPointer::LoadSettings(TPuzzleSettings& settings) const {
    const TLoadBusyGuard busy;
    const std::vector<std::uint8_t> data =
        ReadExactly(FileName, DataPosition, TPuzzleSettings::ByteSize);
    settings = ReadPuzzleSettings(std::span<const std::uint8_t, TPuzzleSettings::ByteSize>(
        data.data(), TPuzzleSettings::ByteSize));
}

} // namespace jigsaws

#include "package/ResPointer.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "package/PackageError.h"
#include "package/PackageFile.h"
#include "package/PictureDecoder.h"
#include "package/PackageLimits.h"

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

// The first bytes of a record, checked before the rest is read, and the step
// in which the rest follows.
constexpr std::int64_t RecordHeadSize = 64 * 1024;
constexpr std::int64_t RecordReadStep = 1024 * 1024;

using THeadCheck = std::function<void(std::span<const std::uint8_t> head)>;

// Reads exactly `count` bytes at `position`. The size is checked against the
// file before anything is allocated, so a damaged trailer cannot ask for more
// memory than the file holds; `checkHead` sees the first bytes before the rest
// is read, step by step, so a record of gigabytes whose start is wrong costs
// no more than its head.
std::vector<std::uint8_t> ReadExactly(const std::filesystem::path& fileName,
                                      std::int64_t position, std::int64_t count,
                                      const THeadCheck& checkHead = {}) {
    TPackageFile file(fileName);
    if (position < 0 || count < 0 || position > file.Size() || count > file.Size() - position)
        throw EPackageError("a package record of " + std::to_string(count) + " bytes at " +
                            std::to_string(position) + " lies outside " + fileName.string());
    std::vector<std::uint8_t> data;
    while (static_cast<std::int64_t>(data.size()) < count) {
        const std::size_t done = data.size();
        const std::int64_t step = done == 0 ? RecordHeadSize : RecordReadStep;
        data.resize(done + static_cast<std::size_t>(std::min(step, count - static_cast<std::int64_t>(done))));
        const auto part = std::span(data).subspan(done);
        if (file.ReadAt(position + static_cast<std::int64_t>(done), part) != part.size())
            throw EPackageError("cannot read a package record from " + fileName.string());
        if (done == 0 && checkHead)
            checkHead(data);
    }
    if (count == 0 && checkHead)
        checkHead(data);
    return data;
}

} // namespace

void SetLoadBusyHandler(std::function<void(bool busy)> handler) {
    LoadBusyHandler() = std::move(handler);
}

void TResPointer::LoadPicture(TBitmap32& bitmap) const {
    const TLoadBusyGuard busy;
    ReadPicture(bitmap);
}

void TResPointer::ReadPicture(TBitmap32& bitmap) const {
    const std::vector<std::uint8_t> data =
        ReadExactly(FileName, DataPosition, Header.Size, [this](std::span<const std::uint8_t> head) {
            CheckPictureHead(Header.Format, head, Header.Size);
        });
    DecodePicture(Header.Format, bitmap, data);
}

void TResPointer::LoadText(std::string& text) const {
    const TLoadBusyGuard busy;
    if (Header.Size > MaxTextRecordBytes)
        throw EPackageError("the text record is too large: " + std::to_string(Header.Size) +
                            " bytes");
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

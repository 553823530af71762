#include "package/PuzzlePackage.h"

#include <utility>

#include "package/PackageError.h"
#include "package/PackageFile.h"

namespace jigsaws {

namespace {

// Reads the trailer at `position`; false when it does not lie wholly inside
// the file.
bool ReadTrailer(TPackageFile& file, std::int64_t position, TResHeader& header) {
    if (position < 0)
        return false;
    TResHeaderBytes bytes;
    if (file.ReadAt(position, bytes) != bytes.size())
        return false;
    header = ReadResHeader(bytes);
    return true;
}

} // namespace

void WalkPuzzlePackage(const std::filesystem::path& file,
                       const std::function<void(std::unique_ptr<TResPointer>)>& visit) {
    TPackageFile package(file);
    constexpr auto TrailerSize = static_cast<std::int64_t>(TResHeader::ByteSize);

    std::int64_t position = package.Size() - TrailerSize;
    TResHeader trailer;
    if (!ReadTrailer(package, position, trailer) || !IsClosingMarker(trailer))
        return;

    position -= TrailerSize;
    if (!ReadTrailer(package, position, trailer))
        return;
    while (trailer.Kind != rkMarker) {
        // The data end where the trailer begins; a size that would put their
        // start before the file's start ends the walk.
        if (trailer.Size < 0 || trailer.Size > position)
            return;
        position -= trailer.Size;
        auto record = std::make_unique<TResPointer>();
        record->Header = trailer;
        record->DataPosition = position;
        record->FileName = file;
        visit(std::move(record));

        position -= TrailerSize;
        if (!ReadTrailer(package, position, trailer))
            return;
    }
}

void ReadPuzzlePackage(const std::filesystem::path& file, TPuzzlePackage& package,
                       TPuzzleRecordSink& mainWindow) {
    WalkPuzzlePackage(file, [&](std::unique_ptr<TResPointer> record) {
        switch (record->Header.Kind) {
        case rkStartPage:
            package.StartPages.push_back(std::move(record));
            break;
        case rkEndPage:
            package.EndPages.push_back(std::move(record));
            break;
        case rkPuzzlePicture:
            mainWindow.SetPuzzlePictureRecord(std::move(record));
            break;
        case rkAgreement:
            package.AgreementRecord = std::move(record);
            break;
        case rkSettings:
            mainWindow.SetSettingsRecord(std::move(record));
            break;
        default:
            break;
        }
    });
}

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw EPackageError("cannot find the program's own file: " + error.message());
    return path;
}

} // namespace jigsaws

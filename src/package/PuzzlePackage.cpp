/*
 * Reads a package placed at the end of a file by walking its trailers backwards. Each trailer
 * gives its record's size, which places that record's data just before the trailer and the
 * previous trailer just before the data. WalkPuzzlePackage yields one TResPointer per record,
 * holding only where the data lie. ReadPuzzlePackage sorts these by kind into the page series, the
 * agreement and the main window's sink. No record data are read here.
 */
#include "package/PuzzlePackage.h"

#include <string>
#include <utility>

#include "package/PackageError.h"
#include "package/PackageFile.h"
#include "package/PackageLimits.h"

namespace jigsaws {

namespace {

// Reads the trailer at `position`; false when it does not lie wholly inside
// the file.
bool ReadTrailer(TPackageFile& file, std::int64_t position, TResHeader& header) {
    // A file shorter than one trailer gives a negative position here.
    if (position < 0)
        return false;
    TResHeaderBytes bytes;
    // A trailer that would run past the file's end reads short, and that ends the walk.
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
    // met counts the records handed to visit; the leading marker's trailer stops the loop before
    // it is counted.
    for (int met = 0; trailer.Kind != rkMarker; ++met) {
        if (met == MaxPackageRecords)
            throw EPackageError("the package in " + file.string() + " is damaged: it holds more than " +
                                std::to_string(MaxPackageRecords) + " records");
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

        // position is now the data's start, which is where the previous trailer ends.
        position -= TrailerSize;
        if (!ReadTrailer(package, position, trailer))
            return;
    }
}

namespace {

// A page record with no bytes, or one series too long to page through, only
// comes from damage; refusing the package keeps it from showing blank pages.
void AddPage(TResPointerList& series, std::unique_ptr<TResPointer> page, const char* what,
             const std::filesystem::path& file) {
    const std::string where = "the package in " + file.string() + " is damaged: ";
    if (page->Header.Size == 0)
        throw EPackageError(where + "one of its " + what + " pages is empty");
    if (series.size() == static_cast<std::size_t>(MaxSeriesPages))
        throw EPackageError(where + "it holds more than " + std::to_string(MaxSeriesPages) + " " +
                            what + " pages");
    series.push_back(std::move(page));
}

} // namespace

void ReadPuzzlePackage(const std::filesystem::path& file, TPuzzlePackage& package,
                       TPuzzleRecordSink& mainWindow) {
    WalkPuzzlePackage(file, [&](std::unique_ptr<TResPointer> record) {
        switch (record->Header.Kind) {
        case rkStartPage:
            // Pages are appended in the order the walk meets them, and the writer's descending
            // layout makes that first page first.
            AddPage(package.StartPages, std::move(record), "start", file);
            break;
        case rkEndPage:
            AddPage(package.EndPages, std::move(record), "end", file);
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
        // Records of unknown kind are dropped; their TResPointer is freed when the lambda returns.
        default:
            break;
        }
    });
}

std::filesystem::path ExecutablePath() {
    std::error_code error;
    // On Linux, /proc/self/exe is a symlink to the running executable. This overload of
    // read_symlink reports failure through the error code rather than by throwing.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw EPackageError("cannot find the program's own file: " + error.message());
    return path;
}

} // namespace jigsaws

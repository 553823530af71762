#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "package/ResPointer.h"

namespace jigsaws {

using TResPointerList = std::vector<std::unique_ptr<TResPointer>>;

// What the player keeps of its package after the walk: the two page series,
// first page first, and the agreement record.
struct TPuzzlePackage {
    TResPointerList StartPages;
    TResPointerList EndPages;
    std::unique_ptr<TResPointer> AgreementRecord;
};

// Takes the puzzle picture and the settings record as the walk meets them:
// the main window, which uses them at its first showing.
class TPuzzleRecordSink {
public:
    virtual ~TPuzzleRecordSink() = default;
    virtual void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) = 0;
    virtual void SetSettingsRecord(std::unique_ptr<TResPointer> record) = 0;
};

// Walks the package at the end of `file` backwards from its closing marker and
// passes every record met, of any kind, nearest the end of the file first.
// A missing or invalid closing marker means an empty package. The walk ends at
// the leading marker, and also where a trailer or a record's data would begin
// before the start of the file or a read comes up short; the records met
// before that stand. Throws EPackageError when the file cannot be opened and
// when the walk meets more than MaxPackageRecords records, which no valid
// package holds.
void WalkPuzzlePackage(const std::filesystem::path& file,
                       const std::function<void(std::unique_ptr<TResPointer>)>& visit);

// Fills the page series and the agreement record of `package` and hands the
// puzzle picture and the settings record to `mainWindow`. Of two records of
// kind 2, 3 or 4 the one nearer the start of the file wins; unknown kinds are
// skipped. Throws EPackageError, naming the file, for an empty page and for a
// series longer than MaxSeriesPages.
void ReadPuzzlePackage(const std::filesystem::path& file, TPuzzlePackage& package,
                       TPuzzleRecordSink& mainWindow);

// The running program's own executable file, which carries its package.
std::filesystem::path ExecutablePath();

} // namespace jigsaws

// Feeds arbitrary bytes to the package reader as the player's executable
// file, then loads every record it finds as the player would. Damaged data
// may raise EPackageError; anything else (a crash, a leak, undefined
// behaviour, a huge allocation) is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "package/PackageError.h"
#include "package/PuzzlePackage.h"

#include "InputFile.h"

namespace {

using jigsaws::fuzz::InputFile;

using namespace jigsaws;

class TKeepAll : public TPuzzleRecordSink {
public:
    void SetPuzzlePictureRecord(std::unique_ptr<TResPointer> record) override { Picture = std::move(record); }
    void SetSettingsRecord(std::unique_ptr<TResPointer> record) override { Settings = std::move(record); }
    std::unique_ptr<TResPointer> Picture;
    std::unique_ptr<TResPointer> Settings;
};

template <class TLoad>
void Try(TLoad&& load) {
    try {
        load();
    } catch (const EPackageError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = InputFile(data, size);
    TPuzzlePackage package;
    TKeepAll mainWindow;
    // A package past the bounds of the walk or of a page series is refused
    // as a whole.
    try {
        ReadPuzzlePackage(file, package, mainWindow);
    } catch (const EPackageError&) {
        return 0;
    }

    TBitmap32 bitmap;
    std::string text;
    TPuzzleSettings settings;
    for (const auto* series : {&package.StartPages, &package.EndPages})
        for (const auto& page : *series)
            Try([&] { page->LoadPicture(bitmap); });
    if (mainWindow.Picture)
        Try([&] { mainWindow.Picture->LoadPicture(bitmap); });
    if (package.AgreementRecord)
        Try([&] { package.AgreementRecord->LoadText(text); });
    if (mainWindow.Settings)
        Try([&] { mainWindow.Settings->LoadSettings(settings); });
    return 0;
}

// Feeds arbitrary bytes to the package reader as the player's executable
// file, then loads every record it finds as the player would. Damaged data
// may raise EPackageError; anything else (a crash, a leak, undefined
// behaviour, a huge allocation) is a finding.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "package/PackageError.h"
#include "package/PuzzlePackage.h"

namespace {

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

// The input as a file the reader can open by name, kept in memory.
std::string InputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("jigsaws-fuzz-package", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0)
        __builtin_trap();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0)
            __builtin_trap();
        done += static_cast<std::size_t>(n);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = InputFile(data, size);
    TPuzzlePackage package;
    TKeepAll mainWindow;
    ReadPuzzlePackage(file, package, mainWindow);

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

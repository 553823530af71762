#include "startup/PictureLoad.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "startup/PictureKey.h"

namespace jigsaws {

TPictureLoad::~TPictureLoad() {
    if (FThread.joinable())
        FThread.join();
}

void TPictureLoad::Start(const TResPointer& record) {
    if (FThread.joinable())
        throw std::logic_error("the picture load has already started");
    FRecord = record;
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // Without a thread the picture is read when it is taken.
    }
}

void TPictureLoad::Run() {
    try {
        FRecord.ReadPicture(FPicture);
        // A format the player cannot decode leaves the bitmap empty: the
        // caller's picture then stays as it was, and so does its key.
        if (!FPicture.Empty())
            FKey = PictureKey(FPicture);
    } catch (...) {
        FError = std::current_exception();
    }
}

bool TPictureLoad::Loading(const TResPointer& record) const {
    return FThread.joinable() && record.FileName == FRecord.FileName &&
           record.DataPosition == FRecord.DataPosition && record.Header.Size == FRecord.Header.Size &&
           record.Header.Format == FRecord.Header.Format;
}

std::string TPictureLoad::TakeOrLoad(const TResPointer& record, TBitmap32& picture) {
    if (!Loading(record)) {
        record.LoadPicture(picture);
        return {};
    }
    FThread.join();
    if (FError)
        std::rethrow_exception(std::exchange(FError, nullptr));
    if (FPicture.Empty())
        return {};
    picture.TakePixels(std::move(FPicture));
    return std::exchange(FKey, {});
}

} // namespace jigsaws

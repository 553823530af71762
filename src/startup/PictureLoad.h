#pragma once

#include <exception>
#include <string>
#include <thread>

#include "package/ResPointer.h"
#include "platform/Bitmap32.h"

namespace jigsaws {

// A picture record read, decoded and named by its key on a thread of its
// own, started as soon as the package is read, so that the work is done while
// the main window connects to the display and is built, not after.
class TPictureLoad {
public:
    TPictureLoad() = default;
    TPictureLoad(const TPictureLoad&) = delete;
    TPictureLoad& operator=(const TPictureLoad&) = delete;
    // Waits for a load nobody took.
    ~TPictureLoad();

    // Starts loading the record. Once only.
    void Start(const TResPointer& record);

    // The picture of the record, as TResPointer::LoadPicture gives it: from
    // the load started for that very record, waiting for it, or else read
    // here and now. Returns the picture's key (PictureKey) when the load has
    // worked it out, empty otherwise. An error of the load is thrown here, as
    // LoadPicture throws it, and the bitmap is left as it was.
    std::string TakeOrLoad(const TResPointer& record, TBitmap32& picture);

private:
    // The thread's work.
    void Run();
    bool Loading(const TResPointer& record) const;

    TResPointer FRecord;
    std::thread FThread;
    // Written by the thread, read after it is joined.
    TBitmap32 FPicture;
    std::string FKey;
    std::exception_ptr FError;
};

} // namespace jigsaws

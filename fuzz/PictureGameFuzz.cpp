// Feeds arbitrary bytes to the reader of games saved with their picture. A
// file it accepts must write again to a file it accepts, with the same game
// and the same pixels; anything but a refusal (a crash, a leak, undefined
// behaviour, a huge allocation) is a finding.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/PictureGameFile.h"
#include "platform/FileError.h"

namespace {

using namespace jigsaws;

// The input as a file the reader can open by name, kept in memory.
std::string InputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("jigsaws-fuzz-picture-game", 0);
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

bool SamePixels(const TBitmap32& a, const TBitmap32& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + static_cast<std::size_t>(a.Width()) * a.Height(), b.Bits());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPictureGame game;
    try {
        game = ReadPictureGame(InputFile(data, size));
    } catch (const EInvalidPictureGame&) {
        return 0;
    } catch (const EFileError&) {
        return 0;
    }
    const std::vector<std::uint8_t> again = WritePictureGame(game.Picture, game.PictureName, game.Game);
    TPictureGame back;
    try {
        back = ReadPictureGame(InputFile(again.data(), again.size()));
    } catch (const std::exception&) {
        __builtin_trap();
    }
    if (!(back.Game == game.Game) || back.PictureName != game.PictureName ||
        !SamePixels(back.Picture, game.Picture))
        __builtin_trap();
    return 0;
}

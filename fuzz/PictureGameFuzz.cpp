// Feeds arbitrary bytes to the reader of games saved with their picture. A
// file it accepts must write again to a file it accepts, with the same game
// and the same pixels; anything but a refusal (a crash, a leak, undefined
// behaviour, a huge allocation) is a finding.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/PictureGameFile.h"
#include "platform/FileError.h"

#include "InputFile.h"

namespace {

using jigsaws::fuzz::InputFile;

using namespace jigsaws;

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

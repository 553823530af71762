// Writes the package fuzz target's seeds that the demo does not give: the
// hostile shapes that once froze the player, kept small so that mutations
// stay fast. The fuzz target runs them under a time limit per input.
//
//   jigsaws-fuzz-seeds <folder>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "PackageFixtures.h"
#include "package/PackageWriter.h"
#include "package/PictureEncoder.h"

using namespace jigsaws;
using namespace jigsaws::testing;

namespace {

TPackageContents WithPicture(std::uint8_t format, TBytes data) {
    TPackageContents contents;
    contents.PuzzlePicture = TPackagePicture{"picture", format, std::move(data), clWhite};
    return contents;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: jigsaws-fuzz-seeds <folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        TBitmap32 flat(16, 16);
        flat.Clear(Color32(90, 140, 200));
        const TBytes progressive = EncodeJpeg(flat, true);

        // A progressive picture, and the same with its last scan repeated
        // past what any picture needs, as a page and as the puzzle picture.
        TPackageContents scans = WithPicture(rfJpeg, RepeatLastScan(progressive, 400));
        scans.StartPages = {{"page", rfJpeg, RepeatLastScan(progressive, 40), 0}};
        WriteFile(folder / "many-scans.pkg", BuildPuzzlePackage(scans));

        // An agreement of one line far longer than a window is wide, beside
        // short ones.
        TPackageContents line = WithPicture(rfDeflatedBitmap, EncodeDeflatedBitmap(flat));
        std::string text = "Terms\r\n";
        while (text.size() < 24 * 1024)
            text += "word" + std::to_string(text.size() % 97) + (text.size() % 7 == 0 ? "" : " ");
        text += "\r\nend";
        line.Agreement = TPackageAgreement{"{L}", text};
        WriteFile(folder / "long-line.pkg", BuildPuzzlePackage(line));

        // A run of zero bytes before the closing marker, which reads as
        // endless empty start pages.
        TBytes zeros = Concat(Marker(), RawRecord(EncodeDeflatedBitmap(flat), rkPuzzlePicture, -1,
                                                  rfDeflatedBitmap, "picture"));
        zeros.resize(zeros.size() + 64 * 1024, 0);
        WriteFile(folder / "zero-run.pkg", Concat(zeros, Marker()));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jigsaws-fuzz-seeds: %s\n", error.what());
        return 1;
    }
}

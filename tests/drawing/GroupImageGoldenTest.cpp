// Piece images cut from a fixed picture, compared pixel for pixel with images
// that were looked over by eye and kept under golden/. Qt only reads and
// writes the PNG files here.
//
// After a deliberate change of the pixels, write new images with
//   JIGSAWS_UPDATE_GOLDEN=1 build/tests/drawing/drawing_golden_tests
// and look at every one of them before committing.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FakeBoard.h"
#include "PhotoPicture.h"
#include "drawing/GroupImageBuilder.h"
#include "model/PieceCollection.h"
#include "platform/Random.h"
#include "qtglue/BitmapImage.h"

using namespace jigsaws;
using jigsaws::testing::TFakeBoard;

namespace {

const std::filesystem::path GoldenDir = JIGSAWS_GOLDEN_DIR;
const std::filesystem::path ActualDir = JIGSAWS_GOLDEN_ACTUAL_DIR;

// Tabs and blanks in a fixed pattern, so the images do not follow the
// deal's random sides.
void SetSides(TPuzzle& puzzle) {
    // Each piece fixes its own right and bottom sides and the matching side of that neighbour, so
    // no neighbour is handled twice and facing sides always get opposite kinds.
    for (const auto& group : puzzle.Table().FGroups)
        for (const auto& piece : group->FPieces) {
            if (piece->FRight != nullptr) {
                // The right side is a tab when col·7 + row·3 is even: (0,0) gives 0, a tab, and
                // its right neighbour's left side becomes a blank; (1,0) gives 7, a blank.
                const bool tab = (piece->FCol * 7 + piece->FRow * 3) % 2 == 0;
                piece->FRightKind = tab ? skTab : skBlank;
                piece->FRight->FLeftKind = tab ? skBlank : skTab;
            }
            if (piece->FBottom != nullptr) {
                // The bottom side is a blank only when col·5 + row divides by 3: (0,0) gives 0, a
                // blank; (1,0) gives 5, a tab.
                const bool tab = (piece->FCol * 5 + piece->FRow) % 3 != 0;
                piece->FBottomKind = tab ? skTab : skBlank;
                piece->FBottom->FTopKind = tab ? skBlank : skTab;
            }
        }
}

class GoldenPieces : public ::testing::Test {
protected:
    void SetUp() override {
        // The generator is seeded before the deal, so each run starts from the same state.
        board.Puzzle().Generator().Seed(3);
        board.NewPuzzle(dfEasy);
        // The sides are set after the deal and before the strip is prepared, so the strip is built
        // with the fixed pattern.
        SetSides(board.Puzzle());
        PrepareStrip(board.Puzzle(), strip);
    }

    // The group's image cut on its own.
    TBitmap32 CutImage(TPieceCollection& group) {
        const TGroupCut cut = CutGroup(board.Puzzle(), picture, group, image, strip, scratch);
        // A group of more than one piece is returned as the whole `image`. A single piece is
        // copied out of `strip` at `ImagePlace`, in a bitmap of the cut geometry's size.
        if (group.Count() > 1)
            return image;
        const TPoint place = cut.ImagePlace;
        const int width = cut.Geometry.Width;
        const int height = cut.Geometry.Height;
        TBitmap32 single(width, height);
        single.Draw(TRect{0, 0, width, height}, TRect{place.X, place.Y, place.X + width, place.Y + height},
                    strip);
        return single;
    }

    void ExpectGolden(const TBitmap32& actual, const std::string& name) {
        const std::filesystem::path golden = GoldenDir / (name + ".png");
        // Only the variable's presence is checked, so any value, even an empty one, rewrites the
        // golden file. No comparison is made then.
        if (std::getenv("JIGSAWS_UPDATE_GOLDEN") != nullptr) {
            ASSERT_TRUE(ImageOf(actual).save(QString::fromStdString(golden.string()), "PNG"));
            return;
        }
        QImage expected(QString::fromStdString(golden.string()));
        ASSERT_FALSE(expected.isNull()) << "no golden image " << golden;
        // After this conversion, `pixel()` gives values from one format, whatever format the PNG
        // was stored in.
        expected = expected.convertToFormat(QImage::Format_ARGB32);
        std::string difference;
        // Sizes are checked first, because the pixel walk would read past the smaller image.
        if (expected.width() != actual.Width() || expected.height() != actual.Height()) {
            difference = "size " + std::to_string(actual.Width()) + " x " + std::to_string(actual.Height()) +
                         ", expected " + std::to_string(expected.width()) + " x " +
                         std::to_string(expected.height());
        } else {
            // The outer loop stops once a difference is found, and the inner `break` ends the row.
            // So only the first differing pixel in reading order is reported.
            for (int y = 0; y < actual.Height() && difference.empty(); ++y)
                for (int x = 0; x < actual.Width(); ++x) {
                    const auto want = static_cast<TColor32>(expected.pixel(x, y));
                    if (want != actual.Pixel(x, y)) {
                        difference = "first difference at " + std::to_string(x) + "," + std::to_string(y) +
                                     ": " + Hex(actual.Pixel(x, y)) + ", expected " + Hex(want);
                        break;
                    }
                }
        }
        if (difference.empty())
            return;
        // The actual image is written only on a mismatch. Its directory is created on demand.
        std::filesystem::create_directories(ActualDir);
        const std::filesystem::path written = ActualDir / (name + ".png");
        ImageOf(actual).save(QString::fromStdString(written.string()), "PNG");
        // This is a non-fatal failure, so the caller's loop over pieces goes on checking the rest.
        ADD_FAILURE() << name << ": " << difference << "\n  actual image written to " << written
                      << "\n  golden image " << golden;
    }

    static std::string Hex(TColor32 c) {
        // The buffer holds "0x", eight hex digits and the terminator, as in 0xFF00FF00.
        char text[11];
        std::snprintf(text, sizeof text, "0x%08X", c);
        return text;
    }

    TFakeBoard board{TRect{0, 0, 1200, 900}, 480, 360};
    // The picture is made from a fixed seed, so every run cuts the same pixels.
    const TBitmap32 picture = jigsaws::testing::PhotoLikePicture(480, 360, 20240611);
    // These buffers are reused by every cut in one test. `strip` is filled once, in `SetUp`.
    TBitmap32 image;
    TBitmap32 strip;
    TCutScratch scratch;
};

TEST_F(GoldenPieces, CornerEdgeAndCentrePiecesMatchTheirCheckedImages) {
    const struct {
        int Col;
        int Row;
        const char* Name;
    } pieces[] = {{0, 0, "corner_top_left"},
                  {5, 4, "corner_bottom_right"},
                  {3, 0, "edge_top"},
                  {0, 2, "edge_left"},
                  {2, 2, "centre"}};
    for (const auto& piece : pieces) {
        // Failures are labelled with the piece's name, which is also its golden file's name.
        SCOPED_TRACE(piece.Name);
        ExpectGolden(CutImage(board.GroupAt(piece.Col, piece.Row)), piece.Name);
    }
}

TEST_F(GoldenPieces, MergedPairMatchesItsCheckedImage) {
    TPieceCollection& pair = board.GroupAt(3, 2);
    // Merging (3,3) into the group of (3,2) gives a two-piece group, so `CutImage` returns the
    // whole group image.
    pair.MergeGroup(&board.GroupAt(3, 3));
    ExpectGolden(CutImage(pair), "pair_vertical");
}

} // namespace

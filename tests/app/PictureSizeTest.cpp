// Pictures too small or too thin to cut into pieces one can see: a new game
// of one is refused, and so is a saved game whose picture is too small for
// its grid.

#include "PackageFixtures.h"
#include "app/PictureGameFile.h"

#include <gtest/gtest.h>
#include <string>

namespace jigsaws {
namespace {

using testing::TTempDir;

// The reason a new game of a picture of this size is refused; "" when it is
// played.
std::string NewGameRefusal(int width, int height) {
    try {
        CheckNewGamePicture(TBitmap32(width, height), "tiny.png");
    } catch (const EUnplayablePicture& error) {
        return error.what();
    }
    return {};
}

TEST(PictureSize, ANewGameNeedsPiecesOfAFewPixelsAtTheFinestChallenge) {
    // The finest grid is 25 x 18 pieces.
    const struct {
        int Width, Height;
        bool Plays;
    } cases[] = {
        {1, 1, false},      {2, 2, false},     {7, 5, false},     {1152, 1, false}, {1, 688, false},
        {149, 108, false},  {150, 107, false}, {150, 108, true},  {320, 240, true}, {4000, 3000, true},
    };
    for (const auto& c : cases) {
        const std::string refusal = NewGameRefusal(c.Width, c.Height);
        if (c.Plays) {
            EXPECT_EQ(refusal, "") << c.Width << " x " << c.Height;
            continue;
        }
        EXPECT_NE(refusal.find("'tiny.png'"), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(std::to_string(c.Width) + " x " + std::to_string(c.Height)), std::string::npos)
            << refusal;
        EXPECT_NE(refusal.find("too small or too thin"), std::string::npos) << refusal;
    }
}

TEST(PictureSize, ASavedGameWhosePictureIsTooSmallForItsGridIsRefused) {
    const TTempDir dir;
    const auto file = dir.File("game.jigsaw");
    for (const TDifficulty challenge : {dfEasy, dfHarder}) {
        TSavedGame game;
        game.Difficulty = challenge;
        game.Containers[0].Visible = true;
        game.Containers[0].Groups.push_back({pkBoth, {{0, 0, 0, 0, skFlat, skFlat, skFlat, skFlat, false}}});
        // Room for the easy grid's 6 x 5 pieces, not for the finer 25 x 18.
        testing::WriteFile(file, WritePictureGame(testing::PatternBitmap(48, 36), "small.png", game));
        if (challenge == dfEasy) {
            EXPECT_NO_THROW(ReadPictureGame(file));
            continue;
        }
        try {
            ReadPictureGame(file);
            ADD_FAILURE() << "a picture of 48 x 36 pixels was cut into 25 x 18 pieces";
        } catch (const EInvalidPictureGame& error) {
            EXPECT_NE(std::string(error.what()).find("too small or too thin"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace jigsaws

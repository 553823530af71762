// The sound switch and the record of what was played.

#include "app/PuzzleSounds.h"

#include <gtest/gtest.h>

namespace jigsaws {
namespace {

using Sounds = std::vector<std::string_view>;

class PuzzleSounds : public ::testing::Test {
protected:
    void SetUp() override { ForgetStartedSounds(); }
    void TearDown() override {
        SoundsOn = true;
        ForgetStartedSounds();
    }
};

TEST_F(PuzzleSounds, EachIndexStartsItsSoundAndARepeatStartsItAgain) {
    for (std::uint8_t i = 0; i < 5; ++i)
        PlayPuzzleSound(i);
    PlayPuzzleSound(sndSlash);
    EXPECT_EQ(StartedSounds(),
              (Sounds{"POPOPEN", "POPCLOSE", "APPLAUSE", "SLASH", "SORT", "SLASH"}));
}

TEST_F(PuzzleSounds, NothingStartsWhileSoundsAreOffOrForAnIndexOutsideTheTable) {
    SoundsOn = false;
    PlayPuzzleSound(sndApplause);
    SoundsOn = true;
    PlayPuzzleSound(5);
    PlayPuzzleSound(255);
    EXPECT_EQ(StartedSounds(), Sounds{});
}

TEST_F(PuzzleSounds, TheRecordKeepsOnlyTheLatestSounds) {
    for (int i = 0; i < 40; ++i)
        PlayPuzzleSound(sndSort);
    PlayPuzzleSound(sndPopOpen);
    const Sounds started = StartedSounds();
    ASSERT_FALSE(started.empty());
    EXPECT_LT(started.size(), 41u);
    EXPECT_EQ(started.back(), "POPOPEN");
}

} // namespace
} // namespace jigsaws

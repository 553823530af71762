// The sound switch in front of its sink.

#include "SoundRecorder.h"
#include "model/ModelTypes.h"

#include <gtest/gtest.h>

namespace jigsaws {
namespace {

using Sounds = std::vector<std::string_view>;
using jigsaws::testing::TSoundRecorder;

// Indices 0 to 4 start the five sounds in table order. sndSlash played again right after SORT is
// recorded a second time, so Play does not skip a repeat.
TEST(PuzzleSounds, EachIndexStartsItsSoundAndARepeatStartsItAgain) {
    TSoundRecorder recorder;
    TPuzzleSounds sounds(recorder);
    for (std::uint8_t i = 0; i < 5; ++i)
        sounds.Play(i);
    sounds.Play(sndSlash);
    EXPECT_EQ(recorder.Started,
              (Sounds{"POPOPEN", "POPCLOSE", "APPLAUSE", "SLASH", "SORT", "SLASH"}));
}

// While sounds are off, Play drops sndApplause. Once they are back on, 5 and 255 still start
// nothing, and the SORT that follows shows the switch works again.
TEST(PuzzleSounds, NothingStartsWhileSoundsAreOffOrForAnIndexOutsideTheTable) {
    TSoundRecorder recorder;
    TPuzzleSounds sounds(recorder);
    sounds.SetOn(false);
    sounds.Play(sndApplause);
    sounds.SetOn(true);
    sounds.Play(5);
    sounds.Play(255);
    EXPECT_EQ(recorder.Started, Sounds{});
    sounds.Play(sndSort);
    EXPECT_EQ(recorder.Started, Sounds{"SORT"});
}

// The two switches share one recorder, yet turning one off leaves the other playing.
TEST(PuzzleSounds, TwoSwitchesAreIndependent) {
    TSoundRecorder recorder;
    TPuzzleSounds first(recorder);
    TPuzzleSounds second(recorder);
    first.SetOn(false);
    second.Play(sndPopOpen);
    first.Play(sndPopClose);
    EXPECT_EQ(recorder.Started, Sounds{"POPOPEN"});
}

// With no distance the result is 0, and far away (5000 or 620) the tone rests at 220. It rises to
// 440 at 320 and to 878 at 21, then jumps to 1320 for 20 down to 0.
TEST(PuzzleSounds, TheGuidingToneClimbsTwoOctavesAndRingsClearInReach) {
    struct Case {
        std::optional<double> distance;
        int frequency;
    };
    const Case cases[] = {
        {std::nullopt, 0}, {5000.0, 220}, {620.0, 220}, {320.0, 440},
        {21.0, 878},       {20.0, 1320},  {0.0, 1320},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuideFrequency(c.distance, NormalSnapDistance), c.frequency)
            << (c.distance ? *c.distance : -1);
}

// Guide sends no tone before SetGuideOn, none for a missing distance and none once sounds are off.
// Only the 100 tone arrives, and never as a started sound.
TEST(PuzzleSounds, TheGuidingToneSoundsOnlyWhenChosenAndSoundsAreOn) {
    testing::TSoundRecorder recorder;
    TPuzzleSounds sounds(recorder);
    sounds.Guide(100.0, NormalSnapDistance);
    EXPECT_TRUE(recorder.Tones.empty());
    sounds.SetGuideOn(true);
    sounds.Guide(100.0, NormalSnapDistance);
    sounds.Guide(std::nullopt, NormalSnapDistance);
    sounds.SetOn(false);
    sounds.Guide(10.0, NormalSnapDistance);
    EXPECT_EQ(recorder.Tones, (std::vector<int>{GuideFrequency(100.0, NormalSnapDistance)}));
    EXPECT_TRUE(recorder.Started.empty());
}

} // namespace
} // namespace jigsaws

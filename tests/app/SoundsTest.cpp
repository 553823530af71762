// The sound switch in front of its sink.

#include "SoundRecorder.h"

#include <gtest/gtest.h>

namespace jigsaws {
namespace {

using Sounds = std::vector<std::string_view>;
using jigsaws::testing::TSoundRecorder;

TEST(PuzzleSounds, EachIndexStartsItsSoundAndARepeatStartsItAgain) {
    TSoundRecorder recorder;
    TPuzzleSounds sounds(recorder);
    for (std::uint8_t i = 0; i < 5; ++i)
        sounds.Play(i);
    sounds.Play(sndSlash);
    EXPECT_EQ(recorder.Started,
              (Sounds{"POPOPEN", "POPCLOSE", "APPLAUSE", "SLASH", "SORT", "SLASH"}));
}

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

TEST(PuzzleSounds, TwoSwitchesAreIndependent) {
    TSoundRecorder recorder;
    TPuzzleSounds first(recorder);
    TPuzzleSounds second(recorder);
    first.SetOn(false);
    second.Play(sndPopOpen);
    first.Play(sndPopClose);
    EXPECT_EQ(recorder.Started, Sounds{"POPOPEN"});
}

} // namespace
} // namespace jigsaws

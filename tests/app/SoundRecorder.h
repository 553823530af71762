#pragma once

#include "app/PuzzleSounds.h"
#include "resources/ResourceCatalog.h"

#include <string_view>
#include <vector>

namespace jigsaws::testing {

// A sound sink that writes down the name of every sound started, in order:
// what a listener would have heard.
class TSoundRecorder : public ISoundSink {
public:
    void Start(std::uint8_t index) override {
        Started.push_back(resources::PuzzleSoundNames.at(index));
    }
    void StartTone(int frequency) override { Tones.push_back(frequency); }

    std::vector<std::string_view> Started;
    // The pitches of the guiding tones, in order.
    std::vector<int> Tones;
};

} // namespace jigsaws::testing

#pragma once

#include <cstdint>
#include <optional>

namespace jigsaws {

// The event sounds by the index they are played with.
constexpr std::uint8_t sndPopOpen = 0;
constexpr std::uint8_t sndPopClose = 1;
constexpr std::uint8_t sndApplause = 2;
constexpr std::uint8_t sndSlash = 3;
constexpr std::uint8_t sndSort = 4;

// Where started sounds go: the sound card in the program, a recorder in the
// tests. Start cuts off whatever the sink is playing.
class ISoundSink {
public:
    virtual ~ISoundSink() = default;
    // An index of the sound table (0 to 4).
    virtual void Start(std::uint8_t index) = 0;
    // A short soft tone of the pitch, made on the spot.
    virtual void StartTone(int frequency) = 0;
};

// The pitch of the guiding tone for a carried piece that lies `distance`
// board pixels from the nearest place where it joins: two octaves rising
// from 220 Hz as it nears, and a clear 1320 Hz once it is in reach. 0, no
// tone, when nothing of it lies where it could join.
int GuideFrequency(std::optional<double> distance, int snapDistance);

// The default audio output; the samples of every sound are read once, on the
// first sound.
ISoundSink& SpeakerSink();

// The user's sound switch in front of a sink; on at start, never stored.
class TPuzzleSounds {
public:
    explicit TPuzzleSounds(ISoundSink& sink) : FSink(sink) {}

    bool On() const { return FOn; }
    void SetOn(bool value) { FOn = value; }

    // Starts the sound at the index without waiting for it. Does nothing
    // while switched off or for an index outside the table.
    void Play(std::uint8_t index);

    // The guiding tone, off at first; it plays only while sounds are on.
    bool GuideOn() const { return FGuideOn; }
    void SetGuideOn(bool value) { FGuideOn = value; }
    // Sounds the tone for a carried piece that far from a place where it
    // joins (see GuideFrequency).
    void Guide(std::optional<double> distance, int snapDistance);

private:
    ISoundSink& FSink;
    bool FOn = true;
    bool FGuideOn = false;
};

} // namespace jigsaws

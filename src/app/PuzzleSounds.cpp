#include "app/PuzzleSounds.h"

#include "platform/WaveSound.h"
#include "resources/Resources.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <chrono>
#include <memory>
#include <span>
#include <string_view>

namespace jigsaws {
namespace {

// The samples of every sound, read once; a sound plays through a new audio
// sink over them, which cutting off simply stops. It lives as a child of the
// application, so its sink goes before the audio system does.
class TSoundPlayer : public QObject {
public:
    explicit TSoundPlayer(QObject* parent) : QObject(parent) {
        for (std::size_t i = 0; i < FSounds.size(); ++i)
            FSounds[i] = LoadSound(resources::PuzzleSoundNames[i]);
    }

    void Play(std::size_t index) { PlaySound(FSounds[index]); }

    // The buffer holds its own copy of the samples for the sink.
    void PlayTone(int frequency) { PlaySound(MakeTone(frequency)); }

private:
    struct TLoadedSound {
        QAudioFormat Format;
        QByteArray Samples;
        std::chrono::milliseconds Length{0};
    };

    void PlaySound(const TLoadedSound& sound) {
        Stop();
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (sound.Samples.isEmpty() || output.isNull())
            return;
        FBuffer.setData(sound.Samples);
        FBuffer.open(QIODevice::ReadOnly);
        FSink = std::make_unique<QAudioSink>(output, sound.Format);
        FSink->start(&FBuffer);
        // A sink left open after its sound keeps the sound card busy. Running
        // out of samples is no sign of the end: the sound server and the card
        // still hold them, for as long as their latency (a wireless headset's
        // is long). So the sink goes well after the sound's own length.
        const unsigned played = ++FPlayed;
        QTimer::singleShot(sound.Length + ReleaseDelay, this, [this, played] {
            if (played == FPlayed)
                Stop();
        });
    }

    // A soft sine, 16-bit mono, faded in and out so that it does not click.
    static TLoadedSound MakeTone(int frequency) {
        constexpr int Rate = 22050;
        constexpr int Milliseconds = 90;
        constexpr int Count = Rate * Milliseconds / 1000;
        constexpr int Fade = Rate * 15 / 1000;
        constexpr double Loudness = 0.12 * 32767;
        TLoadedSound tone;
        tone.Format.setChannelCount(1);
        tone.Format.setSampleRate(Rate);
        tone.Format.setSampleFormat(QAudioFormat::Int16);
        tone.Samples.resize(Count * 2);
        for (int i = 0; i < Count; ++i) {
            const double envelope = std::min({1.0, static_cast<double>(i) / Fade,
                                              static_cast<double>(Count - 1 - i) / Fade});
            const auto sample = static_cast<std::int16_t>(std::lround(
                Loudness * envelope * std::sin(2 * std::numbers::pi * frequency * i / Rate)));
            tone.Samples[2 * i] = static_cast<char>(sample & 0xFF);
            tone.Samples[2 * i + 1] = static_cast<char>((sample >> 8) & 0xFF);
        }
        tone.Length = std::chrono::milliseconds(Milliseconds);
        return tone;
    }

    static constexpr std::chrono::milliseconds ReleaseDelay{2000};

    // A resource that is no playable sound stays silent.
    static TLoadedSound LoadSound(std::string_view name) {
        QFile file(resources::SoundPath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        const auto wave =
            ReadWaveSound(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
        if (!wave)
            return {};
        TLoadedSound sound;
        sound.Format.setChannelCount(wave->Channels);
        sound.Format.setSampleRate(static_cast<int>(wave->SampleRate));
        sound.Format.setSampleFormat(wave->BitsPerSample == 8 ? QAudioFormat::UInt8
                                                              : QAudioFormat::Int16);
        sound.Samples = QByteArray(reinterpret_cast<const char*>(wave->Samples.data()),
                                   static_cast<qsizetype>(wave->Samples.size()));
        sound.Length = std::chrono::milliseconds(
            sound.Format.durationForBytes(static_cast<qint32>(sound.Samples.size())) / 1000);
        return sound;
    }

    void Stop() {
        if (FSink)
            FSink->stop();
        FSink.reset();
        FBuffer.close();
    }

    std::array<TLoadedSound, resources::PuzzleSoundNames.size()> FSounds;
    QBuffer FBuffer; // read by FSink, so declared first to go last
    std::unique_ptr<QAudioSink> FSink;
    unsigned FPlayed = 0; // sounds started, to tell the sink of each apart
};

TSoundPlayer* Player() {
    static QPointer<TSoundPlayer> player;
    if (player.isNull() && QCoreApplication::instance() != nullptr)
        player = new TSoundPlayer(QCoreApplication::instance());
    return player.data();
}

class TSpeakerSink : public ISoundSink {
public:
    void Start(std::uint8_t index) override {
        if (TSoundPlayer* player = Player())
            player->Play(index);
    }
    void StartTone(int frequency) override {
        if (TSoundPlayer* player = Player())
            player->PlayTone(frequency);
    }
};

} // namespace

ISoundSink& SpeakerSink() {
    static TSpeakerSink sink;
    return sink;
}

int GuideFrequency(std::optional<double> distance, int snapDistance) {
    if (!distance)
        return 0;
    if (*distance <= snapDistance)
        return 1320;
    // Heard from some six pieces away; nearer, the pitch climbs smoothly.
    constexpr double Far = 600;
    const double closeness = std::clamp(1 - (*distance - snapDistance) / Far, 0.0, 1.0);
    return static_cast<int>(std::lround(220 * std::pow(2.0, 2 * closeness)));
}

void TPuzzleSounds::Guide(std::optional<double> distance, int snapDistance) {
    if (!FOn || !FGuideOn)
        return;
    if (const int frequency = GuideFrequency(distance, snapDistance); frequency > 0)
        FSink.StartTone(frequency);
}

void TPuzzleSounds::Play(std::uint8_t index) {
    if (FOn && index < resources::PuzzleSoundNames.size())
        FSink.Start(index);
}

} // namespace jigsaws

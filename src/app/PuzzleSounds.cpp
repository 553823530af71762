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
#include <array>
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

    void Play(std::size_t index) {
        Stop();
        const TLoadedSound& sound = FSounds[index];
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

private:
    struct TLoadedSound {
        QAudioFormat Format;
        QByteArray Samples;
        std::chrono::milliseconds Length{0};
    };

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
};

} // namespace

ISoundSink& SpeakerSink() {
    static TSpeakerSink sink;
    return sink;
}

void TPuzzleSounds::Play(std::uint8_t index) {
    if (FOn && index < resources::PuzzleSoundNames.size())
        FSink.Start(index);
}

} // namespace jigsaws

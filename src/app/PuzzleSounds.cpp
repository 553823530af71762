#include "app/PuzzleSounds.h"

#include "resources/Resources.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <array>
#include <deque>

namespace jigsaws {

bool SoundsOn = true;

namespace {

constexpr std::size_t KeptRecords = 16;

std::deque<std::string_view>& Record() {
    static std::deque<std::string_view> record;
    return record;
}

// One effect per sound, loaded once. It lives as a child of the application,
// so its effects go before the audio system does.
class TSoundPlayer : public QObject {
public:
    explicit TSoundPlayer(QObject* parent) : QObject(parent) {
        for (std::size_t i = 0; i < FEffects.size(); ++i) {
            FEffects[i] = new QSoundEffect(this);
            FEffects[i]->setSource(resources::SoundUrl(resources::PuzzleSoundNames[i]));
        }
    }

    void Play(std::size_t index) {
        if (FPlaying != nullptr)
            FPlaying->stop();
        FPlaying = FEffects[index];
        FPlaying->play();
    }

private:
    std::array<QSoundEffect*, resources::PuzzleSoundNames.size()> FEffects{};
    QSoundEffect* FPlaying = nullptr;
};

TSoundPlayer* Player() {
    static QPointer<TSoundPlayer> player;
    if (player.isNull() && QCoreApplication::instance() != nullptr)
        player = new TSoundPlayer(QCoreApplication::instance());
    return player.data();
}

} // namespace

void PlayPuzzleSound(std::uint8_t index) {
    if (!SoundsOn || index >= resources::PuzzleSoundNames.size())
        return;
    TSoundPlayer* player = Player();
    if (player == nullptr)
        return;
    player->Play(index);
    Record().push_back(resources::PuzzleSoundNames[index]);
    if (Record().size() > KeptRecords)
        Record().pop_front();
}

std::vector<std::string_view> StartedSounds() {
    return {Record().begin(), Record().end()};
}

void ForgetStartedSounds() {
    Record().clear();
}

} // namespace jigsaws

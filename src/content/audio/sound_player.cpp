/*
 * Answers `PlaySFX` by starting one-shots on a single AudioSource, and keeps a countdown for each
 * sound started, by which a repeat that comes too soon is dropped. The volume, the on switch and
 * the ad flag are stored apart and meet in `UpdateOutputLevel`, so each setter ends with a call to
 * it. `OnCreate` has to run before `Start`, since applying the saved options already uses the
 * source.
 */
#include "content/audio/sound_player.h"

#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/text/strings.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr std::string_view kSaveKeySfxVolume = SaveManager::kSaveKeySfxVolume;
constexpr std::string_view kSaveKeySfxEnabled = SaveManager::kSaveKeySfxOn;

} // namespace

void SoundPlayer::PlaySound(const std::string& guid) {
    const auto sound = audioLoader.FindById(guid);
    // The sounds load one a frame; one that has loaded already need not wait for all the others.
    if (!IsReady() && !sound) return RetryWhenReady([this, guid] { PlaySound(guid); });

    // By now the sound was found or the player is ready, so a null here is an unknown GUID and not
    // one that is still loading.
    if (!sound || (IsPlaying(guid) && !sound->AllowSimultaneousPlay)) return;

    // A clip of 3 seconds blocks its own repeat for 1.5. A sound that allows simultaneous play can
    // have several entries, and counts as playing until the last of them runs out.
    playingSounds.push_back({guid, sound->Object().Length() / 2});
    source->PlayOneShot(sound->Object(), sound->volume * _volumeMultiplier);
}

bool SoundPlayer::IsPlaying(std::string_view guid) const {
    return std::ranges::any_of(
        playingSounds, [guid](const PlayingSound& sound) { return EqualsIgnoreCase(sound.guid, guid); });
}

void SoundPlayer::SetVolume(float volume) {
    _volumeMultiplier = std::clamp(volume, 0.0f, 1.0f);
    UpdateOutputLevel();
}

void SoundPlayer::SetSfxOn(bool on) {
    _soundOn = on;
    UpdateOutputLevel();
}

void SoundPlayer::OnCreate() {
    source = GetNode().GetOrAdd<AudioSource>();
}

void SoundPlayer::Start() {
    AudioPlayer::Start();

    MessageCenter::AddListener<MessageID::PlaySFX>(*this, &SoundPlayer::PlaySound);
    MessageCenter::AddListener<MessageID::SetSFXVolume>(*this, &SoundPlayer::SetVolume);
    MessageCenter::AddListener<MessageID::SetSFXOn>(*this, &SoundPlayer::SetSfxOn);
    MessageCenter::AddListener<MessageID::AdBegan>(*this, [this] { SetPlayingAd(true); });
    MessageCenter::AddListener<MessageID::AdComplete>(*this, [this] { SetPlayingAd(false); });
    // An engagement ends the silence just as `AdComplete` does; the handler has no use for the
    // message's payload.
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this,
                                                                        [this] { SetPlayingAd(false); });

    SetVolume(SaveManager::LoadOrGetDefault(kSaveKeySfxVolume, 1.0f, SaveManager::kUserPrefsFile));
    SetSfxOn(SaveManager::LoadOrGetDefault(kSaveKeySfxEnabled, true, SaveManager::kUserPrefsFile));
}

void SoundPlayer::Update() {
    for (PlayingSound& sound : playingSounds) {
        sound.secondsLeft -= Clock::Delta();
    }
    // Erasing waits until the loop is over, because removing entries inside it would invalidate
    // its iterators.
    std::erase_if(playingSounds, [](const PlayingSound& sound) { return sound.secondsLeft <= 0; });
}

void SoundPlayer::OnPause(bool paused) {
    // An ad that the player left the game from may never report its end.
    if (!paused && playingAd) SetPlayingAd(false);
}

void SoundPlayer::SetPlayingAd(bool playing) {
    playingAd = playing;
    UpdateOutputLevel();
}

void SoundPlayer::UpdateOutputLevel() {
    // Silence changes only the source's level and leaves the stored volume alone, so a volume of
    // 0.6 goes to 0 during an ad and is 0.6 again after it.
    source->SetVolume(_soundOn && !playingAd ? _volumeMultiplier : 0);
}

} // namespace varelon

#pragma once

#include "content/audio/audio_player.h"
#include "content/audio/sound_effect_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace varelon {

class AudioSource;

/// Plays the sound effects that `PlaySFX` asks for. It follows the options (`SetSFXVolume`, `SetSFXOn`), and
/// is silent while an ad plays. GUIDs match whatever their letter case, and an unknown one is ignored.
class SoundPlayer final : public AudioPlayer<SoundEffectData> {
public:
    explicit SoundPlayer(AssetLoader<SoundEffectData>& audioLoader) : AudioPlayer(audioLoader) {}

    /// Does nothing while the sound counts as playing, unless it allows simultaneous play.
    /// Before the player is ready, the request waits.
    void PlaySound(const std::string& guid);

    /// A sound counts as playing for the first half of its clip, heard or not.
    bool IsPlaying(std::string_view guid) const;

    /// From 0 to 1. It scales both the output and each sound, so half the volume is a quarter of the level.
    void SetVolume(float volume);
    void SetSfxOn(bool on);

private:
    struct PlayingSound {
        std::string guid;
        float secondsLeft = 0;
    };

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnPause(bool paused) override;

    void SetPlayingAd(bool playing);
    void UpdateOutputLevel();

    float _volumeMultiplier = 1;
    bool _soundOn = true;
    bool playingAd = false;
    Handle<AudioSource> source;
    std::vector<PlayingSound> playingSounds;
};

} // namespace varelon

#pragma once

#include "content/audio/audio_player.h"
#include "content/audio/board_music_source.h"
#include "content/audio/music_data.h"
#include "platform/engine/animation/curve.h"

#include <functional>
#include <memory>
#include <string>

namespace varelon {

class AudioSource;

/// Plays the background music that `SetBGM`, `PlayBoardBGM` and `EnqueueBGM` ask for. It follows the options
/// (`SetMusicVolume`, `SetMusicOn`), and pauses while an ad plays. With the music off, tracks go on unheard.
///
/// A GUID that names no track is ignored. Each change stops the fades of the one before. Of the requests that
/// come before the player is ready, only the first that names a track takes effect.
class MusicPlayer final : public AudioPlayer<MusicData> {
public:
    /// In fades a second.
    static constexpr float kCrossFadeSpeed = 4;
    /// A speed of 0 switches at once.
    static constexpr float kStageCrossFadeSpeed = 0;

    MusicPlayer(AssetLoader<MusicData>& audioLoader, IBoardMusicSource* puzzleBoardLoader);

    /// The GUID of the track that was last set in this run.
    static const std::string& CurrentMusic();

    /// Changes to the track, unless it is the current one: through its stinger, or else by a cross-fade.
    void SetMusicFile(const std::string& guid, float speed);

    /// Plays the track over the current one, which comes back when it has ended.
    void QueueMusicFile(const std::string& guid);

private:
    using Track = std::shared_ptr<const MusicData>;

    void OnCreate() override;
    void Start() override;

    void PlayBoardMusic(const std::string& levelGuid);
    void SetVolume(float volume);
    void SetMusicOn(bool on);
    void OnAdBegan(bool flag);
    void OnAdComplete();

    void UpdateVolume();
    void PauseMusic();
    void UnpauseMusic();

    void BeginChange(Sequence change);
    Sequence CrossFade(Track track, float speed);
    Sequence Sting(Track track);
    Sequence PlayOver(Track track);

    Sequence FadeToQueued(float maxVolume, float speed);
    Sequence Fade(float speed, std::function<void(float t)> apply);
    Sequence NextUnpausedFrame();
    void SetLevel(AudioSource& source, float level) const;
    void Reset();

    IBoardMusicSource* puzzleBoardLoader;
    const Curve crossfadeCurve = Curve::EaseInOut(0, 0, 1, 1);

    float _volumeMultiplier = 1;
    bool _musicOn = true;
    bool audioPaused = false;

    Handle<AudioSource> playingSource;
    Handle<AudioSource> queuedSource;
    Handle<AudioSource> stingerSource;
};

} // namespace varelon

/*
 * Plays background music on three audio sources and runs each change of track as a sequence.
 * Messages lead to SetMusicFile, which replaces the track by a cross-fade or through a stinger, or
 * to QueueMusicFile, which lays a track over the present one and then brings that back.
 * BeginChange stops the change under way before it starts the next, so two never fight over the
 * sources. Between changes playingSource carries the lasting track; a cross-fade brings the new
 * one in on queuedSource and then swaps the two.
 */
#include "content/audio/music_player.h"

#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

#include <algorithm>

namespace varelon {
namespace {

/// The track comes in this long before its stinger would end, counted from the end of the stinger's fade.
constexpr float kStingerOverlap = 1;

struct MusicState {
    std::string currentMusic;
};

void StartSilently(AudioSource& source, const AudioClipRef& clip, bool loop, float spatialBlend) {
    source.clip = clip;
    source.loop = loop;
    source.spatialBlend = spatialBlend;
    source.SetVolume(0);
    source.Play();
}

void StartSilently(AudioSource& source, const MusicData& track) {
    StartSilently(source, track.Object(), track.loop, track.spatialBlend);
}

} // namespace

MusicPlayer::MusicPlayer(AssetLoader<MusicData>& audioLoader, IBoardMusicSource* puzzleBoardLoader)
    : AudioPlayer(audioLoader), puzzleBoardLoader(puzzleBoardLoader) {}

const std::string& MusicPlayer::CurrentMusic() {
    return RunState<MusicState>().currentMusic;
}

void MusicPlayer::SetMusicFile(const std::string& guid, float speed) {
    // Asking again for the present track does not restart it. The GUID is stored before the change
    // starts, so this holds during the fade too.
    if (guid == CurrentMusic()) return;
    if (!IsReady()) return RetryWhenReady([this, guid, speed] { SetMusicFile(guid, speed); });

    const Track track = audioLoader.FindById(guid);
    // An unknown GUID leaves both the music and CurrentMusic as they were.
    if (!track) return;

    Log::Info("Setting BGM: {}", track->Name());
    RunState<MusicState>().currentMusic = guid;
    BeginChange(track->stinger ? Sting(track) : CrossFade(track, speed));
}

void MusicPlayer::QueueMusicFile(const std::string& guid) {
    if (!IsReady()) return RetryWhenReady([this, guid] { QueueMusicFile(guid); });

    // CurrentMusic stays as it is, because the former track comes back afterwards.
    if (const Track track = audioLoader.FindById(guid)) BeginChange(PlayOver(track));
}

void MusicPlayer::OnCreate() {
    playingSource = GetNode().AddChild("Music Source").Add<AudioSource>();
    queuedSource = GetNode().AddChild("Music Source").Add<AudioSource>();
    stingerSource = GetNode().AddChild("Stingers").Add<AudioSource>();
}

void MusicPlayer::Start() {
    // The base loads the tracks; without this call IsReady would stay false and every request
    // would wait.
    AudioPlayer::Start();

    MessageCenter::AddListener<MessageID::SetBGM>(
        *this, [this](const std::string& guid) { SetMusicFile(guid, kCrossFadeSpeed); });
    MessageCenter::AddListener<MessageID::PlayBoardBGM>(*this, &MusicPlayer::PlayBoardMusic);
    MessageCenter::AddListener<MessageID::EnqueueBGM>(*this, &MusicPlayer::QueueMusicFile);
    MessageCenter::AddListener<MessageID::SetMusicVolume>(*this, &MusicPlayer::SetVolume);
    MessageCenter::AddListener<MessageID::SetMusicOn>(*this, &MusicPlayer::SetMusicOn);
    MessageCenter::AddListener<MessageID::AdBegan>(*this, &MusicPlayer::OnAdBegan);
    MessageCenter::AddListener<MessageID::AdComplete>(*this, &MusicPlayer::OnAdComplete);
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this, &MusicPlayer::OnAdComplete);

    constexpr std::string_view kFile = SaveManager::kUserPrefsFile;
    const float savedVolume = SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyMusicVolume, 1.0f, kFile);
    _volumeMultiplier = std::clamp(savedVolume, 0.0f, 1.0f);
    _musicOn = SaveManager::LoadOrGetDefault(SaveManager::kSaveKeyMusicOn, true, kFile);
}

void MusicPlayer::PlayBoardMusic(const std::string& levelGuid) {
    if (!puzzleBoardLoader) return;

    // An empty GUID passes this test, but SetMusicFile finds no track for it, so the old music
    // goes on.
    if (const auto guid = puzzleBoardLoader->GetRandomBoardMusic(levelGuid)) {
        SetMusicFile(*guid, kStageCrossFadeSpeed);
    }
}

void MusicPlayer::SetVolume(float volume) {
    _volumeMultiplier = std::clamp(volume, 0.0f, 1.0f);
    UpdateVolume();
}

void MusicPlayer::SetMusicOn(bool on) {
    _musicOn = on;
    UpdateVolume();
}

void MusicPlayer::OnAdBegan(bool flag) {
    Log::Info("[Music Player] Ad Began. Pausing music: {0}", flag ? "True" : "False");
    PauseMusic();
}

void MusicPlayer::OnAdComplete() {
    Log::Info("[Music Player] Ad Complete. Unpausing music.");
    UnpauseMusic();
}

void MusicPlayer::UpdateVolume() {
    if (audioPaused) UnpauseMusic();

    SetLevel(*playingSource, _volumeMultiplier);
    SetLevel(*queuedSource, _volumeMultiplier);
}

void MusicPlayer::PauseMusic() {
    audioPaused = true;
    playingSource->Pause();
    queuedSource->Pause();
}

void MusicPlayer::UnpauseMusic() {
    audioPaused = false;
    playingSource->Resume();
    queuedSource->Resume();
}

void MusicPlayer::BeginChange(Sequence change) {
    // Both callers check IsReady first, since this would also stop the loading that Start began,
    // and the tracks would never be ready.
    StopAllSequences();
    UpdateVolume();
    StartSequence(std::move(change));
}

Sequence MusicPlayer::CrossFade(Track track, float speed) {
    StartSilently(*queuedSource, *track);

    if (playingSource->IsPlaying()) {
        co_await FadeToQueued(track->maxVolume, speed);
    } else {
        SetLevel(*queuedSource, 1);
    }

    // The swap has to come before Reset, which stops queuedSource: by then that must be the old
    // track.
    std::swap(playingSource, queuedSource);
    Reset();
}

Sequence MusicPlayer::Sting(Track track) {
    StartSilently(*stingerSource, track->stinger, false, track->spatialBlend);

    const float oldLevel = playingSource->Volume();
    co_await Fade(kCrossFadeSpeed, [&](float t) {
        SetLevel(*stingerSource, track->maxVolume * t);
        SetLevel(*playingSource, oldLevel * (1 - t));
    });
    playingSource->Stop();

    // A 6-second stinger leaves 5 seconds to wait after the fade; one of a second or less leaves
    // none. Paused time does not count.
    for (float left = track->stinger.Length() - kStingerOverlap; left > 0; left -= Clock::Delta()) {
        co_await NextUnpausedFrame();
    }

    StartSilently(*playingSource, *track);
    co_await Fade(kCrossFadeSpeed, [&](float t) { SetLevel(*playingSource, track->maxVolume * t); });
    Reset();
}

Sequence MusicPlayer::PlayOver(Track track) {
    StartSilently(*queuedSource, *track);

    // Read before the fade lowers it. The old source is turned down but not stopped, so it needs
    // no new start and no swap.
    const float oldLevel = playingSource->Volume();
    co_await FadeToQueued(track->maxVolume, kCrossFadeSpeed);

    // A silent source counts as finished only while no pause is on, so an ad that pauses the track
    // does not cut it short.
    co_await Until([this] { return !audioPaused && !queuedSource->IsPlaying(); });
    queuedSource->Stop();

    co_await Fade(kCrossFadeSpeed, [&](float t) {
        SetLevel(*playingSource, crossfadeCurve.Evaluate(t) * oldLevel * _volumeMultiplier);
    });
}

Sequence MusicPlayer::FadeToQueued(float maxVolume, float speed) {
    const float oldLevel = playingSource->Volume();
    co_await Fade(speed, [&](float t) {
        // The curve is read from both ends: at t = 0.25 the old track gets its value at 0.75 and
        // the new one its value at 0.25.
        SetLevel(*playingSource, crossfadeCurve.Evaluate(1 - t) * oldLevel * _volumeMultiplier);
        SetLevel(*queuedSource, crossfadeCurve.Evaluate(t) * maxVolume * _volumeMultiplier);
    });
}

Sequence MusicPlayer::Fade(float speed, std::function<void(float t)> apply) {
    // speed is the share of the fade done in a second, so 0.5 takes two seconds. A speed of 0 or
    // less goes straight to the end.
    for (float t = 0; speed > 0 && t < 1; t += Clock::Delta() * speed) {
        apply(t);
        co_await NextUnpausedFrame();
    }
    // The steps rarely land on 1: with t going 0, 0.4, 0.8, 1.2 the loop ends after 0.8, and this
    // call sets the final level.
    apply(1);
}

Sequence MusicPlayer::NextUnpausedFrame() {
    co_await NextFrame();
    co_await Until([this] { return !audioPaused; });
}

void MusicPlayer::SetLevel(AudioSource& source, float level) const {
    // Music that is off plays on at volume 0, so it keeps its place.
    source.SetVolume(_musicOn ? level : 0);
}

void MusicPlayer::Reset() {
    for (const auto& source : {queuedSource, stingerSource}) {
        source->SetVolume(0);
        source->Stop();
        source->clip = {};
    }
}

} // namespace varelon

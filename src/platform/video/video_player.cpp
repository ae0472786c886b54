/*
 * Advances a clip by game time and has its pictures and soundtrack follow. Play only sets the
 * state and starts preparing; Animate moves the time once the first picture is there. A change of
 * clip replaces both helpers, even while an opening is still being awaited.
 */
#include "platform/video/video_player.h"

#include "platform/engine/clock.h"
#include "platform/library/log.h"
#include "platform/video/video_pictures.h"
#include "platform/video/video_soundtrack.h"

#include <cmath>

namespace varelon {

VideoPlayer::VideoPlayer() : soundtrack(std::make_unique<VideoSoundtrack>(clip)) {}

// Defined here, where the types behind the unique_ptrs are complete.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(VideoClipRef newClip) {
    if (newClip == clip) return;

    clip = std::move(newClip);
    soundtrack = std::make_unique<VideoSoundtrack>(clip);
    pictures = nullptr;
    playing = false;
    time = 0;
}

void VideoPlayer::EnableAudioTrack(std::size_t track, bool enable) {
    soundtrack->Enable(track, enable);
}

Task<bool> VideoPlayer::Prepare() {
    if (!clip) return TaskFromResult(false);

    // While `pictures` exists, further calls share the same task. A failed opening clears it, so
    // the next call tries again.
    if (!pictures) preparing = OpenPictures();
    return preparing;
}

bool VideoPlayer::IsPrepared() const {
    return pictures && pictures->GetTexture();
}

void VideoPlayer::Play() {
    if (!clip) return;
    if (time >= Length()) Rewind();

    playing = true;
    Prepare();
}

void VideoPlayer::Pause() {
    playing = false;
    soundtrack->Pause();
}

void VideoPlayer::Rewind() {
    time = 0;
    soundtrack->Stop();
    if (pictures) pictures->MoveTo(0);
}

SpriteRef VideoPlayer::Picture() const {
    return IsPrepared() ? SpriteRef(pictures->GetTexture()) : SpriteRef();
}

void VideoPlayer::Animate() {
    if (!playing || !IsPrepared()) return;

    // Called every frame: it starts the sound after a stop or a lap, and changes nothing while the
    // sound is running.
    soundtrack->Play();
    time += Clock::Delta();
    if (time >= Length()) return ReachEnd();
    pictures->MoveTo(time);
}

void VideoPlayer::OnDisable() {
    Pause();
    Rewind();
}

Task<bool> VideoPlayer::OpenPictures() {
    pictures = std::make_unique<VideoPictures>(
        clip.File(), colorKey, Callback<void(const std::string&)>(*this, &VideoPlayer::OnFailed));
    soundtrack->Load();

    // SetClip may destroy the pictures during the wait. The handle then tests false, so a fault in
    // the old clip does not stop the new one.
    const Handle opened(*pictures);
    const Task<> opening = opened->Open();
    co_await opening.Finished();

    if (const auto fault = opening.Fault(); fault && opened) {
        pictures = nullptr;
        playing = false;
        OnFailed(MessageOf(fault));
    }
    const bool isPrepared = opened && opening.Succeeded();
    co_return isPrepared;
}

void VideoPlayer::OnFailed(const std::string& reason) {
    Log::Error("{}", reason);
    failed.Raise(reason);
}

void VideoPlayer::ReachEnd() {
    if (loop && Length() > 0) {
        // The overshoot carries into the next lap: 10.02 in a clip of 10 seconds goes on at 0.02.
        time = std::fmod(time, Length());
        soundtrack->Stop();
    } else {
        time = Length();
        playing = false;
    }

    // Time and state are settled before the event, so a listener may play, rewind or change the
    // clip.
    pictures->MoveTo(time);
    ended.Raise();
}

} // namespace varelon

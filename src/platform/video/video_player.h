#pragma once

#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/callback.h"
#include "platform/render/sprite.h"
#include "platform/video/color_key.h"
#include "platform/video/video_clip.h"

#include <memory>
#include <optional>
#include <string>

namespace varelon {

class VideoPictures;
class VideoSoundtrack;

/// Plays a clip into a picture that an Image or a SpriteRenderer shows, and its sound straight to the mixer.
///
///     player.SetClip(clip);
///     co_await player.Prepare();
///     image.sprite = player.Picture();
///     player.Play();
///
/// Playback follows game time and never waits for the decoder, which runs on a worker. In virtual time a
/// picture is decoded only when it is drawn. Disabling the player pauses and rewinds it.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    bool loop = false;
    /// Read when preparing starts.
    std::optional<ColorKey> colorKey;

    /// At the end of the clip, and of every lap of it.
    Event<> ended;
    /// With the reason, which is also logged. A clip that fails halfway keeps its last picture and still
    /// ends.
    Event<const std::string&> failed;

    const VideoClipRef& Clip() const {
        return clip;
    }

    /// Another clip leaves the player stopped and unprepared, with only the first audio track enabled.
    void SetClip(VideoClipRef newClip);

    /// By its place in the clip's AudioLanguages. It counts from the next time the clip starts.
    void EnableAudioTrack(std::size_t track, bool enable);

    /// Gets the first picture ready, and answers whether that worked. Await this and not IsPrepared, which
    /// never comes true for a damaged clip.
    Task<bool> Prepare();
    bool IsPrepared() const;

    /// Goes on from where it is, or from the start once it has ended. It prepares first if it has to.
    void Play();
    void Pause();
    /// Back to the start, playing or not.
    void Rewind();

    bool IsPlaying() const {
        return playing;
    }

    /// Seconds into the clip.
    double Time() const {
        return time;
    }

    float Length() const {
        return clip.Length();
    }

    /// Shows whatever the player is at. Empty until it is prepared, and good until the clip is changed.
    SpriteRef Picture() const;

private:
    void Animate() override;
    void OnDisable() override;

    Task<bool> OpenPictures();
    void OnFailed(const std::string& reason);
    void ReachEnd();

    VideoClipRef clip;
    std::unique_ptr<VideoPictures> pictures;
    std::unique_ptr<VideoSoundtrack> soundtrack;
    Task<bool> preparing;
    bool playing = false;
    double time = 0;
};

} // namespace varelon

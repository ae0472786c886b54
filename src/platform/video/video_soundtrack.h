#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/video/video_clip.h"

#include <memory>
#include <vector>

namespace varelon {

/// The audio tracks of the clip in a VideoPlayer. At first only the first of them is enabled.
class VideoSoundtrack {
public:
    explicit VideoSoundtrack(VideoClipRef clip);
    VideoSoundtrack(const VideoSoundtrack&) = delete;
    VideoSoundtrack& operator=(const VideoSoundtrack&) = delete;
    ~VideoSoundtrack();

    void Enable(std::size_t track, bool enable);

    /// Decodes the enabled tracks ahead of playing, if there is a device to hear them on.
    void Load();

    /// Resumes the tracks if they are paused, and otherwise starts them from the beginning.
    void Play();
    void Pause();
    void Stop();

private:
    struct Track {
        bool enabled = false;
        Task<Samples> samples;
    };

    VideoClipRef clip;
    std::vector<Track> tracks;
    std::vector<std::shared_ptr<Voice>> voices;
};

} // namespace varelon

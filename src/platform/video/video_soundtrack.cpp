/*
 * Decodes the enabled audio tracks and plays each as a mixer voice. The list of voices holds the
 * state: while it has any, Play resumes them, and once Stop has emptied it, Play starts afresh.
 */
#include "platform/video/video_soundtrack.h"

#include <fmt/format.h>

namespace varelon {

// The count comes from the member, as the parameter has already been moved from.
VideoSoundtrack::VideoSoundtrack(VideoClipRef clip)
    : clip(std::move(clip)), tracks(this->clip.AudioLanguages().size()) {
    if (!tracks.empty()) tracks.front().enabled = true;
}

VideoSoundtrack::~VideoSoundtrack() {
    Stop();
}

void VideoSoundtrack::Enable(std::size_t track, bool enable) {
    tracks.at(track).enabled = enable;
}

void VideoSoundtrack::Load() {
    if (!AudioMixer::Current().HasDevice()) return;

    for (std::size_t i = 0; i < tracks.size(); ++i) {
        // A track that has its samples, or is still decoding them, is passed over, so Play can
        // call this again after an early Load.
        if (tracks[i].enabled && tracks[i].samples.Status() == TaskStatus::Cancelled) {
            tracks[i].samples = DecodeSamples(clip.File(), static_cast<int>(i));
        }
    }
}

void VideoSoundtrack::Play() {
    for (const auto& voice : voices) {
        voice->paused = false;
    }
    if (!voices.empty()) return;

    Load();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i].enabled) continue;

        const std::string name = fmt::format("{} ({})", clip.Name(), clip.AudioLanguages()[i]);
        voices.push_back(AudioMixer::Current().Start({name, clip.Length(), tracks[i].samples}));
    }
}

void VideoSoundtrack::Pause() {
    for (const auto& voice : voices) {
        voice->paused = true;
    }
}

void VideoSoundtrack::Stop() {
    for (const auto& voice : std::exchange(voices, {})) {
        voice->over = true;
    }
}

} // namespace varelon

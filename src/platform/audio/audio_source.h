#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

#include <memory>
#include <vector>

namespace varelon {

struct Voice;

/// Plays one clip, and any number of one-shots over it. It behaves the same with no sound device.
/// It falls silent when it is disabled or destroyed, and plays nothing until it runs.
class AudioSource final : public Component {
public:
    /// These two are read by Play.
    AudioClipRef clip;
    bool loop = false;

    /// Kept for the data that sets it; the world is flat, so all sound comes from the middle.
    float spatialBlend = 0;

    float Volume() const {
        return volume;
    }

    /// From 0 to 1. It also changes what is already playing, one-shots included.
    void SetVolume(float newVolume);

    /// Plays `clip` from its start, in place of the clip that was playing or paused.
    void Play();

    /// Heard at the source's volume times the scale.
    void PlayOneShot(const AudioClipRef& shot, float volumeScale = 1);

    // These three act on the clip and on the one-shots.
    void Pause();
    void Resume();
    void Stop();

    /// Whether the clip has been started and is neither paused nor over. One-shots don't count.
    bool IsPlaying() const;
    bool IsPaused() const;

private:
    void OnDisable() override;

    std::shared_ptr<Voice> StartVoice(const AudioClipRef& sound, bool looping, float scale);

    float volume = 1;
    std::shared_ptr<Voice> clipVoice;
    std::vector<std::shared_ptr<Voice>> voices;
};

} // namespace varelon

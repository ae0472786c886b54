/*
 * Controls sounds by setting fields on voices that it shares with the AudioMixer, which acts on
 * them when it next updates its channels. `voices` holds the clip's voice and the one-shots alike,
 * while `clipVoice` also points to the clip's, for the playing and paused queries. StartVoice is
 * the one place where voices are made.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_library.h"
#include "platform/audio/audio_mixer.h"

#include <algorithm>

namespace varelon {

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    for (const auto& voice : voices) {
        voice->volume = volume;
    }
}

void AudioSource::Play() {
    if (clipVoice) clipVoice->over = true;
    // This is null when nothing could start, and both queries then answer false.
    clipVoice = StartVoice(clip, loop, 1);
}

void AudioSource::PlayOneShot(const AudioClipRef& shot, float volumeScale) {
    StartVoice(shot, false, volumeScale);
}

void AudioSource::Pause() {
    for (const auto& voice : voices) {
        voice->paused = true;
    }
}

void AudioSource::Resume() {
    for (const auto& voice : voices) {
        voice->paused = false;
    }
}

void AudioSource::Stop() {
    for (const auto& voice : voices) {
        voice->over = true;
    }
    // `clipVoice` still points to its voice, but that is over, so it counts as neither playing nor
    // paused.
    voices.clear();
}

bool AudioSource::IsPlaying() const {
    return clipVoice && !clipVoice->over && !clipVoice->paused;
}

bool AudioSource::IsPaused() const {
    return clipVoice && !clipVoice->over && clipVoice->paused;
}

void AudioSource::OnDisable() {
    Stop();
}

std::shared_ptr<Voice> AudioSource::StartVoice(const AudioClipRef& sound, bool looping, float scale) {
    // Finished voices are dropped at each start, which keeps the list from growing with every
    // one-shot.
    std::erase_if(voices, [](const auto& voice) { return voice->over; });
    if (!IsRunning() || sound.Length() <= 0) return nullptr;

    return voices.emplace_back(AudioMixer::Current().Start({
        .name = sound.Name(),
        .length = sound.Length(),
        .samples = AudioLibrary::Current().SamplesOf(sound.Name()),
        .loop = looping,
        .scale = scale,
        .volume = volume,
    }));
}

} // namespace varelon

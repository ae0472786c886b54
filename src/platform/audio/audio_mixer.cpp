/*
 * Keeps the time of the playing voices and carries it over to the device's channels. Start only
 * queues a voice; Present advances the queue each frame, and Begin opens a channel once the
 * samples are decoded. UpdateChannels then passes on levels, pauses and stops, before the finished
 * voices are dropped. A pause of the application closes the device, and FollowPause rebuilds the
 * channels from each voice's position on resuming.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_device.h"
#include "platform/engine/clock.h"
#include "platform/library/log.h"

#include <cmath>

namespace varelon {

AudioMixer& AudioMixer::Current() {
    return Engine::Current().System<AudioMixer>();
}

AudioMixer::AudioMixer() {
    // There may be no further frame until the application resumes.
    Engine::Current().pauseChanged.Add(*this, &AudioMixer::FollowPause);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::OpenDevice() {
    try {
        if (!device) device = std::make_unique<AudioDevice>();
    } catch (const std::runtime_error& error) {
        Log::Warning("There is no sound device, so the game runs silent: {}", error.what());
    }
}

std::shared_ptr<Voice> AudioMixer::Start(Voice voice) {
    auto shared = std::make_shared<Voice>(std::move(voice));
    voices.push_back({shared});
    started.Raise(*shared);
    return shared;
}

std::vector<Voice> AudioMixer::Voices() const {
    std::vector<Voice> live;
    for (const Playing& playing : voices) {
        if (!playing.voice->over) live.push_back(*playing.voice);
    }
    return live;
}

void AudioMixer::Present() {
    if (!Engine::Current().IsPaused()) {
        for (Playing& playing : voices) {
            Advance(playing);
        }
    }

    // This comes before the erasing, because a voice that its owner stopped still holds a channel,
    // which must be released before its entry goes.
    UpdateChannels();
    std::erase_if(voices, [](const Playing& playing) { return playing.voice->over; });
}

void AudioMixer::Advance(Playing& playing) {
    Voice& voice = *playing.voice;
    if (voice.over || voice.paused) return;
    if (!playing.begun) return Begin(playing);

    voice.position += Clock::UnscaledDelta();
    if (voice.position < voice.length) return;

    if (voice.loop && voice.length > 0) {
        // The overshoot is kept so that the loop stays in time: at length 2, a position of 2.03
        // becomes 0.03.
        voice.position = std::fmod(voice.position, voice.length);
        return;
    }

    // The device runs a little behind the clock, so it is left to finish by itself.
    voice.over = true;
    // Emptying the channel here keeps UpdateChannels from calling Stop on it, which would cut off
    // the tail. A held channel implies an open device, since FollowPause clears the channels
    // before closing it.
    if (const auto channel = std::exchange(playing.channel, std::nullopt)) device->Release(*channel);
}

// Puts off the start, with the position still at 0, while the samples are being decoded. After
// that the voice counts as begun even if it has no sound, so its time runs and it ends as usual.
void AudioMixer::Begin(Playing& playing) {
    Voice& voice = *playing.voice;
    if (!voice.samples.IsDone()) return;

    playing.begun = true;
    // The task is taken out of the voice, so that a starter who still points to a finished voice
    // doesn't keep its samples in memory.
    const Task<Samples> decoded = std::exchange(voice.samples, {});
    if (HasDevice() && voice.length > 0 && decoded.Succeeded() && decoded.Result()) {
        playing.samples = decoded.Result();
        // During a pause HasDevice holds without a device; the samples stored above let
        // FollowPause open the channel later.
        if (device) playing.channel = device->Play(playing.samples, voice.Level(), voice.loop);
    }
}

void AudioMixer::UpdateChannels() {
    if (!device) return;

    for (Playing& playing : voices) {
        const Voice& voice = *playing.voice;
        if (!playing.channel) continue;

        if (voice.over) {
            // Release alone would let the rest of the sound ring out, so a voice stopped early
            // needs Stop first.
            device->Stop(*playing.channel);
            device->Release(*std::exchange(playing.channel, std::nullopt));
        } else {
            device->Adjust(*playing.channel, voice.Level(), voice.paused || Engine::Current().IsPaused());
        }
    }
    device->Tidy();
}

void AudioMixer::FollowPause(bool paused) {
    if (paused && device) {
        // A paused device still wakes its thread for every buffer of silence it plays, many times a second.
        for (Playing& playing : voices) {
            playing.channel.reset();
        }
        device.reset();
        closedForPause = true;
    }
    // The flag is cleared only on resuming, as `paused` is tested first. If reopening then fails,
    // HasDevice turns false and the voices run on in silence.
    if (paused || !std::exchange(closedForPause, false)) return UpdateChannels();

    OpenDevice();
    if (!device) return;

    // The clock held while the device was closed, so a voice's position is where it stopped.
    for (Playing& playing : voices) {
        const Voice& voice = *playing.voice;
        if (playing.samples && !playing.channel && !voice.over) {
            // Play can't start a channel paused, so a paused voice starts at level 0 until
            // UpdateChannels below pauses it.
            const float level = voice.paused ? 0 : voice.Level();
            playing.channel = device->Play(playing.samples, level, voice.loop, voice.position);
        }
    }
    UpdateChannels();
}

} // namespace varelon

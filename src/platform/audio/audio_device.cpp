#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace varelon {
namespace {

constexpr int kBufferFrames = 1024;

/// Leaves room for a cascade of sounds on top of the music before their sum clips.
constexpr float kMasterLevel = 0.7f;

int ToVolume(float level) {
    // Rounded up, so that a quiet setting is not silence.
    return static_cast<int>(std::ceil(std::clamp(level, 0.0f, 1.0f) * kMasterLevel * MIX_MAX_VOLUME));
}

void Ignore(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
            const char* /*format*/, ...) {}

/// Where there is no sound card, ALSA fills the terminal with its search for one; SDL's error says enough.
void SilenceAlsa() {
    // Looked up, since SDL may do without ALSA; and never unloaded, or it would forget the handler.
    void* library = SDL_LoadObject("libasound.so.2");
    void* setHandler = library ? SDL_LoadFunction(library, "snd_lib_error_set_handler") : nullptr;
    if (setHandler) reinterpret_cast<int (*)(decltype(&Ignore))>(setHandler)(Ignore);
}

} // namespace

struct AudioDevice::Channel {
    Samples samples;
    Mix_Chunk chunk{};
    bool released = true;
};

AudioDevice::AudioDevice() {
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());

    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kAudioChannels, kBufferFrames, nullptr, 0) != 0) {
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
}

AudioDevice::~AudioDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioDevice::Play(Samples samples, float level, bool loop, double from) {
    const auto frames = static_cast<std::ptrdiff_t>(samples->size() / kAudioChannels);
    const std::ptrdiff_t start =
        std::clamp<std::ptrdiff_t>(std::lround(from * kSampleRate), 0, frames) * kAudioChannels;

    // SDL_mixer loops a sound only from its first sample, so a loop taken up midway plays a turned copy.
    std::int16_t* first = samples->data() + start;
    if (loop && start > 0) {
        auto turned = std::make_shared<std::vector<std::int16_t>>(first, samples->data() + samples->size());
        turned->insert(turned->end(), samples->data(), first);
        samples = std::move(turned);
        first = samples->data();
    }

    const int number = FreeChannel();
    Channel& channel = *channels[number];
    channel.chunk = {
        .abuf = reinterpret_cast<Uint8*>(first),
        .alen = static_cast<Uint32>((samples->data() + samples->size() - first) * sizeof(std::int16_t)),
        .volume = MIX_MAX_VOLUME};
    channel.samples = std::move(samples);
    channel.released = false;

    Mix_Volume(number, ToVolume(level));
    Mix_PlayChannel(number, &channel.chunk, loop ? -1 : 0);
    return number;
}

void AudioDevice::Adjust(int channel, float level, bool paused) {
    Mix_Volume(channel, ToVolume(level));
    if (paused == (Mix_Paused(channel) != 0)) return;
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void AudioDevice::Stop(int channel) {
    Mix_HaltChannel(channel);
}

void AudioDevice::Release(int channel) {
    channels[channel]->released = true;
}

void AudioDevice::Tidy() {
    for (int number = 0; number < std::ssize(channels); ++number) {
        Channel& channel = *channels[number];
        if (!channel.samples || !channel.released || Mix_Playing(number)) continue;

        // Halting takes the mixer's lock, so its thread has finished with the samples.
        Mix_HaltChannel(number);
        channel.samples = nullptr;
    }
}

int AudioDevice::FreeChannel() {
    const auto free = std::ranges::find_if(channels, [](const auto& channel) { return !channel->samples; });
    if (free != channels.end()) return static_cast<int>(free - channels.begin());

    channels.push_back(std::make_unique<Channel>());
    return Mix_AllocateChannels(static_cast<int>(channels.size())) - 1;
}

} // namespace varelon

#pragma once

#include "platform/audio/samples.h"

#include <memory>
#include <vector>

namespace varelon {

/// The sound card, as numbered channels that each play one sound. Only the AudioMixer uses it.
class AudioDevice {
public:
    /// Throws, with the reason, when there is none.
    AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    /// Answers the channel, which is the caller's until it is released. `from` is where in the sound, in
    /// seconds, it takes up; a loop then goes round from there.
    int Play(Samples samples, float level, bool loop, double from = 0);
    void Adjust(int channel, float level, bool paused);
    void Stop(int channel);

    /// What the channel still has to play rings out.
    void Release(int channel);
    /// Lets go of the samples of released channels that have fallen silent.
    void Tidy();

private:
    struct Channel;

    int FreeChannel();

    std::vector<std::unique_ptr<Channel>> channels;
};

} // namespace varelon

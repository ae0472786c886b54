#pragma once

#include "platform/audio/samples.h"
#include "platform/engine/engine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class AudioDevice;

/// One playing of one sound. Whoever started it may change `volume`, `paused` and `over`.
struct Voice {
    std::string name;
    double length = 0;
    /// The voice waits at its start until they are decoded. Without any it runs silent.
    Task<Samples> samples;
    bool loop = false;
    /// Its own share of the volume.
    float scale = 1;

    float volume = 1;
    bool paused = false;
    /// Set by the mixer at the end of the sound; set it earlier to stop it.
    bool over = false;
    double position = 0;

    float Level() const {
        return volume * scale;
    }
};

/// Everything that sounds. Voices follow real time as the engine's clock tells it, whether or not there is a
/// device, and hold while the application is paused. The device is closed while the application is paused,
/// and on resuming each voice takes up where it held. Game code plays through an AudioSource.
class AudioMixer final : public FrameSystem, public Owner {
public:
    static AudioMixer& Current();

    AudioMixer();
    ~AudioMixer() override;

    /// Makes this run audible. Without a sound device it logs a warning, and the game runs silent.
    void OpenDevice();

    /// Also while the device is closed for a pause.
    bool HasDevice() const {
        return device != nullptr || closedForPause;
    }

    std::shared_ptr<Voice> Start(Voice voice);

    /// The voices that are not over, oldest first.
    std::vector<Voice> Voices() const;

    Event<const Voice&> started;

private:
    struct Playing {
        std::shared_ptr<Voice> voice;
        std::optional<int> channel;
        bool begun = false;
        /// Kept to take the voice up again after a pause.
        Samples samples;
    };

    void Present() override;
    void Advance(Playing& playing);
    void Begin(Playing& playing);
    void UpdateChannels();
    void FollowPause(bool paused);

    std::unique_ptr<AudioDevice> device;
    bool closedForPause = false;
    std::vector<Playing> voices;
};

} // namespace varelon

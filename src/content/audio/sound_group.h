#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace varelon {

/// The sound effects that go with one event: all of them together, or one picked at random.
struct SoundGroup {
    enum class PlaybackMode { AllSounds = 0, RandomSound = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(PlaybackMode, AllSounds, RandomSound)

    SoundGroup() = default;
    /// Of that one sound.
    explicit SoundGroup(std::string guid);
    SoundGroup(std::vector<std::string> guids, PlaybackMode mode);

    bool HasSound() const {
        return !soundEffects.empty();
    }

    std::string ToString() const;

    friend bool operator==(const SoundGroup&, const SoundGroup&) = default;

    /// GUIDs of SoundEffectData.
    std::vector<std::string> soundEffects;
    PlaybackMode playbackMode = PlaybackMode::AllSounds;
};
BOOST_DESCRIBE_STRUCT(SoundGroup, (), (soundEffects, playbackMode))

/// Each of these queues `PlaySFX`, so the sounds start with the next flush. An empty group plays nothing.
namespace SoundGroupExtensions {

/// As the group's mode says.
void PlaySoundGroup(const SoundGroup& group);
void PlayAllSounds(const SoundGroup& group);
void PlayRandomSound(const SoundGroup& group);
/// The sounds at those places, each once and in the group's order.
void PlaySelectSounds(const SoundGroup& group, const std::vector<int>& indices);

} // namespace SoundGroupExtensions
} // namespace varelon

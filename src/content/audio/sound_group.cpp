/*
 * Turns a SoundGroup into `PlaySFX` messages, one for each GUID chosen, and leaves the playing to
 * whoever listens for them.
 */
#include "content/audio/sound_group.h"

#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "platform/library/text/enum_names.h"

#include <fmt/format.h>

namespace varelon {

SoundGroup::SoundGroup(std::string guid) : soundEffects{std::move(guid)} {}

SoundGroup::SoundGroup(std::vector<std::string> guids, PlaybackMode mode)
    : soundEffects(std::move(guids)), playbackMode(mode) {}

std::string SoundGroup::ToString() const {
    return fmt::format("SoundGroup {0}: [{1}]", EnumName(playbackMode), fmt::join(soundEffects, ","));
}

void SoundGroupExtensions::PlaySoundGroup(const SoundGroup& group) {
    if (group.playbackMode == SoundGroup::PlaybackMode::RandomSound) return PlayRandomSound(group);
    PlayAllSounds(group);
}

void SoundGroupExtensions::PlayAllSounds(const SoundGroup& group) {
    for (const std::string& guid : group.soundEffects) {
        MessageCenter::QueueMessage<MessageID::PlaySFX>(guid);
    }
}

void SoundGroupExtensions::PlayRandomSound(const SoundGroup& group) {
    // The check keeps `Random` from being handed an empty list, which has no element to pick.
    if (group.HasSound())
        MessageCenter::QueueMessage<MessageID::PlaySFX>(ListUtils::Random(group.soundEffects));
}

void SoundGroupExtensions::PlaySelectSounds(const SoundGroup& group, const std::vector<int>& indices) {
    // Walking the group instead of the indices is what gives the group's order and drops repeats
    // and places that do not exist: with three sounds, the indices {2, 0, 2, 7} queue sound 0,
    // then sound 2.
    for (int i = 0; i < std::ssize(group.soundEffects); ++i) {
        if (ListUtils::Contains(indices, i))
            MessageCenter::QueueMessage<MessageID::PlaySFX>(group.soundEffects[i]);
    }
}

} // namespace varelon

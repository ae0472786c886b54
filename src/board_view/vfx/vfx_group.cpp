/*
 * Turns an effect group into messages on the bus and returns without waiting for them. Play picks
 * the point from the group's position mode and ends in one of two wrappers, which differ only in
 * the message IDs they hand to the shared Queue template. PlayOnParent builds its own messages,
 * since they carry a parent and an offset in place of a point and a tile.
 */
#include "board_view/vfx/vfx_group.h"

#include "core/collections/list_utils.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"

namespace varelon {
namespace {

// `kSingle` must be an ID that carries a PlayVFXMessage, and `kAll` one that carries a
// PlayVFXGroupMessage.
template <MessageID kSingle, MessageID kAll>
void Queue(const VFXGroup& group, Vec3 position) {
    // This has to come before the random pick, because an empty list has nothing to pick from.
    if (!group.IsValid()) return;
    if (group.playMode == VFXGroup::PlayMode::RandomEffect) {
        MessageCenter::QueueMessage<kSingle>(PlayVFXMessage{
            .vfxAsset = ListUtils::Random(group.assets), .position = position, .tile = group.tile});
        return;
    }
    PlayVFXGroupMessage all;
    for (const auto& asset : group.assets) {
        all.messages.push_back({.vfxAsset = asset, .position = position, .tile = group.tile});
    }
    MessageCenter::QueueMessage<kAll>(std::move(all));
}

} // namespace

namespace VFXExtensions {

void Play(const VFXGroup& group, Vec3 objectPosition) {
    switch (group.positionMode) {
    case VFXGroup::PositionMode::Projectile:
        return PlayProjectile(group, objectPosition);
    case VFXGroup::PositionMode::WorldPosition:
        return PlayAtPosition(group, group.position);
    case VFXGroup::PositionMode::RelativeOffset:
        // An object at (2, 3, 0) and a group position of (0, 1, 0) play the effect at (2, 4, 0).
        return PlayAtPosition(group, objectPosition + group.position);
    case VFXGroup::PositionMode::ObjectPosition:
        return PlayAtPosition(group, objectPosition);
    }
}

void PlayAtPosition(const VFXGroup& group, Vec3 position) {
    Queue<MessageID::PlayVFX, MessageID::PlayVFXGroup>(group, position);
}

void PlayProjectile(const VFXGroup& group, Vec3 origin) {
    Queue<MessageID::PlayVFXProjectile, MessageID::PlayVFXGroupProjectile>(group, origin);
}

void PlayOnParent(const VFXGroup& group, Node& parent, Vec3 offset) {
    if (!group.IsValid()) return;
    if (group.playMode == VFXGroup::PlayMode::RandomEffect) {
        MessageCenter::QueueMessage<MessageID::PlayVFXParented>(PlayVFXParentedMessage{
            .vfxAsset = ListUtils::Random(group.assets), .offset = offset, .parent = parent});
        return;
    }
    PlayVFXGroupParentedMessage all;
    for (const auto& asset : group.assets)
        all.messages.push_back({.vfxAsset = asset, .offset = offset, .parent = parent});
    MessageCenter::QueueMessage<MessageID::PlayVFXGroupParented>(std::move(all));
}

} // namespace VFXExtensions
} // namespace varelon

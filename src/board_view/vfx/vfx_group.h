#pragma once

#include "board/tiles/puzzle_tile.h"
#include "platform/library/geometry.h"
#include "platform/library/handle.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <string>
#include <vector>

namespace varelon {

class Node;

/// A request for a visual effect, authored in data and filled in by code: which effects, and where.
struct VFXGroup {
    enum class PlayMode : std::uint8_t {
        AllEffects = 0,
        /// One of the assets, picked at random for each play.
        RandomEffect = 1,
    };
    BOOST_DESCRIBE_NESTED_ENUM(PlayMode, AllEffects, RandomEffect)

    enum class PositionMode : std::uint8_t {
        /// At the point the caller gives.
        ObjectPosition = 0,
        /// At that point plus `position`.
        RelativeOffset = 1,
        /// At `position`, wherever the caller is.
        WorldPosition = 2,
        /// Flies from the caller's point to `tile`.
        Projectile = 3,
    };
    BOOST_DESCRIBE_NESTED_ENUM(PositionMode, ObjectPosition, RelativeOffset, WorldPosition, Projectile)

    /// It names at least one effect.
    bool IsValid() const {
        return !assets.empty();
    }

    /// The same placement, without the effects.
    VFXGroup Clone() const {
        return {.playMode = playMode, .positionMode = positionMode, .position = position, .tile = tile};
    }

    /// GUIDs of VFXAsset.
    std::vector<std::string> assets;
    PlayMode playMode = PlayMode::AllEffects;
    PositionMode positionMode = PositionMode::ObjectPosition;
    Vec3 position{};
    /// The target of a projectile; set at run time, never authored.
    TileHandle tile;
};
BOOST_DESCRIBE_STRUCT(VFXGroup, (), (assets, playMode, positionMode, position))

/// One effect to play at a point.
struct PlayVFXMessage {
    std::string vfxAsset;
    Vec3 position{};
    /// Always empty in the requests of VFXExtensions.
    Handle<Node> parent;
    TileHandle tile;
};

struct PlayVFXGroupMessage {
    std::vector<PlayVFXMessage> messages;
};

/// One effect to play attached to an object, which it follows and dies with.
struct PlayVFXParentedMessage {
    std::string vfxAsset;
    Vec3 offset{};
    Handle<Node> parent;
};

struct PlayVFXGroupParentedMessage {
    std::vector<PlayVFXParentedMessage> messages;
};

/// Turns effect groups into requests for the VFXPlayer, which start with the next flush. A caller never waits
/// for them and never owns what they make. Callers play only valid groups; an empty one plays nothing.
namespace VFXExtensions {

/// Where, by the group's position mode, relative to an object at `objectPosition`.
void Play(const VFXGroup& group, Vec3 objectPosition);
void PlayAtPosition(const VFXGroup& group, Vec3 position);
/// From `origin` to the group's tile.
void PlayProjectile(const VFXGroup& group, Vec3 origin);
/// Attached to `parent`, whatever the position mode says.
void PlayOnParent(const VFXGroup& group, Node& parent, Vec3 offset);

} // namespace VFXExtensions
} // namespace varelon

#pragma once

#include "platform/library/flags.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace varelon {

/// The kinds of things that can be paused.
enum class EntityMask : std::uint16_t {
    None = 0,
    PlayerAnimation = 1,
    PlayerInput = 2,
    Enemies = 4,
    Bosses = 8,
    Events = 16,
    Projectiles = 32,
    Time = 64,
    Physics = 128,
    Menus = 256,
    Animations = 512,
    Particles = 1024,

    Player = PlayerAnimation | PlayerInput,
    All = 0xFFFF,
    Gameplay = All & ~Time,
    PauseScreen = All & ~Menus,
};

BOOST_DESCRIBE_ENUM(EntityMask, None, PlayerAnimation, PlayerInput, Enemies, Bosses, Events, Projectiles,
                    Time, Physics, Menus, Animations, Particles, Player, All, Gameplay, PauseScreen)

template <>
inline constexpr bool kIsFlags<EntityMask> = true;

/// Which kinds are paused. Each change queues PauseChanged with the whole new mask.
namespace PauseManager {

void PauseEntities(EntityMask entities);
void UnpauseEntities(EntityMask entities);
void PauseAll();
void UnpauseAll();

/// Whether any of these is paused.
bool IsPaused(EntityMask entities);
bool AnyPaused();

/// Writing to it directly queues nothing.
EntityMask& PausedEntities();

/// For whoever offers a pause to the player; true at first. The operations here do not consult it.
bool& CanPause();

} // namespace PauseManager
} // namespace varelon

#pragma once

// The GUIDs of the board's effects that several of its looks play.
namespace varelon::BoardEffects {

/// Where a projectile lands: a special's, the charm's or the enemy's.
inline constexpr const char* kHitFlash = "7ddd721155edd3e468e722a9a394da52";

} // namespace varelon::BoardEffects

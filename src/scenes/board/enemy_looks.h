#pragma once

#include <span>
#include <string_view>

namespace varelon {

/// One enemy's look: the name its portrait and projectile templates carry, and its projectile's glow.
struct EnemyLook {
    std::string_view name;
    unsigned glow;
};

/// Every enemy of the game.
std::span<const EnemyLook> EnemyLooks();

/// Registers each enemy's portrait ("enemy-portrait-NAME", its picture filling the HUD's portrait frame) and
/// projectile ("enemy-bullet-NAME", a glowing blob on a curved path that strikes in a few frames) and the
/// Inkmaul's and Patrolex's flash where their attack starts ("enemy-attack-NAME"), Patrolex's second, blue
/// projectile and Galethra's gusts along a row and a column. Enemy data names them.
void RegisterEnemyTemplates();

} // namespace varelon

#pragma once

namespace varelon {

class Scene;

/// The enemy of the board scene: the runtime that plays its ability in the enemy's phase, and the goal of
/// battle levels, which the goal factory makes from the battle and enemy loaders. Every level needs the
/// runtime, since it closes the enemy's phase when there is no enemy. Install it after the board's rules.
struct EnemyAbilityInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon

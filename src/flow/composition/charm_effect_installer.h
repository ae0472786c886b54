#pragma once

#include "battle/charms/charm_effect_loader.h"

namespace varelon {

class Scene;

/// The charm of the board scene, which also closes the player-ability phase when there is nothing to fire,
/// so every level needs it. The charm comes from an `ICharmSelection` where one is bound, and its level from
/// the charm roster; without a selection the level has no charm. Install it after the board's rules.
struct CharmEffectInstaller {
    CharmEffectLoader::Settings settings;

    void Install(Scene& scene) const;
};

} // namespace varelon

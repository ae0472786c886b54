#pragma once

#include "battle/charms/charm_effect_loader.h"

namespace varelon {

class Scene;

/// The charm of the board scene, which also closes the player-ability phase when there is nothing to fire,
/// so every level needs it. The charm is the one chosen before the level, else the default charm, at the
/// player's level of it from the charm roster; a run without a level hand-off has none. Install it after
/// the board's rules.
struct CharmEffectInstaller {
    CharmEffectLoader::Settings settings;

    void Install(Scene& scene) const;
};

} // namespace varelon

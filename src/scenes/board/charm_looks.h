#pragma once

#include "battle/charms/charm_effect_loader.h"

namespace varelon {

/// Registers the charm's effects on the board: the charge that flies from a broken tile to the charm, and
/// the spark that flies from the charm to each tile that it changes. Charm data names them.
void RegisterCharmTemplates();

/// The charge projectile of each colour and the sound of a firing.
CharmEffectLoader::Settings CharmSettings();

} // namespace varelon

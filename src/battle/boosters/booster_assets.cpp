/*
 * Registers the booster effect classes as asset types; a new effect class has to join this list.
 */
#include "battle/boosters/booster_assets.h"

#include "battle/boosters/targeted_bonus_effect.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

void RegisterBoosterAssets() {
    RegisterAsset<PlayerBonusEffect, Boonsurge, TargetedBonusEffect, PokeBreak, PokeBombBreak, PokeCrossBreak,
                  PoofSpawn, MirraxSpawn>();
}

} // namespace varelon

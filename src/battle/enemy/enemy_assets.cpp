/*
 * Registers the concrete ability types of the enemies, along with the friendly SpotwingAbility, in
 * one call.
 */
#include "battle/enemy/enemy_assets.h"

#include "battle/enemy/abilities/blocking_abilities.h"
#include "battle/enemy/abilities/mixed_blocker_abilities.h"
#include "battle/enemy/abilities/moving_abilities.h"
#include "battle/friendly/friendly_ability.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

void RegisterEnemyAssets() {
    // Data refers to abilities through a base type, so a new concrete ability class needs its own
    // entry among these calls.
    RegisterAsset<FizzwickAbility, SabrathAbility, MordarroAbility, DreadmireAbility, MrCoovetAbility>();
    RegisterAsset<SandkhanAbility, PerfuminaAbility, PatrolexAbility, GravolithRematchAbility>();
    RegisterAsset<InkmaulAbility, SilentoAbility>();
    RegisterAsset<MirraxAbility, SignaraAbility, GalethraWeatherAbility, GravolithAbility,
                  ClockrendAbility>();
    RegisterAsset<SpotwingAbility>();
}

} // namespace varelon

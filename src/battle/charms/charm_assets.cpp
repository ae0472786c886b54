#include "battle/charms/charm_assets.h"

#include "battle/charms/special_spawn_charm_effects.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

void RegisterCharmAssets() {
    RegisterAsset<SpotwingCharmEffect, SpotwingCharmEffectB, SpotwingCharmEffectC>();
    RegisterAsset<SignaraCharmEffect, SignaraCharmEffectB, SignaraCharmEffectC>();
    RegisterAsset<SilentoCharmEffect, SilentoCharmEffectB, SilentoCharmEffectC>();
}

} // namespace varelon

/*
 * Registers the charm effect classes with the asset system, one row per charm and three classes in
 * each row: the plain one and its B and C variants.
 */
#include "battle/charms/charm_assets.h"

#include "battle/charms/families/area_charm_effects.h"
#include "battle/charms/families/blocker_conversion_charm_effects.h"
#include "battle/charms/families/shaped_charm_effects.h"
#include "battle/charms/families/special_making_charm_effects.h"
#include "battle/charms/families/tile_breaking_charm_effects.h"
#include "battle/charms/special_spawn_charm_effects.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

// A new effect class needs its own entry here, with the header that defines it included above;
// without the entry, charm data cannot name it. A charm's variants are separate classes, so each
// one has to be listed, even where it differs from the plain one only in its data.
void RegisterCharmAssets() {
    RegisterAsset<SpotwingCharmEffect, SpotwingCharmEffectB, SpotwingCharmEffectC>();
    RegisterAsset<SignaraCharmEffect, SignaraCharmEffectB, SignaraCharmEffectC>();
    RegisterAsset<SilentoCharmEffect, SilentoCharmEffectB, SilentoCharmEffectC>();
    RegisterAsset<CorvelCharmEffect, CorvelCharmEffectB, CorvelCharmEffectC>();
    RegisterAsset<SandkhanCharmEffect, SandkhanCharmEffectB, SandkhanCharmEffectC>();
    RegisterAsset<PatrolexCharmEffect, PatrolexCharmEffectB, PatrolexCharmEffectC>();
    RegisterAsset<FizzwickCharmEffect, FizzwickCharmEffectB, FizzwickCharmEffectC>();
    RegisterAsset<KitselCharmEffect, KitselCharmEffectB, KitselCharmEffectC>();
    RegisterAsset<CoovetCharmEffect, CoovetCharmEffectB, CoovetCharmEffectC>();
    // The holiday charm has classes of its own and is registered apart from the Spotwing row
    // above; neither row covers the other.
    RegisterAsset<SpotwingHolidayCharmEffect, SpotwingHolidayCharmEffectB, SpotwingHolidayCharmEffectC>();
    RegisterAsset<MirraxCharmEffect, MirraxCharmEffectB, MirraxCharmEffectC>();
    RegisterAsset<DreadmireCharmEffect, DreadmireCharmEffectB, DreadmireCharmEffectC>();
    RegisterAsset<PerfuminaCharmEffect, PerfuminaCharmEffectB, PerfuminaCharmEffectC>();
    RegisterAsset<HummexCharmEffect, HummexCharmEffectB, HummexCharmEffectC>();
    RegisterAsset<ShellonCharmEffect, ShellonCharmEffectB, ShellonCharmEffectC>();
    RegisterAsset<SabrathCharmEffect, SabrathCharmEffectB, SabrathCharmEffectC>();
    RegisterAsset<MordarroCharmEffect, MordarroCharmEffectB, MordarroCharmEffectC>();
    RegisterAsset<ProwletCharmEffect, ProwletCharmEffectB, ProwletCharmEffectC>();
    RegisterAsset<SelvaneCharmEffect, SelvaneCharmEffectB, SelvaneCharmEffectC>();
    RegisterAsset<GalethraCharmEffect, GalethraCharmEffectB, GalethraCharmEffectC>();
}

} // namespace varelon

/*
 * Offers the friendly's data through `IBattleDataSource`, backed by a loader, and binds
 * `PlayerAbilityLoader` as an eager service rather than as a scene component.
 */
#include "flow/composition/friendly_installer.h"

#include "battle/data/battle_data_source.h"
#include "battle/friendly/friendly_ability.h"
#include "content/entities/friendly_data.h"
#include "platform/engine/scene.h"

namespace varelon {

void FriendlyInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    services.Bind<LoaderDataSource<FriendlyData>>().As<IBattleDataSource<FriendlyData>>();
    services.Bind<PlayerAbilityLoader>().Eager();
}

} // namespace varelon

#include "flow/composition/charm_effect_installer.h"

#include "content/entities/charm_data.h"
#include "platform/engine/scene.h"

namespace varelon {

void CharmEffectInstaller::Install(Scene& scene) const {
    scene.Services().Bind<LoaderDataSource<CharmData>>().As<IBattleDataSource<CharmData>>();
    scene.BindComponent<CharmEffectLoader>(settings).As<IPlayerAbilityTracker>().Eager();
}

} // namespace varelon

#include "flow/composition/player_bonus_installer.h"

#include "battle/boosters/player_bonus_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/player_bonus_data.h"
#include "platform/engine/scene.h"

namespace varelon {

void PlayerBonusInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    services.Bind<LoaderDataSource<BonusItem>>().As<IBattleDataSource<BonusItem>>();
    services.Bind<LoaderDataSource<PlayerBonusData>>().As<IBattleDataSource<PlayerBonusData>>();
    scene.BindComponent<PlayerBonusLoader>().Eager();
}

} // namespace varelon

/*
 * Binds the effect player and the tile effects and sounds eagerly, so they are made without
 * anything having to ask for them first.
 */
#include "flow/composition/vfx_installer.h"

#include "board_view/effects/tile_effects.h"
#include "board_view/vfx/vfx_player.h"
#include "core/time/coroutine_helper.h"
#include "platform/engine/scene.h"

namespace varelon {

void VFXInstaller::Install(Scene& scene) const {
    Container& services = scene.Services();
    services.Bind<VFXPlayer>().Eager();
    services.Bind<TileVFXSpawner>().Eager();
    services.Bind<TileSFX>().Eager();
}

} // namespace varelon

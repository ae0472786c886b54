/*
 * Binds the ad handler eagerly into the services of a scene.
 */
#include "ads/ad_installer.h"

#include "ads/ad_handler.h"
#include "platform/engine/scene.h"

namespace varelon {

void AdInstaller::Install(Scene& scene) const {
    scene.Services().Bind<AdHandler>().Eager();
}

} // namespace varelon

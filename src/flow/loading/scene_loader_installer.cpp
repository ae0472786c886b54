/*
 * Registers the loader, marked eager, in the services of whichever scene is passed in.
 */
#include "flow/loading/scene_loader_installer.h"

#include "flow/loading/scene_loader.h"
#include "platform/engine/scene.h"

namespace varelon {

void SceneLoaderInstaller::Install(Scene& scene) const {
    scene.Services().Bind<SceneLoader>().Eager();
}

} // namespace varelon

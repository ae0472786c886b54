#include "scenes/composition.h"

#include "flow/composition/run_long_context.h"
#include "flow/loading/loading_scene.h"
#include "flow/loading/scene_loader.h"
#include "flow/loading/scene_loader_installer.h"
#include "platform/engine/scene_manager.h"
#include "scenes/initial_scene.h"
#include "scenes/map/map_scene.h"
#include "scenes/panels/screen_panels.h"

namespace varelon {

void ComposeGame(Scene& runLong) {
    InstallRunLongContext(runLong);
    RegisterScreenTemplates();
    RegisterMapTemplates();
    DressMapIntroSequence(runLong);
    ScreenInstaller().Install(runLong);
    SceneLoaderInstaller().Install(runLong);

    SceneManager& scenes = SceneManager::Current();
    scenes.Define(kInitialScene, BuildInitialScene);
    scenes.Define(SceneLoader::kLoadingBufferScene, BuildLoadingScene);
    scenes.Define(SceneLoader::kMenuScene, BuildMapScene);
    scenes.Load(kInitialScene);
}

} // namespace varelon

#include "scenes/composition.h"

#include "flow/composition/run_long_context.h"
#include "platform/engine/scene_manager.h"
#include "scenes/initial_scene.h"

namespace varelon {

void ComposeGame(Scene& runLong) {
    InstallRunLongContext(runLong);

    SceneManager& scenes = SceneManager::Current();
    scenes.Define(kInitialScene, BuildInitialScene);
    scenes.Load(kInitialScene);
}

} // namespace varelon

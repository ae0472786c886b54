#include "scenes/composition.h"

#include "flow/composition/run_long_context.h"
#include "platform/engine/scene_manager.h"
#include "scenes/board/board_scene.h"
#include "scenes/board/board_templates.h"
#include "scenes/initial_scene.h"

namespace varelon {

void ComposeGame(Scene& runLong) {
    InstallRunLongContext(runLong);

    RegisterBoardTemplates();
    RegisterBoardSceneTemplates();

    SceneManager& scenes = SceneManager::Current();
    scenes.Define(kInitialScene, BuildInitialScene);
    scenes.Define(kBoardScene, BuildBoardScene);
    scenes.Load(kInitialScene);
}

} // namespace varelon

#include "scenes/composition.h"

#include "flow/composition/run_long_context.h"
#include "flow/level_end/puzzle_completion_loader.h"
#include "flow/loading/loading_scene.h"
#include "flow/loading/scene_loader.h"
#include "flow/loading/scene_loader_installer.h"
#include "platform/engine/scene_manager.h"
#include "scenes/board/board_scene.h"
#include "scenes/board/board_templates.h"
#include "scenes/initial_scene.h"
#include "scenes/panels/screen_panels.h"
#include "scenes/victory/level_end_panels.h"

namespace varelon {

void ComposeGame(Scene& runLong) {
    InstallRunLongContext(runLong);
    RegisterScreenTemplates();
    ScreenInstaller().Install(runLong);
    SceneLoaderInstaller().Install(runLong);
    LevelEndInstaller().Install(runLong);

    RegisterBoardTemplates();
    RegisterBoardSceneTemplates();
    RegisterLevelEndTemplates();

    SceneManager& scenes = SceneManager::Current();
    scenes.Define(kInitialScene, BuildInitialScene);
    scenes.Define(kBoardScene, BuildBoardScene);
    scenes.Define(SceneLoader::kLoadingBufferScene, BuildLoadingScene);
    scenes.Load(kInitialScene);
}

} // namespace varelon

/*
 * Puts the game together in one fixed pass over the run-long scene: first the context, then
 * templates and installers, then the scene definitions, and last the load of the first scene. One
 * flag picks between the players' and the developers' variant, and both public entry points differ
 * only in that flag.
 */
#include "scenes/composition.h"

#include "backend/auth/sign_in_helpers.h"
#include "flow/analytics/analytics_installer.h"
#include "flow/composition/player_account_installer.h"
#include "flow/composition/run_long_context.h"
#include "flow/level_end/puzzle_completion_loader.h"
#include "flow/levels/puzzle_loader_installer.h"
#include "flow/loading/loading_scene.h"
#include "flow/loading/scene_loader.h"
#include "flow/loading/scene_loader_installer.h"
#include "flow/notifications/local_notifications.h"
#include "platform/engine/scene_manager.h"
#include "scenes/ads/house_ad_look.h"
#include "scenes/board/board_scene.h"
#include "scenes/board/board_templates.h"
#include "scenes/board/charm_looks.h"
#include "scenes/board/enemy_looks.h"
#include "scenes/boot_scene.h"
#include "scenes/devtools/developer_tools.h"
#include "scenes/initial_scene.h"
#include "scenes/level_start/level_start_panels.h"
#include "scenes/map/map_scene.h"
#include "scenes/map/store_panels.h"
#include "scenes/panels/screen_panels.h"
#include "scenes/story/dialog_looks.h"
#include "scenes/tutorials/tutorial_overlay.h"
#include "scenes/victory/level_end_panels.h"
#include "ui/menu/title_screens.h"

namespace varelon {
namespace {

/// The title's way to the map.
class MenuSceneLoader final : public Service, public IMenuSceneLoader {
public:
    // The scene loader is held by reference, so it has to live as long as this service.
    explicit MenuSceneLoader(SceneLoader& sceneLoader) : sceneLoader(sceneLoader) {}

    // Only passes the call on, so that the title can depend on the small interface and not on the
    // whole loader.
    void LoadMenuScene() override {
        sceneLoader.LoadMenuScene();
    }

private:
    SceneLoader& sceneLoader;
};

void Compose(Scene& runLong, bool developerTools) {
    // Exactly one of the two contexts is installed, before anything else touches the run-long
    // scene.
    if (developerTools) {
        InstallDeveloperRunLongContext(runLong);
    } else {
        InstallRunLongContext(runLong);
    }
    DressAdNetwork(runLong);
    RegisterScreenTemplates();
    RegisterMapTemplates();
    RegisterStoreTemplates();
    RegisterLevelStartTemplates();
    DressMapIntroSequence(runLong);
    ScreenInstaller().Install(runLong);
    SceneLoaderInstaller().Install(runLong);
    PuzzleLoaderInstaller().Install(runLong);
    ThirdPartyInstallers().Install(runLong);
    PlayerAccountInstaller().Install(runLong);
    CompletionInstaller().Install(runLong);
    NotificationsInstaller().Install(runLong);
    AnalyticsInstaller().Install(runLong);
    // Bound under its interface. Its constructor needs a `SceneLoader`, which is why the loader's
    // installer belongs in this same pass.
    runLong.Services().Bind<MenuSceneLoader>().As<IMenuSceneLoader>();

    // The board's templates are registered before any scene is loaded, so that a builder finds by
    // name what it makes.
    RegisterBoardTemplates();
    RegisterCharmTemplates();
    RegisterEnemyTemplates();
    RegisterBoardSceneTemplates();
    RegisterLevelEndTemplates();
    RegisterTutorialTemplates();
    RegisterDialogTemplates();

    // The boot scene comes first, and the title next: the boot scene goes on to the scene after it.
    SceneManager& scenes = SceneManager::Current();
    scenes.Define(kBootScene, BuildBootScene);
    scenes.Define(kInitialScene, BuildInitialScene);
    // Both variants are defined under the same scene name, so code that loads the board or the map
    // needs no knowledge of the developer mode.
    scenes.Define(kBoardScene, developerTools ? BuildDeveloperBoardScene : BuildBoardScene);
    scenes.Define(SceneLoader::kLoadingBufferScene, BuildLoadingScene);
    scenes.Define(SceneLoader::kMenuScene, developerTools ? BuildDeveloperMapScene : BuildMapScene);
    if (developerTools) AddTestAdvertisement(runLong);
    // Loading comes last, when every scene name above has its builder.
    scenes.Load(kBootScene);
}

} // namespace

void ComposeGame(Scene& runLong) {
    Compose(runLong, false);
}

void ComposeDeveloperGame(Scene& runLong) {
    Compose(runLong, true);
}

} // namespace varelon

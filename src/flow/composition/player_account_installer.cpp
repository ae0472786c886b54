/*
 * Puts a small adapter between the account and the scene loader, so that scene changes asked for
 * through `IAccountScenes` end in `SceneLoader` calls. Both bindings are eager.
 */
#include "flow/composition/player_account_installer.h"

#include "backend/auth/player_account.h"
#include "flow/loading/scene_loader.h"
#include "platform/di/service.h"
#include "platform/engine/scene.h"

namespace varelon {
namespace {

class AccountScenes final : public Service, public IAccountScenes {
public:
    explicit AccountScenes(SceneLoader& sceneLoader) : sceneLoader(sceneLoader) {}

    void LoadTitleScene() override {
        sceneLoader.LoadTitleScene();
    }

    void ReloadScene() override {
        sceneLoader.ReloadScene();
    }

private:
    // Held by reference and not owned, so the scene loader must outlive this adapter.
    SceneLoader& sceneLoader;
};

} // namespace

void PlayerAccountInstaller::Install(Scene& scene) const {
    scene.Services().Bind<AccountScenes>().As<IAccountScenes>().Eager();
    // One binding also answers for the two data interfaces.
    scene.BindComponent<PlayerAccount>().As<IDataListener<PlayerData>, IDataHandler<SpriteRef>>().Eager();
}

} // namespace varelon

/*
 * Builds the run-long services in one fixed order, shared by the normal and the developer launch.
 * The asset classes are registered first, then the packed content is opened and the few assets
 * that the installers need are read straight from it. Each installer then adds its bindings to the
 * same scene, so a later one can build on an earlier one. A required asset that cannot be loaded
 * ends the installation with an exception.
 */
#include "flow/composition/run_long_context.h"

#include "backend/composition/cloud_installer.h"
#include "battle/boosters/booster_assets.h"
#include "battle/charms/charm_assets.h"
#include "battle/enemy/enemy_assets.h"
#include "board/board_assets.h"
#include "board_view/board_view_assets.h"
#include "content/audio/audio_installer.h"
#include "content/bundles/data_bundle.h"
#include "content/content_assets.h"
#include "core/messages/message_center_installer.h"
#include "core/saves/save_on_quit.h"
#include "core/utility_installer.h"
#include "flow/composition/ad_installer.h"
#include "flow/composition/asset_loader_installer.h"
#include "flow/composition/asset_manager_installer.h"
#include "flow/composition/cloud_backend_installer.h"
#include "flow/composition/data_cache_installer.h"
#include "flow/composition/localization_installer.h"
#include "flow/composition/quality_settings.h"
#include "flow/composition/type_dictionary_installer.h"
#include "flow/composition/vfx_installer.h"
#include "flow/hearts/metagame_installer.h"
#include "flow/levels/continue_settings.h"
#include "flow/levels/puzzle_loader.h"
#include "flow/map/score_sequence_installer.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_types.h"
#include "server/functions/server_functions.h"
#include "ui/ui_assets.h"

#include <fmt/format.h>

namespace varelon {
namespace {

// Turns a null result into a `BundleError` that names the path, so the installers that take these
// assets never have to handle a null one.
template <class T>
std::shared_ptr<T> RequireAt(AssetBundle& bundle, std::string_view path) {
    if (auto asset = bundle.Load<T>(path)) return asset;
    throw BundleError(fmt::format("The packed content has no usable {}. Build the game again.", path));
}

// The type name is part of the path, which is why "Default" can name the quality settings, the
// font map and the language map without a clash.
template <class T>
std::shared_ptr<T> Require(AssetBundle& bundle, std::string_view name) {
    return RequireAt<T>(bundle, DataBundle::AssetPath(TypeName<T>(), name));
}

} // namespace

// A new family of asset classes needs its registration added here, because this runs before the
// packed content is opened and read.
void RegisterGameAssets() {
    RegisterContentAssets();
    RegisterBoardAssets();
    RegisterBoardViewAssets();
    RegisterBoosterAssets();
    RegisterCharmAssets();
    RegisterEnemyAssets();
    RegisterUiAssets();
    RegisterAsset<QualitySettings>();
}

namespace {

/// A developer's launch has a backend that takes the test sign-in, and the test ad for every network.
void InstallContext(Scene& scene, bool developer) {
    // The message bus comes first because later services subscribe to it, as the heart tracker
    // does in its `Init`.
    MessageCenterInstaller().Install(scene);
    UtilityInstaller().Install(scene);
    scene.Root().AddChild("SaveOnQuit").Add<SaveOnQuit>();

    // The asset manager is not ready for some frames, so what the installers hold is read at once.
    RegisterGameAssets();
    const auto packed = DataBundle::OpenPacked();

    // The settings take effect on this line. `Install` copies plain values out of the asset, so no
    // reference to it is kept here afterwards.
    Require<QualitySettings>(*packed, "Default")->Install(scene);
    // The dictionary has a fixed path of its own, so it is read by path and not by type and name.
    TypeDictionaryInstaller{RequireAt<TypeDictionary>(*packed, DataBundle::kTypeDictionaryPath)}.Install(
        scene);
    AssetManagerInstaller().Install(scene);
    AssetLoaderInstaller{.installedCaches = AssetLoaderInstaller::InstalledCaches::All}.Install(scene);
    DataCacheInstaller().Install(scene);

    // All three assets are read before anything of the localisation is bound, so a missing one
    // throws before `localization.Install` has changed the scene.
    const LocalizationInstaller localization{.fontMap = Require<FontMap>(*packed, "Default"),
                                             .languageMap = Require<LanguageMap>(*packed, "Default"),
                                             .defaultLanguage = Require<LanguageData>(*packed, "English")};
    localization.Install(scene);
    scene.Services().Bind<LevelMusicSource>().As<IBoardMusicSource>();
    AudioInstaller().Install(scene);
    VFXInstaller().Install(scene);
    CloudBackendInstaller{.developerMode = developer, .registerFunctions = server::RegisterServerFunctions}
        .Install(scene);
    // `Resolve` runs during installation and not at first use, so `CloudApp` must already be bound
    // here. Keep this below the backend installer.
    CloudInstaller{.app = scene.Services().Resolve<CloudApp>(), .functionsAddress = ""}.Install(scene);
    scene.Services().Bind<BackendContinueSettings>().As<IContinueSettings>();
    AdInstaller{.testAds = developer}.Install(scene);
    // The heart tracker takes a `TimeManager` and an `IPlayerHeartHandler` in its constructor, so
    // both must be available by the time it is made.
    MetagameInstaller().Install(scene);
    ScoreSequenceInstaller().Install(scene);
}

} // namespace

void InstallRunLongContext(Scene& scene) {
    InstallContext(scene, false);
}

// The flag reaches only the backend's developer mode and the choice of ads; the services and their
// order are the same as in the normal launch.
void InstallDeveloperRunLongContext(Scene& scene) {
    InstallContext(scene, true);
}

} // namespace varelon

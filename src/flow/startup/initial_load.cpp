/*
 * Gathers readiness flags from messages and server answers, and leaves the scene once the required
 * set is complete. `Start` subscribes and asks for the sign-in panel; the first player update then
 * starts the server requests through `FirstUpdate`. Each success ends in `UpdateLoadState`, which
 * adds one flag and calls `HandOver` when none is missing. A request that fails either opens a
 * dialog that reloads the scene, or, for the inventory, is logged and passed over. The passed
 * version check is kept in run-wide state, so it outlives this component.
 */
#include "flow/startup/initial_load.h"

#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "content/assets/asset_cache.h"
#include "content/assets/asset_manager.h"
#include "content/localization/localizer.h"
#include "core/device/webview_helper.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "core/notifications/notification_builder.h"
#include "core/version/version_helper.h"
#include "flow/loading/scene_loader.h"
#include "platform/engine/async/waits.h"
#include "platform/engine/engine.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace varelon {
namespace {

using LoadState = InitialLoad::LoadState;

// The order here is the order of the names in the log. A flag without an entry would still be
// waited for, but its name would not appear among the missing ones.
constexpr std::array<std::pair<LoadState, const char*>, 10> kFlagNames{{
    {LoadState::AssetsReady, "AssetsReady"},
    {LoadState::UIReady, "UIReady"},
    {LoadState::APIReady, "APIReady"},
    {LoadState::CacheReady, "CacheReady"},
    {LoadState::AccountReady, "AccountReady"},
    {LoadState::MapReady, "MapReady"},
    {LoadState::TitleReady, "TitleReady"},
    {LoadState::VersionReady, "VersionReady"},
    {LoadState::ConfigReady, "ConfigReady"},
    {LoadState::AdsReady, "AdsReady"},
}};

// Joins the names of the flags that are set: 5 is 1 and 4, and gives "AssetsReady, APIReady". No
// flag at all gives "None".
std::string FlagNames(LoadState state) {
    std::string names;
    for (const auto& [flag, name] : kFlagNames) {
        if (!HasAny(state, flag)) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names.empty() ? "None" : names;
}

template <MessageID... kIds>
void RemoveListeners(const Owner& owner) {
    (MessageCenter::RemoveListener<kIds>(owner), ...);
}

// Lives in the run's state and not in the component, because reloading the title scene builds a
// new component that must still know of the pass.
struct VersionCheck {
    bool passed = false;
};

std::string Short(const VersionNumber& version) {
    return fmt::format("{}.{}.{}", version.major, version.minor, version.build);
}

} // namespace

InitialLoad::InitialLoad(AssetManager& assetManager, SceneLoader& sceneLoader, IMapHandler& mapHandler,
                         IPlayerAPIHandler& playerAPIHandler, ILevelsAPIHandler& levelsAPIHandler,
                         IUtilityAPIHandler& utilityAPIHandler, IRemoteConfig& remoteConfig,
                         const Localizer& localizer, const WebviewHelper& webview,
                         IPuzzleLauncher* puzzleLoader, IInterstitialCadence* interstitials)
    : assetManager(assetManager),
      sceneLoader(sceneLoader),
      mapHandler(mapHandler),
      playerAPIHandler(playerAPIHandler),
      levelsAPIHandler(levelsAPIHandler),
      utilityAPIHandler(utilityAPIHandler),
      remoteConfig(remoteConfig),
      localizer(localizer),
      webview(webview),
      puzzleLoader(puzzleLoader),
      interstitials(interstitials) {}

std::string InitialLoad::ConfiguredStorePage() {
    // An unset variable yields a null pointer, from which a string must not be built; it becomes
    // the empty string that `OpenStorePage` tests for.
    const char* page = std::getenv("VARELON_STORE_PAGE");
    return page ? page : "";
}

void InitialLoad::OpenStorePage() const {
    if (storePage.empty()) {
        Log::Warning(
            "[InitialLoad] No store page is set: a newer version comes from where this one came from.");
        return;
    }
    webview.OpenURL(storePage);
}

bool& InitialLoad::VersionChecked() {
    return RunState<VersionCheck>().passed;
}

bool InitialLoad::LoadReady() const {
    return HasAll(loadState, LoadState::AllReady);
}

void InitialLoad::Start() {
    using enum MessageID;
    MessageCenter::AddListener<UIReady>(*this, [this](bool ready) {
        if (ready) UpdateLoadState(LoadState::UIReady);
    });
    MessageCenter::AddListener<MapReady>(*this, &InitialLoad::OnMapReady);
    MessageCenter::AddListener<AssetsReady>(*this, [this] {
        // The message alone is not taken as proof: the manager is asked, and a message that comes
        // too early leaves the flag down until a later one.
        if (assetManager.IsReady()) UpdateLoadState(LoadState::AssetsReady);
    });
    MessageCenter::AddListener<PlayerUpdated>(*this, &InitialLoad::OnPlayerUpdated);
    MessageCenter::AddListener<CacheReady>(*this, [this] {
        // Several caches may report one after another; only the report that finds none pending
        // raises the flag.
        if (AssetCache::PendingCaches() == 0) UpdateLoadState(LoadState::CacheReady);
    });
    MessageCenter::AddListener<AccountReady>(*this, [this] { UpdateLoadState(LoadState::AccountReady); });
    MessageCenter::AddListener<TitleReady>(*this, [this] { UpdateLoadState(LoadState::TitleReady); });
    MessageCenter::AddListener<VersionReady>(*this, &InitialLoad::OnVersionReady);
    MessageCenter::AddListener<LanguageChanged>(*this, &InitialLoad::OnLanguageChanged);
    MessageCenter::AddListener<RemoteConfigInitialized>(*this,
                                                        [this] { UpdateLoadState(LoadState::ConfigReady); });
    MessageCenter::AddListener<AdsReady>(*this, [this] { UpdateLoadState(LoadState::AdsReady); });

    // Assets and caches may have become ready before the listeners above existed, so their state
    // is also read directly. Raising a flag twice does no harm, since flags are only added.
    if (assetManager.IsReady()) UpdateLoadState(LoadState::AssetsReady);
    if (AssetCache::PendingCaches() == 0) UpdateLoadState(LoadState::CacheReady);

    // With the texts at hand the sign-in panel is asked for now, and the language listener goes,
    // or a later change of language would present the panel again. Otherwise the loading panel
    // covers the wait, and `OnLanguageChanged` takes over from here.
    if (localizer.IsReady()) {
        MessageCenter::RemoveListener<LanguageChanged>(*this);
        MessageCenter::QueueMessage<PresentScreen>(PanelType::Login);
    } else {
        MessageCenter::QueueMessage<PresentLoadingPanel>(1);
    }
}

void InitialLoad::OnDestroy() {
    Log::Info("Clearing listeners for InitialLoad");
    using enum MessageID;
    // The handlers are bound to this object, so this list must match the listeners added in
    // `Start`. A new listener there needs its entry here, or messages could reach a destroyed
    // component.
    RemoveListeners<UIReady, MapReady, AssetsReady, PlayerUpdated, CacheReady, AccountReady, TitleReady,
                    VersionReady, LanguageChanged, RemoteConfigInitialized, AdsReady>(*this);
}

void InitialLoad::OnLanguageChanged() {
    // Until the texts are ready the listener stays, so that the next message can try again.
    if (!localizer.IsReady()) return;

    MessageCenter::RemoveListener<MessageID::LanguageChanged>(*this);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Login);
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
}

void InitialLoad::OnPlayerUpdated(const PlayerData&) {
    StartSequence(FirstUpdate());
}

// Every player update starts this sequence, but `waitingForAPI` is never lowered, so only the
// first one gets past the opening test and the requests are sent once per component.
Sequence InitialLoad::FirstUpdate() {
    if (waitingForAPI) co_return;
    waitingForAPI = true;

    remoteConfig.Initialize();
    if (interstitials) interstitials->Initialize();

    // None of these three is awaited in turn. The map and the version are waited for through flags
    // of their own, so only the inventory's answer stands between here and `APIReady`.
    CheckMapCompletion();
    CheckVersion();
    UpgradeInventory();

    co_await Until([this] { return inventoryAnswered; });
    UpdateLoadState(LoadState::APIReady);
}

Task<> InitialLoad::CheckMapCompletion() {
    const Task<MapScoreData> completion = levelsAPIHandler.GetMapCompletion();
    co_await completion.Finished();
    if (completion.Succeeded()) co_return mapHandler.SetExpectedLevelCount(completion.Result().completed);

    // Without the count the map would never be ready: the player may try the whole start-up again.
    Log::Error("[InitialLoad] The map's progress could not be read: {}", MessageOf(completion.Fault()));
    // The version check's failure dialog serves here too, because its one option reloads the
    // scene, which starts all the requests anew.
    ReportVersionFailure(MessageOf(completion.Fault()));
}

Task<> InitialLoad::CheckVersion() {
    // After a pass earlier in this run the flag is raised directly, without a request to the
    // server or a second new-version dialog.
    if (VersionChecked()) {
        UpdateLoadState(LoadState::VersionReady);
        co_return;
    }

    const Task<ClientVersion> version = utilityAPIHandler.GetVersion();
    co_await version.Finished();
    if (!version.Succeeded()) co_return ReportVersionFailure(MessageOf(version.Fault()));
    AnswerVersion(version.Result());
}

// Sorts the client into three cases. With minimum 1.3.0 and latest 1.5.0, a client at 1.2.0 is
// told to update and can only quit, one at 1.4.0 is offered the update but may go on, and one at
// 1.5.0 goes on without a dialog. The minimum must be tested first, since a client below it is
// normally below the latest as well.
void InitialLoad::AnswerVersion(const ClientVersion& server) {
    const VersionNumber client = VersionHelper::CurrentVersion();
    const VersionNumber minimum = server.minVersion.ToVersionNumber();
    const VersionNumber latest = server.currentVersion.ToVersionNumber();
    Log::Info("Version Check: Client {} | Minimum {} | Latest {}", Short(client), Short(minimum),
              Short(latest));

    if (client < minimum) {
        NotificationBuilder()
            .SetHeader(localizer.GetLocalizedText("$Notification_OutOfDate_Header"))
            .SetMessage(localizer.GetLocalizedText("$Notification_OutOfDate_Description"))
            .AddOption(localizer.GetLocalizedText("$Notification_OutOfDate_Option"),
                       {*this,
                        [this] {
                            OpenStorePage();
                            Engine::Current().RequestQuit();
                        }})
            .Present();
        // Leaving without the `VersionReady` message keeps that flag missing, which is what holds
        // the hand-over back behind the dialog.
        return;
    }

    // The pass travels as a message so that `OnVersionReady` both raises the flag and records it
    // for the rest of the run.
    const auto goOn = [] { MessageCenter::QueueMessage<MessageID::VersionReady>(true); };
    if (client < latest) {
        NotificationBuilder()
            .SetHeader("New version available!")
            .SetMessage("A new update is available for Varelon Pomtrix. Try it out!")
            .AddOption("Update Now", {*this,
                                      [this, goOn] {
                                          OpenStorePage();
                                          // Opening the store page does not hold up the start:
                                          // both options let the player go on with the present
                                          // version.
                                          goOn();
                                      }})
            .AddOption("Maybe Later", {*this, goOn})
            .Present();
        return;
    }
    goOn();
}

void InitialLoad::ReportVersionFailure(const std::string& reason) {
    std::string message = localizer.GetLocalizedText("$Notification_OutOfDate_Error_Description");
    // The 3 is the length of the placeholder "{0}". Only its first occurrence is replaced, and a
    // translation without it is shown unchanged, without the reason.
    if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, reason);

    NotificationBuilder()
        .SetHeader(localizer.GetLocalizedText("$Notification_OutOfDate_Error_Header"))
        .SetMessage(std::move(message))
        .AddOption(localizer.GetLocalizedText("$Notification_OutOfDate_Restart"),
                   {*this,
                    [this] {
                        // The hand-over would have taken back the sign-in's request for the overlay.
                        MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
                        sceneLoader.ReloadScene();
                    }})
        .Present();
}

Task<> InitialLoad::UpgradeInventory() {
    const Task<Result<InventoryUpgradeResult>> upgrade = playerAPIHandler.UpdatePlayerInventory();
    co_await upgrade.Finished();
    // There are two ways to fail: the task itself can fault, or it can finish with a result that
    // reports no success. The task must be tested first, since only a task that succeeded has a
    // result to read.
    if (!upgrade.Succeeded()) {
        Log::Exception(upgrade.Fault(), "InitialLoad::UpgradeInventory");
    } else if (const auto& result = upgrade.Result(); result.success) {
        Log::Info("Updated player inventory result: {0}", result.Value.ToString());
    } else {
        Log::Exception(result.exception, "InitialLoad::UpgradeInventory");
    }
    // Set after a failure too, because `FirstUpdate` waits for an answer and not for a success; a
    // failed upgrade must not keep the player out.
    inventoryAnswered = true;
}

void InitialLoad::OnMapReady() {
    // A score of 0 counts as not yet finished. This must be settled before the flag is raised,
    // because `UpdateLoadState` may hand over within that very call and reads `loadToPuzzle`
    // there.
    loadToPuzzle = mapHandler.GetStatusForLevel(puzzleID).score == 0;
    UpdateLoadState(LoadState::MapReady);
}

void InitialLoad::OnVersionReady(bool ready) {
    if (!ready) return;

    VersionChecked() = true;
    UpdateLoadState(LoadState::VersionReady);
}

void InitialLoad::UpdateLoadState(LoadState flag) {
    loadState |= flag;
    debugLoadState = FlagNames(loadState);
    // Only required flags can be missing. With 989 held, 1021 less 989 leaves 32, logged as
    // "MapReady"; a lowered `UIReady` is masked out and never holds up the start.
    const LoadState missing = LoadState::AllReady & ~loadState;
    Log::Info("Load state updated: {0}. Still wating on: {1}", debugLoadState, FlagNames(missing));
    if (missing != LoadState::None) return;

    HandOver();
}

void InitialLoad::HandOver() {
    // Late or repeated flags find everything ready; the scene is already on its way out.
    if (std::exchange(handedOver, true)) return;

    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    // The direct way needs an unfinished first level, an id and a launcher. If one of them is
    // lacking, the menu scene is loaded instead.
    if (loadToPuzzle && !puzzleID.empty() && puzzleLoader) {
        puzzleLoader->LoadPuzzleImmediate(puzzleID, false);
    } else {
        sceneLoader.LoadMenuScene();
    }
}

} // namespace varelon

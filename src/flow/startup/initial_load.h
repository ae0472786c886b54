#pragma once

#include "core/version/version_number.h"
#include "platform/engine/async/task.h"
#include "platform/engine/component.h"
#include "platform/library/flags.h"

#include <cstdint>
#include <string>

namespace varelon {

class AssetManager;
class IMapHandler;
class IPlayerAPIHandler;
class ILevelsAPIHandler;
class IUtilityAPIHandler;
class IRemoteConfig;
class Localizer;
class SceneLoader;
class WebviewHelper;
struct ClientVersion;
struct PlayerData;

/// What start-up needs of the level hand-off: to open a level at once, with no map and no interstitial.
class IPuzzleLauncher {
public:
    virtual ~IPuzzleLauncher() = default;

    virtual void LoadPuzzleImmediate(const std::string& puzzleID, bool withAd) = 0;
};

/// What start-up needs of the interstitial cadence: to read its settings once the player is known.
class IInterstitialCadence {
public:
    virtual ~IInterstitialCadence() = default;

    virtual void Initialize() = 0;
};

/// The title scene's wait for everything the game needs before the map: it presents the sign-in panel,
/// collects the readiness flags that the rest of the game raises on the bus, runs the server checks that
/// follow the player's first update (remote tuning, ad cadence, map progress, client version, inventory
/// upgrade), and once every required flag is up, lowers the overlay and hands over, once, to the map or,
/// for a player who never finished the first level, straight into it.
class InitialLoad final : public Component {
public:
    enum class LoadState : std::uint16_t {
        None = 0,
        AssetsReady = 1,
        UIReady = 2,
        APIReady = 4,
        CacheReady = 8,
        AccountReady = 16,
        MapReady = 32,
        TitleReady = 64,
        VersionReady = 128,
        ConfigReady = 256,
        AdsReady = 512,
        /// Every flag but the UI's, which is recorded and never waited for.
        AllReady = 1021,
    };

    InitialLoad(AssetManager& assetManager, SceneLoader& sceneLoader, IMapHandler& mapHandler,
                IPlayerAPIHandler& playerAPIHandler, ILevelsAPIHandler& levelsAPIHandler,
                IUtilityAPIHandler& utilityAPIHandler, IRemoteConfig& remoteConfig,
                const Localizer& localizer, const WebviewHelper& webview, IPuzzleLauncher* puzzleLoader,
                IInterstitialCadence* interstitials);

    /// The first level's id; empty always leads to the map.
    std::string puzzleID;
    /// Overwritten as soon as the map is known.
    bool loadToPuzzle = false;
    /// Opened by the out-of-date and new-version dialogs: the setting VARELON_STORE_PAGE, since a game built
    /// where it is played has no store page of its own. Empty opens nothing.
    std::string storePage = ConfiguredStorePage();

    static std::string ConfiguredStorePage();

    bool LoadReady() const;

    LoadState State() const {
        return loadState;
    }
    /// The names of the flags held, for inspection.
    const std::string& DebugLoadState() const {
        return debugLoadState;
    }

    /// True once a version check passed in this run; a later title scene does not ask again.
    static bool& VersionChecked();

private:
    void Start() override;
    void OnDestroy() override;

    void OnLanguageChanged();
    void OnPlayerUpdated(const PlayerData& player);
    void OnMapReady();
    void OnVersionReady(bool ready);

    Sequence FirstUpdate();
    Task<> CheckMapCompletion();
    Task<> CheckVersion();
    Task<> UpgradeInventory();
    void AnswerVersion(const ClientVersion& server);
    void OpenStorePage() const;
    void ReportVersionFailure(const std::string& reason);

    void UpdateLoadState(LoadState flag);
    void HandOver();

    AssetManager& assetManager;
    SceneLoader& sceneLoader;
    IMapHandler& mapHandler;
    IPlayerAPIHandler& playerAPIHandler;
    ILevelsAPIHandler& levelsAPIHandler;
    IUtilityAPIHandler& utilityAPIHandler;
    IRemoteConfig& remoteConfig;
    const Localizer& localizer;
    const WebviewHelper& webview;
    IPuzzleLauncher* puzzleLoader;
    IInterstitialCadence* interstitials;

    LoadState loadState = LoadState::None;
    std::string debugLoadState = "None";
    bool waitingForAPI = false;
    bool inventoryAnswered = false;
    bool handedOver = false;
};

template <>
inline constexpr bool kIsFlags<InitialLoad::LoadState> = true;

} // namespace varelon

#pragma once

#include "backend/caches/data_handler.h"
#include "backend/records/ad_records.h"
#include "backend/records/progress_records.h"
#include "backend/services/remote_game_config.h"
#include "platform/di/service.h"
#include "platform/library/random.h"

#include <cstdint>
#include <string>

namespace varelon {

class IAdHandler;
class IMapHandler;
class IMetadataHandler;
struct PurchaseData;

/// Decides whether an interstitial comes between the map and a level. The remote "levelInterstitials" sets
/// the chance and the number of levels to skip after one, by the player's completed levels; the count still
/// to skip is the player's `interstitialCooldown`, kept on the backend. A finished rewarded video or a
/// purchase raises it, and a player without ads never sees one.
class InterstitialHandler final : public Service, public IDataListener<PlayerMetadata> {
public:
    InterstitialHandler(IAdHandler& adHandler, IRemoteConfig& config, IMetadataHandler& metadataHandler,
                        IMapHandler& mapHandler);

    /// Starts listening to the metadata, to videos and to purchases. Start-up calls it in each title scene;
    /// a second call registers the bus listeners again, whose reactions then find their work done.
    void Initialize();

    void DataUpdated(PlayerMetadata data) override;

    /// True when an interstitial was handed to the ads.
    bool ShowLevelInterstitial();
    /// False, and nothing shown, when the player has no ads or none is ready.
    bool ShowInterstitialIfAvailable(AdSource adSource, const std::string& placement);
    void SetCooldown(std::int32_t newCooldown);

private:
    LevelConfigSettings ReadSettings() const;
    void OnVideoEngaged(const AdVideoEngagement& engagement);
    void OnPurchaseCompleted(const PurchaseData& purchase);
    void RaiseCooldown(std::int32_t cooldown);

    IAdHandler& adHandler;
    IRemoteConfig& config;
    IMetadataHandler& metadataHandler;
    IMapHandler& mapHandler;
    bool adsRemoved = false;
    Random random;
};

} // namespace varelon

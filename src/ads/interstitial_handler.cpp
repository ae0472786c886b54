#include "ads/interstitial_handler.h"

#include "ads/ad_handler.h"
#include "ads/ad_types.h"
#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"

#include <optional>
#include <vector>

namespace varelon {

InterstitialHandler::InterstitialHandler(IAdHandler& adHandler, IRemoteConfig& config,
                                         IMetadataHandler& metadataHandler, IMapHandler& mapHandler)
    : adHandler(adHandler),
      config(config),
      metadataHandler(metadataHandler),
      mapHandler(mapHandler),
      random(NextSeed()) {}

void InterstitialHandler::Initialize() {
    metadataHandler.RegisterListener(Handle<IDataListener<PlayerMetadata>>(*this, *this));
    MessageCenter::AddListener<MessageID::AdEngaged, AdVideoEngagement>(*this,
                                                                        &InterstitialHandler::OnVideoEngaged);
    MessageCenter::AddListener<MessageID::InAppPurchaseCompleted>(*this,
                                                                  &InterstitialHandler::OnPurchaseCompleted);
}

void InterstitialHandler::DataUpdated(PlayerMetadata data) {
    adsRemoved = data.adsRemoved;
}

LevelConfigSettings InterstitialHandler::ReadSettings() const {
    return config.GetConfig<LevelConfigSettings>(LevelConfigSettings::kRemoteConfigId);
}

bool InterstitialHandler::ShowLevelInterstitial() {
    // An opportunity without a loaded interstitial does not count down the cooldown.
    if (adsRemoved || !adHandler.InterstitialReady()) return false;

    const LevelConfigSettings settings = ReadSettings();
    if (!settings.adsEnabled) return false;

    // The last row that applies, in the order given, whatever the thresholds of the others.
    const std::int32_t completed = mapHandler.GetCompletedLevelCount();
    LevelConfigSettings::LevelSettings row;
    for (const auto& each : settings.settings.value_or(std::vector<LevelConfigSettings::LevelSettings>{})) {
        if (each.levelThreshold <= completed) row = each;
    }
    if (row.chanceForAd <= 0) return false;

    const std::int32_t cooldown = metadataHandler.GetInterstitialCooldown();
    if (cooldown > 0) {
        SetCooldown(cooldown - 1);
        return false;
    }

    if (row.chanceForAd >= 1 || random.NextDouble() < row.chanceForAd) {
        if (ShowInterstitialIfAvailable(AdSource::BetweenLevels, settings.placement)) {
            SetCooldown(row.levelsPerAd);
            return true;
        }
    }
    return false;
}

bool InterstitialHandler::ShowInterstitialIfAvailable(AdSource adSource, const std::string& placement) {
    if (adsRemoved || !adHandler.InterstitialReady()) return false;
    adHandler.ShowInterstitial(adSource, placement);
    return true;
}

void InterstitialHandler::SetCooldown(std::int32_t newCooldown) {
    metadataHandler.SetInterstitialCooldown(newCooldown);
}

void InterstitialHandler::OnVideoEngaged(const AdVideoEngagement& engagement) {
    if (engagement.Completed()) RaiseCooldown(ReadSettings().adCooldown);
}

void InterstitialHandler::OnPurchaseCompleted(const PurchaseData& purchase) {
    if (purchase.success) RaiseCooldown(ReadSettings().purchaseCooldown);
}

void InterstitialHandler::RaiseCooldown(std::int32_t cooldown) {
    if (metadataHandler.GetInterstitialCooldown() < cooldown) SetCooldown(cooldown);
}

} // namespace varelon

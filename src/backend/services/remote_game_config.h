#pragma once

#include "backend/results/api_extensions.h"
#include "backend/services/cloud_service_base.h"
#include "platform/cloud/cloud_remote_config.h"
#include "platform/library/json/json.h"
#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace varelon {

/// What every configuration record carries: the test group that the player was put in, for analytics.
struct IConfigData {
    std::optional<std::string> testGroup;
};
BOOST_DESCRIBE_STRUCT(IConfigData, (), (testGroup))

/// Any value, read only for its test group.
struct BaseConfigValue : IConfigData {};
BOOST_DESCRIBE_STRUCT(BaseConfigValue, (IConfigData), ())

/// "levelInterstitials": when adverts come between levels.
struct LevelConfigSettings : IConfigData {
    static constexpr std::string_view kRemoteConfigId = "levelInterstitials";

    struct LevelSettings {
        std::int32_t levelThreshold = 0;
        std::int32_t levelsPerAd = 0;
        float chanceForAd = 0;
    };

    bool adsEnabled = false;
    std::string placement;
    /// Moves the advert from the return to the map to the start of the next level.
    bool preroll = false;
    std::int32_t adCooldown = 0;
    std::int32_t purchaseCooldown = 0;
    std::optional<std::vector<LevelSettings>> settings;
};
BOOST_DESCRIBE_STRUCT(LevelConfigSettings::LevelSettings, (), (levelThreshold, levelsPerAd, chanceForAd))
BOOST_DESCRIBE_STRUCT(LevelConfigSettings, (IConfigData),
                      (adsEnabled, placement, preroll, adCooldown, purchaseCooldown, settings))

/// "adSettings": the ad sources in the order in which they are tried.
struct AdSettingsConfig : IConfigData {
    static constexpr std::string_view kConfigID = "adSettings";
    /// The key of the mediated ad network, the one source that the game starts with.
    static constexpr std::string_view kMediatedSource = "mediation";

    std::optional<std::vector<std::string>> priority;
};
BOOST_DESCRIBE_STRUCT(AdSettingsConfig, (IConfigData), (priority))

struct BannerSourceConfig {
    bool active = false;
    /// Seconds between banners.
    float time = 0;
};
BOOST_DESCRIBE_STRUCT(BannerSourceConfig, (), (active, time))

/// "bannerConfig": banners on the menu screens and in levels.
struct BannerSettingsConfig : IConfigData {
    static constexpr std::string_view kConfigID = "bannerConfig";

    BannerSourceConfig menu;
    BannerSourceConfig game;
};
BOOST_DESCRIBE_STRUCT(BannerSettingsConfig, (IConfigData), (menu, game))

/// "retryConfig": when valid, the limits of continues after running out of moves.
struct RetryConfig : IConfigData {
    static constexpr std::string_view kConfigID = "retryConfig";

    bool valid = false;
    std::int32_t maxRetry = 0;
    std::int32_t adMoveCount = 0;
    std::int32_t gemMoveCount = 0;
    std::int32_t movesOnNextRetry = 0;
};
BOOST_DESCRIBE_STRUCT(RetryConfig, (IConfigData),
                      (valid, maxRetry, adMoveCount, gemMoveCount, movesOnNextRetry))

/// "adPromos": the promotions that are on; each has a key of its own.
struct ActivePromos : IConfigData {
    static constexpr std::string_view kRemoteConfigId = "adPromos";

    std::optional<std::vector<std::string>> promos;
};
BOOST_DESCRIBE_STRUCT(ActivePromos, (IConfigData), (promos))

struct PromoDisplayConfig {
    std::int32_t level = 0;
    std::int32_t frequency = 0;
    std::int32_t max = 0;
};
BOOST_DESCRIBE_STRUCT(PromoDisplayConfig, (), (level, frequency, max))

/// One promotion, under its own id.
struct PromoData : IConfigData {
    PromoDisplayConfig display;
    std::int32_t templateId = 0;
    std::string assetPath;
    std::optional<OrderedMap<std::string, Json>> data;

    static constexpr JsonKey kJsonKeys[] = {{"templateId", "template"}};
};
BOOST_DESCRIBE_STRUCT(PromoData, (IConfigData), (display, templateId, assetPath, data))

struct LocalNotificationData {
    float hours = 0;
    float repeat = 0;
    std::string locTitle;
    std::string locMessage;
    std::string smallIcon;
    std::string largeIcon;
    std::int32_t variants = 0;
    std::optional<std::vector<std::string>> icons;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationData, (),
                      (hours, repeat, locTitle, locMessage, smallIcon, largeIcon, variants, icons))

/// "notifications": the local reminders.
struct LocalNotificationConfig : IConfigData {
    static constexpr std::string_view kRemoteConfigId = "notifications";

    std::optional<std::vector<LocalNotificationData>> data;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationConfig, (IConfigData), (data))

/// Tuning that changes without an update of the game.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    /// True once the remote values are active.
    virtual bool Ready() const = 0;
    /// Registers the defaults, then fetches and activates the remote values, and queues
    /// RemoteConfigInitialized, whatever came of the fetch.
    virtual void Initialize() = 0;
    /// Each key's test group; empty before Ready.
    virtual OrderedMap<std::string, BaseConfigValue> GetAllData() const = 0;

    /// The value under `id`. Before Ready the zero record, or for a text the default's JSON. Throws a
    /// JsonError for a value that is not JSON, which includes a key that has neither a value nor a default.
    template <class T>
    T GetConfig(std::string_view id) const {
        if (Ready()) return API::Extensions::DeserializeNative<T>(ValueText(id));
        // The defaults are kept as JSON texts, so only a text is found among them.
        if constexpr (std::is_same_v<T, std::string>) return DefaultText(id);
        return T{};
    }

protected:
    /// The active value as text, else the default, else an empty text.
    virtual std::string ValueText(std::string_view id) const = 0;
    /// The registered default; empty before Initialize and for a key without one.
    virtual std::string DefaultText(std::string_view id) const = 0;
};

class RemoteGameConfig final : public CloudServiceBase, public IRemoteConfig {
public:
    explicit RemoteGameConfig(CloudRemoteConfig& remoteConfig);

    bool Ready() const override {
        return ready;
    }
    void Initialize() override;
    OrderedMap<std::string, BaseConfigValue> GetAllData() const override;

protected:
    std::string ValueText(std::string_view id) const override;
    std::string DefaultText(std::string_view id) const override;

private:
    Task<> Activate();

    CloudRemoteConfig& remoteConfig;
    LevelConfigSettings interstitialSettings;
    AdSettingsConfig adConfig;
    BannerSettingsConfig bannerConfig;
    RetryConfig retrySettings;
    ActivePromos activePromos;
    LocalNotificationConfig notificationConfig;
    OrderedMap<std::string, std::string> defaults;
    std::atomic<bool> ready = false;
};

} // namespace varelon

#pragma once

#include "backend/records/inventory_records.h"
#include "content/rewards/reward_result.h"
#include "core/version/version_number.h"
#include "platform/library/date_time.h"
#include "platform/library/json/json_mapper.h"
#include "platform/library/ordered_map.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The global records, which all players share: the client settings under "client", the store catalogue under
// "store" and its prices under "liveStore"; and the replies of the utility, store and ad functions.
namespace varelon {

struct Version {
    /// major.minor.revision.0
    VersionNumber ToVersionNumber() const {
        return {major, minor, revision, 0};
    }

    std::int32_t major = 0;
    std::int32_t minor = 0;
    /// The third number.
    std::int32_t revision = 0;

    friend bool operator==(const Version&, const Version&) = default;
};
BOOST_DESCRIBE_STRUCT(Version, (), (major, minor, revision))

/// The newest client, and the oldest that may still play. Also the reply of "Utility-GetVersion".
struct ClientVersion {
    Version currentVersion;
    Version minVersion;

    friend bool operator==(const ClientVersion&, const ClientVersion&) = default;
};
BOOST_DESCRIBE_STRUCT(ClientVersion, (), (currentVersion, minVersion))

/// The continue offers when a level runs out of turns.
struct OutOfMovesSettings {
    struct RewardSettings {
        std::string ToString() const;

        /// In premium currency.
        std::uint32_t cost = 0;
        /// Turns added.
        std::int32_t moves = 0;
        bool valid = false;

        friend bool operator==(const RewardSettings&, const RewardSettings&) = default;
    };

    std::string ToString() const;

    RewardSettings ad;
    RewardSettings gem;

    friend bool operator==(const OutOfMovesSettings&, const OutOfMovesSettings&) = default;
};
BOOST_DESCRIBE_STRUCT(OutOfMovesSettings::RewardSettings, (), (cost, moves, valid))
BOOST_DESCRIBE_STRUCT(OutOfMovesSettings, (), (ad, gem))

struct Settings {
    OutOfMovesSettings outofmoves;

    friend bool operator==(const Settings&, const Settings&) = default;
};
BOOST_DESCRIBE_STRUCT(Settings, (), (outofmoves))

/// An ad network's application key per platform.
struct ApiKey {
    std::string ios;
    std::string android;

    friend bool operator==(const ApiKey&, const ApiKey&) = default;
};
BOOST_DESCRIBE_STRUCT(ApiKey, (), (ios, android))

/// An ad network's unit or placement ids.
struct AdIDConfig {
    std::string interstitial;
    std::string video;
    std::string banners;
    std::string gameBanners;
    std::string mapBanners;

    friend bool operator==(const AdIDConfig&, const AdIDConfig&) = default;
};
BOOST_DESCRIBE_STRUCT(AdIDConfig, (), (interstitial, video, banners, gameBanners, mapBanners))

struct PlatformIDConfig {
    AdIDConfig android;
    AdIDConfig iOS;

    friend bool operator==(const PlatformIDConfig&, const PlatformIDConfig&) = default;
};
BOOST_DESCRIBE_STRUCT(PlatformIDConfig, (), (android, iOS))

/// One ad network's settings. Its JSON keys are its field names.
struct AdConfig {
    ApiKey apiKey;
    PlatformIDConfig ids;
    /// The network is for age-restricted players.
    bool childNetwork = false;

    friend bool operator==(const AdConfig&, const AdConfig&) = default;
};
BOOST_DESCRIBE_STRUCT(AdConfig, (), (apiKey, ids, childNetwork))

struct AdMonetization {
    /// By ad-source key.
    std::optional<OrderedMap<std::string, AdConfig>> sources;
    bool interstitials = false;
    bool banners = false;

    friend bool operator==(const AdMonetization&, const AdMonetization&) = default;
};
BOOST_DESCRIBE_STRUCT(AdMonetization, (), (sources, interstitials, banners))

/// Under "client". The node may carry more, which the client does not read.
struct ClientSettings {
    ClientVersion version;
    Settings settings;
    AdMonetization ads;

    friend bool operator==(const ClientSettings&, const ClientSettings&) = default;
};
BOOST_DESCRIBE_STRUCT(ClientSettings, (), (version, settings, ads))

/// An entry bought with premium currency through "Store-PurchaseWithCurrency".
struct StoreBasic {
    std::int64_t price = 0;
    std::string description;
    float bonusValue = 0;
    std::vector<Package> contents;

    friend bool operator==(const StoreBasic&, const StoreBasic&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreBasic, (), (price, description, bonusValue, contents))

/// A bundle bought with real money.
struct StorePremium {
    /// The lowest version of the game that may offer it; every version when the text is empty.
    VersionNumber MinVersion() const {
        return VersionNumber::Parse(_minVersion);
    }

    /// The title that the shop shows.
    const std::string& GetFormattedTitle() const {
        return description;
    }

    std::string _minVersion;
    std::string appleID;
    std::string googleID;
    std::string description;
    float bonusValue = 0;
    /// It can be bought once.
    bool unique = false;
    std::vector<Package> contents;
    /// Not stored: the catalogue's key, filled in when the catalogue arrives.
    std::string storeID;

    static constexpr JsonKey kJsonKeys[] = {{"_minVersion", "newVersion"}};

    friend bool operator==(const StorePremium&, const StorePremium&) = default;
};
BOOST_DESCRIBE_STRUCT(StorePremium, (),
                      (_minVersion, appleID, googleID, description, bonusValue, unique, contents))

/// Under "liveStore": the current price of each store id.
struct LiveStorePrice : OrderedMap<std::string, std::int64_t> {
    using OrderedMap::OrderedMap;
};

/// Under "store", by store id.
struct Store {
    std::optional<OrderedMap<std::string, StoreBasic>> basic;
    std::optional<OrderedMap<std::string, StorePremium>> iap;
    /// Bundles added later; merged into `iap` when the catalogue arrives.
    std::optional<OrderedMap<std::string, StorePremium>> newIAP;
    /// From "liveStore".
    std::optional<LiveStorePrice> currentPrices;

    static constexpr JsonKey kJsonKeys[] = {{"newIAP", "tIAP"}};

    friend bool operator==(const Store&, const Store&) = default;
};
BOOST_DESCRIBE_STRUCT(Store, (), (basic, iap, newIAP, currentPrices))

/// Reply of "Utility-GetTime".
struct RemoteTime {
    std::int64_t time = 0;
};
BOOST_DESCRIBE_STRUCT(RemoteTime, (), (time))

/// Reply of the calls that answer nothing else.
struct EmptyResponse {
    std::string status;
};
BOOST_DESCRIBE_STRUCT(EmptyResponse, (), (status))

/// Reply of "Ads-GetAdRewards".
struct AdRewardResult {
    std::vector<RewardResult> rewards;
};
BOOST_DESCRIBE_STRUCT(AdRewardResult, (), (rewards))

} // namespace varelon

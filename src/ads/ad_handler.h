#pragma once

#include "ads/ad_sources.h"
#include "backend/records/ad_records.h"
#include "backend/records/client_records.h"
#include "backend/records/progress_records.h"
#include "platform/di/service.h"
#include "platform/library/geometry.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IDBHandler;
class IRemoteConfig;
struct PlayerMetadata;

/// The game's way to advertising: rewarded videos, interstitials and banners. Every outcome of a video or an
/// interstitial comes back as AdEngaged; a caller asks whether one is ready before it asks for one.
class IAdHandler {
public:
    virtual ~IAdHandler() = default;

    /// A rewarded video can be shown now.
    virtual bool AdReady() const = 0;
    virtual bool InterstitialReady() const = 0;
    virtual bool BannerReady() const = 0;
    virtual Vec2 BannerSize() const = 0;
    virtual bool BannerShown() const = 0;
    /// Throws APIException(AdsNotReady) when no source has a video, unless one is on screen: that answers
    /// Busy.
    virtual void ShowVideo(AdSource source, const std::string& placementID) = 0;
    /// As ShowVideo, for an interstitial.
    virtual void ShowInterstitial(AdSource source, const std::string& placementID) = 0;
    /// Throws APIException(AdsNotReady) when no source has a banner.
    virtual void ShowBanner(BannerSource source, BannerAdPosition position) = 0;
    virtual void CloseBanner() = 0;
    virtual void HideBanner() = 0;
};

/// Chooses the ad networks and asks them for ads. The networks come from the remote "adSettings" priority
/// list, kept when the client settings have an entry for them whose `childNetwork` matches the player's age
/// restriction; the first of them that has an ad ready serves each request. The list is built again whenever
/// the client settings, the remote configuration or the player's answered privacy questions arrive, and
/// each build ends with AdsReady, also when no network qualified.
///
/// A source may report the end of an ad from a worker thread: that only changes the bookkeeping of the
/// shows in progress and queues messages.
class AdHandler final : public Service, public IAdHandler {
public:
    AdHandler(IAdProvider& provider, IDBHandler& dbHandler, IRemoteConfig& remoteConfig);

    void Init() override;

    bool AdReady() const override;
    bool InterstitialReady() const override;
    bool BannerReady() const override;
    Vec2 BannerSize() const override;
    bool BannerShown() const override;
    void ShowVideo(AdSource source, const std::string& placementID) override;
    void ShowInterstitial(AdSource source, const std::string& placementID) override;
    void ShowBanner(BannerSource source, BannerAdPosition position) override;
    void CloseBanner() override;
    void HideBanner() override;

    /// Builds the list of sources, when the privacy questions are answered, the client settings have come
    /// and the remote configuration is ready; otherwise it changes nothing.
    void InitializeAdSources();

private:
    /// A video or interstitial that a source is showing.
    struct PendingShow {
        std::uint64_t serial = 0;
        AdSource source = AdSource::Unknown;
        std::string placementID;
    };

    void OnClientSettings(const ClientSettings& settings);
    void OnMetadata(const PlayerMetadata& metadata);
    void OnNewSession();
    void OnLoggedOut();

    bool InAd() const;
    std::vector<std::string> ReadPriority() const;
    void Prepare(IAdSource& source, const AdConfig& config) const;
    void FinishVideo(std::uint64_t serial, AdResult result);
    void FinishInterstitial(std::uint64_t serial, AdResult result);

    IAdProvider& provider;
    IDBHandler& dbHandler;
    IRemoteConfig& remoteConfig;

    PrivacyPreferences privacyPreferences;
    std::vector<IAdSource*> adSources;
    std::optional<AdMonetization> monetizationSettings;
    /// Owns the one-off listeners that wait for the remote configuration.
    Owner awaitingRemoteConfig;

    mutable std::mutex showsMutex;
    /// Set while a rewarded video is on screen.
    std::optional<PendingShow> pendingVideo;
    std::vector<PendingShow> pendingInterstitials;
    std::uint64_t lastSerial = 0;
};

} // namespace varelon

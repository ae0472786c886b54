#pragma once

#include "ads/ad_sources.h"
#include "ads/shown_ad_callbacks.h"
#include "platform/ad_networks/ad_networks.h"

#include <map>
#include <string>

namespace varelon {

class Timer;

/// A failed load of the mediation network tries again after a back-off that grows with each failure in a
/// row; a new failure replaces the reload that is waiting.
class MediatedReload {
public:
    MediatedReload() = default;
    ~MediatedReload() {
        Stop();
    }
    MediatedReload(const MediatedReload&) = delete;
    MediatedReload& operator=(const MediatedReload&) = delete;

    /// An ad has loaded: the next failure waits the shortest time again.
    void Loaded() {
        failures = 0;
    }
    /// Returns the seconds until `load` is called.
    float Schedule(Callback<> load);
    /// Drops the waiting reload.
    void Stop();

private:
    int failures = 0;
    Handle<Timer> timer;
};

/// The banners of the mediation network: one ad unit per placement, all loaded at once.
class MediatedBannerHandler final : public Owner, public IBannerSource {
public:
    MediatedBannerHandler(IMediationNetwork& network, const AdIDConfig& config, const bool& sdkReady);

    bool BannerReady() const override {
        return bannerReady;
    }
    Vec2 BannerSize() const override;
    bool BannerShown() const override {
        return bannerShown;
    }
    void EnableBanners() override;
    void ShowBanner(BannerSource source, BannerAdPosition position) override;
    void HideBanner() override;
    void CloseBanner() override;
    void Reset() override;

private:
    void Load();
    void OnLoaded(const std::string& unit);
    void OnLoadFailed(const std::string& unit, int errorCode);

    IMediationNetwork& network;
    const bool& sdkReady;
    bool adsEnabled = false;
    bool bannerReady = false;
    bool bannerShown = false;
    std::map<BannerSource, std::string> bannerPlacements;
    std::string bannerID;
    std::string activeBannerID;
    MediatedReload reload;
};

/// The interstitials of the mediation network.
class MediatedInterstitialHandler final : public Owner, public IInterstitialSource {
public:
    MediatedInterstitialHandler(IMediationNetwork& network, std::string unit, const bool& sdkReady);

    bool InterstitialReady() const override {
        return interstitialReady;
    }
    void EnableInterstitials() override;
    void ShowInterstitial(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> onClick) override;
    void Reset() override;

private:
    void Load();
    void Clear();

    IMediationNetwork& network;
    const bool& sdkReady;
    bool adsEnabled = false;
    bool interstitialReady = false;
    std::string interstitialID;
    ShownAdCallbacks<Callback<>> shown;
    MediatedReload reload;
};

/// The rewarded videos of the mediation network. The reward is granted when the network says so, which
/// may be while the video is still on screen; a video closed before that has failed.
class MediatedVideoHandler final : public Owner, public IVideoSource {
public:
    MediatedVideoHandler(IMediationNetwork& network, std::string unit, const bool& sdkReady);

    bool VideoReady() const override {
        return videoReady;
    }
    void EnableVideos() override;
    void ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override;
    void Reset() override;

private:
    void Load();
    void Clear();

    IMediationNetwork& network;
    const bool& sdkReady;
    bool adsEnabled = false;
    bool videoReady = false;
    std::string videoID;
    ShownAdCallbacks<Callback<void(std::string)>> shown;
    bool videoReward = false;
    /// The network that serves the video on screen.
    std::string servedBy;
    MediatedReload reload;
};

/// The mediation network, for players who are not age-restricted.
class MediatedAdSource final : public Owner, public AdSourceBase {
public:
    /// Its key in the settings, and the mediator in its reports.
    static constexpr const char* kKey = "mediation";

    explicit MediatedAdSource(IMediationNetwork& network);

    void Configure(const AdIDConfig& adConfig) override;
    void EnableBanners() override;
    void EnableInterstitials() override;
    void EnableVideos() override;
    void Init(const std::string& apiKey) override;
    void SetAge(std::int32_t age) override;
    void SetPrivacyRestrictions(bool ageRestricted, bool allowCollection, bool doNotSell) override;
    void SetUserID(const std::string& userId) override;

private:
    void Initialized();

    IMediationNetwork& network;
    bool sdkReady = false;
    bool bannersEnabled = false;
    bool interstitialsEnabled = false;
    bool videosEnabled = false;
};

} // namespace varelon

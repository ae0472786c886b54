#pragma once

#include "ads/ad_types.h"
#include "backend/records/client_records.h"
#include "core/messages/message_id.h"
#include "platform/library/callback.h"
#include "platform/library/geometry.h"

#include <memory>
#include <string>

// What the ad handler asks of each ad network's adapter.
//
// After ShowVideo or ShowInterstitial a source calls exactly one of onSuccess and onFailure, once; onFailure
// also stands for an ad that was not ready or failed to show. onClick may come any number of times while the
// ad is on screen. A ready flag is false until the network has an ad loaded, and false again from the moment
// that ad is shown. Configure, Init and the Enable calls may come again at every set-up. A source announces a
// full-screen ad with AdBegan and its end with AdComplete, and banners with BannerDisplayChanged.
namespace varelon {

class IBannerSource {
public:
    virtual ~IBannerSource() = default;

    virtual bool BannerReady() const = 0;
    virtual Vec2 BannerSize() const = 0;
    virtual bool BannerShown() const = 0;
    virtual void EnableBanners() = 0;
    virtual void ShowBanner(BannerSource source, BannerAdPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void CloseBanner() = 0;
    virtual void Reset() = 0;
};

class IInterstitialSource {
public:
    virtual ~IInterstitialSource() = default;

    virtual bool InterstitialReady() const = 0;
    virtual void EnableInterstitials() = 0;
    virtual void ShowInterstitial(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                                  Callback<> onClick) = 0;
    virtual void Reset() = 0;
};

class IVideoSource {
public:
    virtual ~IVideoSource() = default;

    virtual bool VideoReady() const = 0;
    virtual void EnableVideos() = 0;
    /// onClick is told what was clicked.
    virtual void ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                           Callback<void(std::string)> onClick) = 0;
    virtual void Reset() = 0;
};

/// One ad network.
class IAdSource : public IBannerSource, public IInterstitialSource, public IVideoSource {
public:
    /// The network's ad unit ids.
    virtual void Configure(const AdIDConfig& adConfig) = 0;
    /// Starts the network with its application key.
    virtual void Init(const std::string& apiKey) = 0;
    /// Stops pending load retries, drops the callbacks of a show in progress and starts a fresh load.
    void Reset() override = 0;
    virtual void SetUserID(const std::string& userId) = 0;
    virtual void SetAge(std::int32_t age) = 0;
    virtual void SetPrivacyRestrictions(bool ageRestricted, bool allowCollection, bool doNotSell) = 0;
};

/// The sources by their key, the one that the client settings and the "adSettings" priority list use.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    /// Null for a key that it does not know.
    virtual IAdSource* GetSource(const std::string& sourceType) = 0;
};

/// What the network adapters share: a handler object per kind of ad, made in Configure, and the reports
/// that go to analytics.
class AdSourceBase : public IAdSource {
public:
    /// Seconds before the next attempt after `retryCount` failed loads in a row: 3, 12, 27, 48, then 60.
    static float AdLoadRetryTime(int retryCount);

    /// Queues an AdEvents::AdRequest under `adMessage`, AdLoadEvent or AdPlaybackEvent; an error code of 0
    /// is a success.
    static void ReportAdResult(MessageID adMessage, const std::string& adIdentifier,
                               const std::string& mediator, const std::string& network,
                               const std::string& type, int errorCode);

    /// Resets the banner, interstitial and video handlers, in that order, those that exist.
    void Reset() override;

    // Passed to the handler of the kind; without one, nothing is ready and a show fails at once.
    bool VideoReady() const override;
    bool InterstitialReady() const override;
    bool BannerReady() const override;
    Vec2 BannerSize() const override;
    bool BannerShown() const override;
    void EnableInterstitials() override;
    void EnableVideos() override;
    void ShowBanner(BannerSource source, BannerAdPosition position) override;
    void HideBanner() override;
    void CloseBanner() override;
    void ShowInterstitial(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> onClick) override;
    void ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override;

protected:
    std::unique_ptr<IBannerSource> bannerHandler;
    std::unique_ptr<IInterstitialSource> interstitialHandler;
    std::unique_ptr<IVideoSource> videoHandler;
};

} // namespace varelon

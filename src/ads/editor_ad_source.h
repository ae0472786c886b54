#pragma once

#include "ads/ad_sources.h"
#include "platform/engine/async/task.h"

#include <map>
#include <optional>
#include <string>

namespace varelon {

/// An ad source for development, with no ad network: every kind is ready once enabled, an ad is the test
/// advertisement panel whose buttons answer with TestAdvertisement, and a banner is that panel's mock strip.
/// For a placement that an outside network rewards through the backend, a watched ad calls the server's
/// reward callback itself, signed as a network signs it, and counts only once the server took it.
class EditorAdSource final : public Owner, public IAdSource {
public:
    /// The setting that holds the secret that the callback is signed with; with none, no callback is made.
    static constexpr const char* kSecretSetting = "VARELON_AD_CALLBACK_SECRET";
    /// How long the server has to answer the callback.
    static constexpr int kCallbackSeconds = 30;

    /// `functionsEndpoint` is where server functions are called, such as "http://localhost:8080/". A backend
    /// with no address (the one in the game) is called back by no placement, so every watched ad counts at
    /// once.
    EditorAdSource(std::string functionsEndpoint, std::string signingSecret);
    /// The secret from its setting.
    explicit EditorAdSource(std::string functionsEndpoint);

    bool VideoReady() const override {
        return videoReady;
    }
    bool InterstitialReady() const override {
        return interstitialReady;
    }
    bool BannerReady() const override {
        return bannerReady;
    }
    bool BannerShown() const override {
        return bannerShown;
    }
    Vec2 BannerSize() const override;

    void Configure(const AdIDConfig& config) override;
    void Init(const std::string& apiKey) override;
    void Reset() override {}
    void SetUserID(const std::string& userId) override;
    void SetAge(std::int32_t /*age*/) override {}
    void SetPrivacyRestrictions(bool /*ageRestricted*/, bool /*allowCollection*/,
                                bool /*doNotSell*/) override {}

    void EnableBanners() override {
        bannerReady = true;
    }
    void EnableInterstitials() override {
        interstitialReady = true;
    }
    void EnableVideos() override {
        videoReady = true;
    }

    void ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override;
    void ShowInterstitial(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> onClick) override;
    void ShowBanner(BannerSource source, BannerAdPosition position) override;
    void HideBanner() override;
    void CloseBanner() override;

    /// The callback's address for a watched ad, with the signature; none for a placement without one.
    std::optional<std::string> CallbackUrl(const std::string& placement, const std::string& timestamp) const;

private:
    void OnTestAdvertisement(bool success);
    void Succeed();
    void Fail();
    /// Ends the ad on show with one of its outcomes, and forgets the others.
    void Finish(Callback<>& videoOutcome, Callback<>& interstitialOutcome);
    Task<void> CallBack(std::string url);

    std::string _placementId;
    std::string _userId;
    Callback<> adSuccess;
    Callback<> adFailure;
    Callback<> interstitialSuccess;
    Callback<> interstitialFailure;
    std::map<std::string, std::string> placementCallbacks;
    std::string signingSecret;
    bool videoReady = false;
    bool interstitialReady = false;
    bool bannerReady = false;
    bool bannerShown = false;
    bool listening = false;
    std::optional<Task<void>> callback;
};

} // namespace varelon

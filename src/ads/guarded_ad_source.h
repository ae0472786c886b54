#pragma once

#include "ads/ad_sources.h"
#include "platform/ad_networks/ad_networks.h"

namespace varelon {

/// The first kid-safe network, for age-restricted players. It takes no key, user id, age or privacy
/// settings; its placements are numbers. A video that the player closes counts as watched. Its banners are
/// not enabled: kid-safe players see no banners.
class GuardedAdSource final : public Owner, public AdSourceBase {
public:
    /// Its key in the settings.
    static constexpr const char* kKey = "guarded";
    /// The name in its reports, as mediator and as network.
    static constexpr const char* kNetworkName = "guarded";

    explicit GuardedAdSource(IGuardedNetwork& network);

    bool VideoReady() const override;
    bool InterstitialReady() const override;
    bool BannerReady() const override;
    Vec2 BannerSize() const override;
    bool BannerShown() const override;
    void CloseBanner() override;
    void Configure(const AdIDConfig& adConfig) override;
    void EnableBanners() override {}
    void EnableInterstitials() override;
    void EnableVideos() override;
    void HideBanner() override;
    void Init(const std::string& /*apiKey*/) override {}
    void SetAge(std::int32_t /*age*/) override {}
    void SetPrivacyRestrictions(bool /*ageRestricted*/, bool /*allowCollection*/,
                                bool /*doNotSell*/) override {}
    void SetUserID(const std::string& /*userId*/) override {}
    void ShowBanner(BannerSource source, BannerAdPosition position) override;
    void ShowInterstitial(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> onClick) override;
    void ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override;

private:
    IGuardedNetwork& network;
    bool isInitialized = false;
};

} // namespace varelon

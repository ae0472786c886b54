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

    void Configure(const AdIDConfig& adConfig) override;
    void EnableBanners() override {}
    void Init(const std::string& /*apiKey*/) override {}
    void SetAge(std::int32_t /*age*/) override {}
    void SetPrivacyRestrictions(bool /*ageRestricted*/, bool /*allowCollection*/,
                                bool /*doNotSell*/) override {}
    void SetUserID(const std::string& /*userId*/) override {}

private:
    IGuardedNetwork& network;
    bool isInitialized = false;
};

} // namespace varelon

#pragma once

#include "ads/ad_sources.h"
#include "platform/ad_networks/ad_networks.h"

namespace varelon {

/// The second kid-safe network, for age-restricted players. It starts once, with the developer id and the
/// application key as its token, and its ads wait for the network's word that it has started; an ad kind
/// enabled after that word never becomes ready. It has no ad units, and a closed video counts as watched.
/// Its banners are not enabled: kid-safe players see no banners.
class JuniorAdSource final : public Owner, public AdSourceBase {
public:
    /// Its key in the settings.
    static constexpr const char* kKey = "junior";
    /// The name in its reports, as mediator and as network.
    static constexpr const char* kNetworkName = "junior";
    /// The game's developer id with the network.
    static constexpr const char* kDeveloperId = "40417";

    explicit JuniorAdSource(IJuniorNetwork& network);

    void Configure(const AdIDConfig& adConfig) override;
    void EnableBanners() override {}
    void Init(const std::string& apiKey) override;
    void SetAge(std::int32_t /*age*/) override {}
    void SetPrivacyRestrictions(bool /*ageRestricted*/, bool /*allowCollection*/,
                                bool /*doNotSell*/) override {}
    void SetUserID(const std::string& /*userId*/) override {}

private:
    IJuniorNetwork& network;
    bool isInitialized = false;
};

} // namespace varelon

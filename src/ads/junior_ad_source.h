#pragma once

#include "ads/kid_safe_ads.h"
#include "platform/ad_networks/ad_networks.h"

namespace varelon {

/// The second kid-safe network. It starts once, with the developer id and the application key as its
/// token, and its ads wait for the network's word that it has started; an ad kind enabled after that word
/// never becomes ready. It has no ad units, and a closed video counts as watched.
class JuniorAdSource final : public KidSafeAdSource {
public:
    /// Its key in the settings.
    static constexpr const char* kKey = "junior";
    /// The name in its reports, as mediator and as network.
    static constexpr const char* kNetworkName = "junior";
    /// The game's developer id with the network.
    static constexpr const char* kDeveloperId = "40417";

    explicit JuniorAdSource(IJuniorNetwork& network);

    void Configure(const AdIDConfig& adConfig) override;
    void Init(const std::string& apiKey) override;

private:
    IJuniorNetwork& network;
    bool isInitialized = false;
};

} // namespace varelon

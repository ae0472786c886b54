#pragma once

#include "ads/kid_safe_ads.h"
#include "platform/ad_networks/ad_networks.h"

namespace varelon {

/// The first kid-safe network. It takes no key either; its placements are numbers. A video that the player
/// closes counts as watched.
class GuardedAdSource final : public KidSafeAdSource {
public:
    /// Its key in the settings.
    static constexpr const char* kKey = "guarded";
    /// The name in its reports, as mediator and as network.
    static constexpr const char* kNetworkName = "guarded";

    explicit GuardedAdSource(IGuardedNetwork& network);

    void Configure(const AdIDConfig& adConfig) override;
    void Init(const std::string& /*apiKey*/) override {}

private:
    IGuardedNetwork& network;
    bool isInitialized = false;
};

} // namespace varelon

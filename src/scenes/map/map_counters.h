#pragma once

#include "platform/engine/component.h"
#include "platform/library/handle.h"
#include "ui/map/map_services.h"

#include <cstdint>

namespace varelon {

class IWalletHandler;
class Label;
class PlayerHeartTracker;

/// The hearts and gems at the top of the map. The hearts show the time to the next one while they are not
/// full; the gems show the wallet, less what is still flying towards the counter.
class MapCounters final : public Component, public IPremiumCurrencyDisplay {
public:
    MapCounters(PlayerHeartTracker* hearts, IWalletHandler* wallet);

    void SetDisplayOffset(std::int64_t offset) override {
        gemOffset = offset;
    }

    Vec2 GemDestination() const override;

    Handle<Label> heartCount, heartTime, gemCount;
    Handle<Node> heartsFull, gemIcon;

private:
    void Update() override;

    PlayerHeartTracker* hearts;
    IWalletHandler* wallet;
    std::int64_t gemOffset = 0;
};

} // namespace varelon

#pragma once

#include "board/goals/puzzle_goal_keeper.h"
#include "platform/di/service.h"

namespace varelon {

class IRemoteConfig;
class ISettingsHandler;
class IWalletHandler;

/// The backend's word on continues, for the goal keeper: the remote limit of retries, the price of a
/// continue from the client settings, and the player's wallet. What is not there yet counts as unsaid.
class BackendContinueSettings final : public Service, public IContinueSettings {
public:
    BackendContinueSettings(IRemoteConfig* config, ISettingsHandler* settings, IWalletHandler* wallet);

    std::optional<int> RetryMaxOverride() const override;
    std::optional<std::uint32_t> ContinuePrice() const override;
    std::uint64_t BasicCurrency() const override;

private:
    IRemoteConfig* config;
    ISettingsHandler* settings;
    IWalletHandler* wallet;
};

} // namespace varelon

/*
 * Answers from three backend handlers, each of which may be null. Values are read anew on each
 * call and nothing is cached, so an answer can change between calls.
 */
#include "flow/levels/continue_settings.h"

#include "backend/caches/record_handlers.h"
#include "backend/services/remote_game_config.h"

namespace varelon {

BackendContinueSettings::BackendContinueSettings(IRemoteConfig* config, ISettingsHandler* settings,
                                                 IWalletHandler* wallet)
    : config(config), settings(settings), wallet(wallet) {}

std::optional<int> BackendContinueSettings::RetryMaxOverride() const {
    if (!config) return std::nullopt;
    const auto retries = config->GetConfig<RetryConfig>(RetryConfig::kConfigID);
    // An invalid record gives no override, which a caller can tell from a real limit of 0.
    if (!retries.valid) return std::nullopt;
    return retries.maxRetry;
}

std::optional<std::uint32_t> BackendContinueSettings::ContinuePrice() const {
    if (!settings) return std::nullopt;
    const OutOfMovesSettings offers = settings->GetOutOfMovesSettings();
    if (!offers.gem.valid) return std::nullopt;
    return offers.gem.cost;
}

// Unlike the optional answers above, a missing wallet looks the same as an empty one: both give 0.
std::uint64_t BackendContinueSettings::BasicCurrency() const {
    return wallet ? wallet->GetData().basicCurrency : 0;
}

} // namespace varelon

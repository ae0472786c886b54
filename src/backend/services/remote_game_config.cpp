/*
 * Supplies game settings from remote configuration, with built-in records as defaults. The
 * constructor completes those records, Initialize turns them into JSON texts by key, and Activate
 * registers them, fetches and activates the remote values, then announces the result. The ready
 * flag divides the two phases: GetAllData gives nothing until it is set, and GetConfig changes its
 * source with it.
 */
#include "backend/services/remote_game_config.h"

#include "core/messages/message_center.h"
#include "platform/library/log.h"
#include "platform/library/text/strings.h"

namespace varelon {

RemoteGameConfig::RemoteGameConfig(CloudRemoteConfig& remoteConfig) : remoteConfig(remoteConfig) {
    // The lists are filled in before Initialize serialises the records: one ad source here, and
    // for promotions and notifications an empty list instead of an absent one.
    adConfig.priority = std::vector{std::string(AdSettingsConfig::kMediatedSource)};
    activePromos.promos.emplace();
    notificationConfig.data.emplace();
}

void RemoteGameConfig::Initialize() {
    using API::Extensions::SerializeNative;
    Log::Info("[RemoteGameConfig] Initializing Config.");

    // Starting from an empty map keeps a repeated call from carrying over earlier entries.
    defaults = OrderedMap<std::string, std::string>();
    defaults.Set(std::string(LevelConfigSettings::kRemoteConfigId), SerializeNative(interstitialSettings));
    defaults.Set(std::string(AdSettingsConfig::kConfigID), SerializeNative(adConfig));
    defaults.Set(std::string(BannerSettingsConfig::kConfigID), SerializeNative(bannerConfig));
    defaults.Set(std::string(RetryConfig::kConfigID), SerializeNative(retrySettings));
    defaults.Set(std::string(ActivePromos::kRemoteConfigId), SerializeNative(activePromos));
    defaults.Set(std::string(LocalNotificationConfig::kRemoteConfigId), SerializeNative(notificationConfig));
    // The task is not awaited, so Initialize can return before the values are ready;
    // RemoteConfigInitialized marks the end.
    Activate();
}

Task<> RemoteGameConfig::Activate() {
    // Each step runs whatever came of the one before: without the network the defaults hold.
    co_await remoteConfig.SetDefaults(defaults).Finished();
    co_await remoteConfig.Fetch().Finished();
    co_await remoteConfig.Activate().Finished();

    // Set before the message is queued, so that a receiver calling GetConfig reads the active
    // values. A failed fetch does not prevent it.
    ready = true;
    std::string keys;
    for (const std::string& key : remoteConfig.Keys()) {
        if (!keys.empty()) keys += ",";
        keys += key;
    }
    Log::Info("[RemoteGameConfig] Retrieved remote config values: {}", keys);
    MessageCenter::QueueMessage<MessageID::RemoteConfigInitialized>(*this);
}

std::string RemoteGameConfig::ValueText(std::string_view id) const {
    return remoteConfig.GetString(id);
}

std::string RemoteGameConfig::DefaultText(std::string_view id) const {
    const std::string* text = defaults.Find(id);
    return text == nullptr ? std::string() : *text;
}

OrderedMap<std::string, BaseConfigValue> RemoteGameConfig::GetAllData() const {
    OrderedMap<std::string, BaseConfigValue> all;
    if (!ready) return all;
    for (const std::string& key : remoteConfig.Keys()) {
        try {
            // The try is inside the loop, so one unreadable value drops its own key and the rest
            // are still collected.
            all.Set(key, API::Extensions::DeserializeNative<BaseConfigValue>(remoteConfig.GetString(key)));
        } catch (const JsonError&) {
            // Analytics only wants the test groups that can be read.
        }
    }
    return all;
}

} // namespace varelon

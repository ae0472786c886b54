#include "ads/ad_handler.h"

#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

#include <fmt/ranges.h>

namespace varelon {

AdHandler::AdHandler(IRemoteConfig& remoteConfig) : remoteConfig(remoteConfig) {}

void AdHandler::Init() {
    MessageCenter::AddListener<MessageID::ClientSettingsUpdated>(*this, &AdHandler::OnClientSettings);
    MessageCenter::AddListener<MessageID::MetadataUpdated>(*this, &AdHandler::OnMetadata);
    MessageCenter::AddListener<MessageID::RemoteConfigInitialized>(*this, [this] { InitializeAdSources(); });
    MessageCenter::AddListener<MessageID::PlayerLoggedOut>(*this, [this] { OnLoggedOut(); });
}

void AdHandler::OnClientSettings(const ClientSettings& settings) {
    monetizationSettings = settings.ads;
    if (remoteConfig.Ready()) InitializeAdSources();
}

void AdHandler::OnMetadata(const PlayerMetadata& metadata) {
    privacyPreferences = metadata.privacy;
    if (privacyPreferences.didRespond) InitializeAdSources();
}

void AdHandler::OnLoggedOut() {
    adSources.clear();
    privacyPreferences = {};
}

bool AdHandler::IsValid() const {
    return privacyPreferences.didRespond && monetizationSettings && remoteConfig.Ready();
}

void AdHandler::InitializeAdSources() {
    if (!IsValid()) return;

    adSources.clear();
    // An absent list, here or in the settings, is an empty one: the set-up still ends.
    const auto priority = remoteConfig.GetConfig<AdSettingsConfig>(AdSettingsConfig::kConfigID)
                              .priority.value_or(std::vector<std::string>());
    Log::Info("Retrieved ad priority: {}", fmt::join(priority, ", "));

    // Each key would bring its network's source, when the settings describe it for the player's age. No
    // network of this desktop answers to a key yet, so the list stays empty.
    MessageCenter::QueueMessage<MessageID::AdsReady>(true);
}

} // namespace varelon

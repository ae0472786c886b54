#pragma once

#include "backend/records/client_records.h"
#include "backend/records/progress_records.h"
#include "platform/di/service.h"

#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IRemoteConfig;
struct PlayerMetadata;

/// The game's one way to its ads. It sets them up once three things are known, in any order: the client
/// settings, the active remote tuning and the player's privacy answers; then it takes the networks of the
/// remote priority list that the settings describe and that suit the player's age, and queues `AdsReady`,
/// also when none qualified. It sets up again on each later answer, and forgets the networks at a logout.
///
/// This desktop has no ad network yet, so no key of the list finds a source and nothing is ever ready.
class AdHandler final : public Service {
public:
    explicit AdHandler(IRemoteConfig& remoteConfig);

    /// The keys of the networks of the last set-up, in priority order.
    const std::vector<std::string>& ActiveSources() const {
        return adSources;
    }

    bool AdReady() const {
        return false;
    }
    bool InterstitialReady() const {
        return false;
    }
    bool BannerReady() const {
        return false;
    }

private:
    void Init() override;

    void OnClientSettings(const ClientSettings& settings);
    void OnMetadata(const PlayerMetadata& metadata);
    void OnLoggedOut();

    bool IsValid() const;
    void InitializeAdSources();

    IRemoteConfig& remoteConfig;

    PrivacyPreferences privacyPreferences;
    std::optional<AdMonetization> monetizationSettings;
    std::vector<std::string> adSources;
};

} // namespace varelon

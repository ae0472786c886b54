#pragma once

#include "backend/services/remote_game_config.h"
#include "platform/engine/component.h"
#include "platform/library/color.h"
#include "ui/map/map_services.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IPlayerHandler;
class Scene;
class Localizer;

/// Reminds the player to come back. While the game is in front nothing is pending; as it goes to the
/// background every configured reminder is scheduled, and they are all taken back when it returns. It also
/// hands the device's push token to the player record. It lives for the run.
class LocalNotifications final : public Component, public INotificationPrompt {
public:
    static constexpr std::string_view kChannelID = "vrln";

    LocalNotifications(Localizer& localizer, IPlayerHandler& playerHandler);

    /// The game asks nobody's permission for reminders.
    bool ShouldShowRequest() const override {
        return false;
    }
    void ShowRequestPrompt() override {}

    /// Schedules one reminder, with its variant's texts and icon; no variant is -1.
    void Schedule(const LocalNotificationData& properties, DateTime time, float repeat, int variant);

    const LocalNotificationConfig& notificationConfig() const {
        return config;
    }

private:
    void Start() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    /// As it starts and each time the game comes back to the front.
    void Reset();
    void OnRemoteConfig(const Handle<RemoteGameConfig>& remoteConfig);
    void OnToken(const std::string& token);
    void ScheduleAll();

    Localizer& localizer;
    IPlayerHandler& playerHandler;
    LocalNotificationConfig config;
    std::map<std::string, Color, std::less<>> androidColorLookup;
};

/// Hands the push token to the player record and notes every push message that arrives.
class RemoteMessageInitializer final : public Component {
public:
    explicit RemoteMessageInitializer(IPlayerHandler& playerHandler);

private:
    void Start() override;

    IPlayerHandler& playerHandler;
};

/// Binds LocalNotifications for the run, as the map's notification prompt too.
struct NotificationsInstaller {
    void Install(Scene& scene) const;
};

} // namespace varelon

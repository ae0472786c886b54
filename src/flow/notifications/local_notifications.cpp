/*
 * Schedules the configured reminders as the game is paused and cancels them when it resumes, and
 * passes push tokens on to the player record. The remote config arrives by message and is kept in
 * config; on a pause ScheduleAll draws a variant for each entry and Schedule turns it into a
 * localized notice. Reset runs at start and on resume, and registers the channel that those
 * notices are sent on. Without config data a pause schedules nothing.
 */
#include "flow/notifications/local_notifications.h"

#include "backend/caches/record_handlers.h"
#include "content/localization/localizer.h"
#include "core/messages/message_center.h"
#include "platform/device/phone_services.h"
#include "platform/engine/clock.h"
#include "platform/engine/scene.h"
#include "platform/library/log.h"
#include "platform/library/random.h"
#include "platform/library/text/format.h"

#include <chrono>

namespace varelon {
namespace {

// Counts in double hours, so fractions are kept up to the cast: 1.5 stands for 5400 seconds.
Duration Hours(float hours) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

// Built on first use and then kept, so Reset registers the same channel each time. Its id must
// stay the one that Schedule passes to Send.
const NotificationChannel& GameplayChannel() {
    static const NotificationChannel channel{
        .id = std::string(LocalNotifications::kChannelID),
        .name = "Gameplay Reminders",
        .description = "Reminders to play Varelon Pomtrix!",
    };
    return channel;
}

/// The token lets anyone send this player messages, so it stays out of the log.
void ForwardToken(IPlayerHandler& playerHandler, const std::string& token) {
    Log::Info("Received Registration Token: ");
    playerHandler.UpdateToken(token);
}

} // namespace

LocalNotifications::LocalNotifications(Localizer& localizer, IPlayerHandler& playerHandler)
    : localizer(localizer), playerHandler(playerHandler) {
    // The key is the name of a small icon. Schedule looks it up there and leaves the accent colour
    // unset for icons without an entry.
    androidColorLookup.emplace("pibbo", Color::Hex(0x94142d));
}

void LocalNotifications::Start() {
    Reset();
    MessageCenter::AddListener<MessageID::RemoteConfigInitialized, Handle<RemoteGameConfig>>(
        *this, &LocalNotifications::OnRemoteConfig);
}

void LocalNotifications::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::RemoteConfigInitialized>(*this);
    PushMessaging::TokenReceived().Remove(*this);
}

void LocalNotifications::OnPause(bool paused) {
    if (paused) {
        ScheduleAll();
    } else {
        Reset();
    }
}

void LocalNotifications::Reset() {
    // Removed before it is added, since Reset runs again on each resume and repeated adds could
    // forward one token several times.
    PushMessaging::TokenReceived().Remove(*this);
    PushMessaging::TokenReceived().Add(*this, [this](const std::string& token) { OnToken(token); });
    NotificationScheduler::CancelAll();
    NotificationScheduler::RegisterChannel(GameplayChannel());
}

void LocalNotifications::OnRemoteConfig(const Handle<RemoteGameConfig>& remoteConfig) {
    // A null handle leaves the config received earlier in force.
    if (!remoteConfig) return;
    config = remoteConfig->GetConfig<LocalNotificationConfig>(LocalNotificationConfig::kRemoteConfigId);
    Log::Info("[LocalNotifications] Retrieved notification config: {0}",
              config.data ? config.data->size() : std::size_t{0});
}

void LocalNotifications::OnToken(const std::string& token) {
    ForwardToken(playerHandler, token);
}

void LocalNotifications::ScheduleAll() {
    if (!config.data) return;
    for (const LocalNotificationData& entry : *config.data) {
        // Variants count from 1, to match the suffixes of the text keys; an entry without variants
        // gets -1, which Schedule takes as plain.
        const int variant = entry.variants > 0 ? SharedRandom().Next(1, entry.variants + 1) : -1;
        Schedule(entry, Clock::UtcNow() + Hours(entry.hours), entry.repeat, variant);
    }
}

void LocalNotifications::Schedule(const LocalNotificationData& properties, DateTime time, float repeat,
                                  int variant) {
    const bool varied = variant > 0;
    // With variant 2 the key "abc" becomes "abc_2"; without a variant it stays "abc".
    const auto key = [varied, variant](const std::string& plain) {
        return varied ? Format("{0}_{1}", plain, variant) : plain;
    };
    LocalNotice notice{
        .title = localizer.GetLocalizedText(key(properties.locTitle)),
        .text = localizer.GetLocalizedText(key(properties.locMessage)),
        .fireTime = time,
        .smallIcon = properties.smallIcon,
        .largeIcon = properties.largeIcon,
    };
    if (repeat > 0) notice.repeatInterval = Hours(repeat);
    // Variant 2 takes icons[1]. A list shorter than the variant, or an empty name in that place,
    // leaves the entry's own largeIcon. The size has to be tested before the element is read.
    if (varied && properties.icons && static_cast<int>(properties.icons->size()) >= variant &&
        !(*properties.icons)[static_cast<std::size_t>(variant - 1)].empty()) {
        notice.largeIcon = (*properties.icons)[static_cast<std::size_t>(variant - 1)];
    }
    if (const auto colour = androidColorLookup.find(properties.smallIcon);
        colour != androidColorLookup.end()) {
        notice.accentColor = colour->second;
    }
    Log::Info("[LocalNotifications] Scheduling notification {0} {1} for {2}", properties.locTitle, variant,
              Format("{0}", time));
    NotificationScheduler::Send(notice, std::string(kChannelID));
}

RemoteMessageInitializer::RemoteMessageInitializer(IPlayerHandler& playerHandler)
    : playerHandler(playerHandler) {}

void RemoteMessageInitializer::Start() {
    PushMessaging::TokenReceived().Add(
        *this, [this](const std::string& token) { ForwardToken(playerHandler, token); });
    PushMessaging::MessageReceived().Add(
        *this, [](const std::string& sender) { Log::Info("Received a new message from: {}", sender); });
}

void NotificationsInstaller::Install(Scene& scene) const {
    scene.BindComponent<LocalNotifications>().As<INotificationPrompt>().Eager();
}

} // namespace varelon

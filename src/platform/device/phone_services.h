#pragma once

#include "platform/engine/async/task.h"
#include "platform/library/callback.h"
#include "platform/library/color.h"
#include "platform/library/date_time.h"

#include <optional>
#include <string>
#include <vector>

// The stand-ins on the desktop for three services of a phone: reminders that the system shows while the game
// is closed, push messages from the backend, and the store's review sheet. A desktop has none of them:
// reminders are kept but never shown, no push token or message ever arrives, and a review flow ends at once
// without showing anything. Each keeps its state in the run, so that a test can see what the game asked.
namespace varelon {

/// A group of reminders that the player can switch off as a whole in the system's settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    /// 3 is the system's default.
    int importance = 3;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    /// Whether the lock screen shows the text of the reminder.
    bool lockScreenPrivate = true;
};

/// One reminder, shown at its time, and again after every interval when it has one.
struct LocalNotice {
    std::string title;
    std::string text;
    DateTime fireTime;
    std::optional<Duration> repeatInterval;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<Color> accentColor;
};

class NotificationScheduler {
public:
    /// Registering a channel again changes nothing.
    static void RegisterChannel(const NotificationChannel& channel);
    static void CancelAll();
    static void Send(const LocalNotice& notice, const std::string& channelID);

    /// What is waiting to be shown, which here is never shown.
    static std::vector<LocalNotice> Pending();
    static std::vector<NotificationChannel> Channels();
};

/// The backend's push messages reach a phone through a token that the system gives the game.
class PushMessaging {
public:
    static Event<const std::string&>& TokenReceived();
    /// The sender of each message.
    static Event<const std::string&>& MessageReceived();
};

/// The store's sheet that asks for a review. The game never learns whether the player wrote one.
class ReviewFlow {
public:
    /// Something to launch the flow with.
    struct Handle {
        std::string token;
    };

    /// Fails with a ReviewFlowError when the store has no flow to offer.
    static Task<Handle> RequestReviewFlow();
    static Task<> LaunchReviewFlow(Handle handle);
};

/// The store's error code, as its message.
class ReviewFlowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace varelon

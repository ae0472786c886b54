/*
 * Runs LocalNotifications inside the engine and reads its work from NotificationScheduler, the log
 * and a fake player record. One test schedules reminders directly and compares the pending
 * notices; the other pauses and resumes the engine to see reminders withdrawn, then raises push
 * events and follows the token to the record.
 */
#include "backend/caches/record_handlers.h"
#include "content/localization/localizer.h"
#include "flow/notifications/local_notifications.h"
#include "platform/device/phone_services.h"
#include "platform/engine/clock.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct FakePlayer final : FakeRecords<IPlayerHandler, PlayerData> {
    bool IsLoggedIn() const override {
        return true;
    }
    void SetPlayerName(const std::string&) override {}
    void SetLanguagePreference(std::int32_t) override {}
    void UpdateLastPlayed() override {}
    void UpdateToken(const std::string& token) override {
        tokens.push_back(token);
    }

    std::vector<std::string> tokens;
};

struct Reminders : ScreensTest {
    Reminders() {
        // The titles are looked up through the Localizer, so its texts must be in before a
        // reminder is scheduled.
        WaitForTexts();
        reminders =
            &AddNode("Reminders").Add<LocalNotifications>(RunLong().Services().Resolve<Localizer>(), player);
        Step();
    }

    ~Reminders() override {
        // The body of a derived destructor runs before its members go, so the engine and its nodes
        // are gone while the player record still exists. Left to the base class, the engine would
        // outlive the record that LocalNotifications was given.
        engine.reset();
    }

    FakePlayer player;
    LocalNotifications* reminders = nullptr;
};

TEST_F(Reminders, AVariantTakesItsOwnTextsAndIconAndAReminderWithoutARepeatComesOnce) {
    const LocalNotificationData entry{.hours = 2,
                                      .repeat = 0,
                                      .locTitle = "$Charm_Level_Notify",
                                      .locMessage = "$Charm_Level_Notify",
                                      .smallIcon = "pibbo",
                                      .largeIcon = "plain",
                                      .variants = 2,
                                      .icons = std::vector<std::string>{"first", ""}};
    // Taken once, so that the fire time can be compared exactly.
    const DateTime at = Clock::UtcNow() + std::chrono::hours(2);
    // The third argument decides the repeat, not the entry's own repeat of 0: 24 gives a 24 hour
    // interval and 0 gives none. Icons count variants from one, so variant 2 takes icons[1], which
    // is empty and falls back to "plain"; -1 means no variant.
    reminders->Schedule(entry, at, 0, 1);
    reminders->Schedule(entry, at, 24, 2);
    reminders->Schedule(entry, at, 24, -1);

    const std::vector<LocalNotice> pending = NotificationScheduler::Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].title, "{0} Level 2");
    EXPECT_EQ(pending[0].largeIcon, "first");
    EXPECT_FALSE(pending[0].repeatInterval);
    EXPECT_EQ(pending[1].title, "{0} Level 3");
    EXPECT_EQ(pending[1].largeIcon, "plain") << "an empty icon of a variant keeps the large icon";
    EXPECT_EQ(pending[1].repeatInterval, std::chrono::hours(24));
    EXPECT_EQ(pending[2].largeIcon, "plain") << "no variant, no variant's icon";
    EXPECT_EQ(pending[0].fireTime, at);
    ASSERT_TRUE(pending[0].accentColor);
    EXPECT_EQ(*pending[0].accentColor, Color::Hex(0x94142d));
    EXPECT_EQ(log.Count("[LocalNotifications] Scheduling notification $Charm_Level_Notify 1 for "), 1);
}

TEST_F(Reminders, ComingBackTakesEveryReminderBackAndATokenReachesThePlayerRecordButNotTheLog) {
    reminders->Schedule({.locTitle = "$Hud_Goal", .locMessage = "$Hud_Moves"}, Clock::UtcNow(), 0, -1);
    engine->SetPaused(true);
    Step();
    EXPECT_EQ(NotificationScheduler::Pending().size(), 1u) << "without a configuration nothing more is due";
    engine->SetPaused(false);
    Step(2);
    EXPECT_TRUE(NotificationScheduler::Pending().empty());
    EXPECT_THAT(NotificationScheduler::Channels(),
                ElementsAre(Field(&NotificationChannel::name, "Gameplay Reminders")));

    PushMessaging::TokenReceived().Raise("secret-token");
    EXPECT_THAT(player.tokens, ElementsAre("secret-token"));

    // The title's listener of push messages hands a token on too.
    AddNode("PushMessages").Add<RemoteMessageInitializer>(player);
    Step();
    PushMessaging::TokenReceived().Raise("new-token");
    PushMessaging::MessageReceived().Raise("the orchard");
    // Both listeners hear the second token, so it arrives twice; the first came before
    // RemoteMessageInitializer was added.
    EXPECT_THAT(player.tokens, ElementsAre("secret-token", "new-token", "new-token"));
    EXPECT_EQ(log.Count("Received a new message from: the orchard"), 1);
    // The two counts are added, so zero means neither token was logged.
    EXPECT_EQ(log.Count("secret-token") + log.Count("new-token"), 0);
}

} // namespace
} // namespace varelon

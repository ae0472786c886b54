#include "backend/caches/record_handlers.h"
#include "backend/records/player_records.h"
#include "core/messages/message_center.h"
#include "flow/composition/cloud_backend_installer.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/local_transport.h"
#include "platform/library/json/json.h"
#include "server/service.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/rewards_walk.h"
#include "support/temp_folder.h"
#include "ui/menu/main_menu.h"
#include "ui/rewards/login_streak_display.h"

#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <string>

namespace varelon {
namespace {

using namespace testing;
using namespace std::chrono_literals;

/// A new player on the map, with the friends, the mailbox, the profile and the daily gift in its corners.
struct SocialJourney : Test {
    SocialJourney() {
        OpenTheMap(game);
    }

    /// Opens a panel by its button on the map, checks what it shows, and closes it again.
    void OpenAndClose(const char* button, const char* shown, const char* close) {
        game.Tap(button);
        game.WaitFor(shown, [&] { return game.IsShown(shown); });
        game.Wait(0.6);
        game.Tap(close);
        game.WaitFor("the panel to close", [&] { return !game.IsShown(shown); });
        game.Wait(0.6);
    }

    /// A day away, as a computer left asleep: only the wall clock moves, and the sign-in's token has expired
    /// by the time the game calls the backend again.
    void NextDay() {
        game.StayAway(24h);
        game.Wait(1);
    }

    std::uint64_t Gems() {
        return std::stoull(game.TextOf("Gems"));
    }

    GameDriver game;
};

TEST_F(SocialJourney, FriendsMailboxAndProfileOpenAndCloseFromTheMap) {
    OpenAndClose("Friends", "FriendsPanel/AddFriendView", "FriendsPanel/Close");
    OpenAndClose("Mailbox", "MailboxPanel/NoMail", "MailboxPanel/Close");
    OpenAndClose("Player", "ProfilePanel/ProfileName", "ProfilePanel/Close");

    // Each close gave the map its buttons back: the hearts panel still opens.
    game.Tap("HeartsButton");
    game.WaitFor("the hearts panel", [&] { return game.IsShown("HeartsPanel/Count"); });
}

TEST_F(SocialJourney, APlayerWithoutFriendsStartsOnTheAddFriendTabAndEachTabShowsItsOwnView) {
    game.Tap("Friends");
    game.WaitFor("the friends panel", [&] { return game.IsShown("FriendsPanel/AddFriendView"); });
    EXPECT_FALSE(game.IsShown("FriendsPanel/FriendListView"));
    const std::string code = game.Service<IPlayerHandler>().GetData().friendCode;
    EXPECT_EQ(game.TextOf("FriendsPanel/MyFriendCode"), "Your friend code: " + code);

    game.Tap("FriendsPanel/FriendsTab");
    game.Wait(0.3);
    EXPECT_TRUE(game.IsShown("FriendsPanel/FriendListView"));
    EXPECT_FALSE(game.IsShown("FriendsPanel/AddFriendView"));
    EXPECT_EQ(game.TextOf("FriendsPanel/NoFriends"),
              "Your friends will be listed here. Add one with their friend code!");

    game.Tap("FriendsPanel/AddFriendTab");
    game.Wait(0.3);
    EXPECT_TRUE(game.IsShown("FriendsPanel/AddFriendView"));
    EXPECT_FALSE(game.IsShown("FriendsPanel/FriendListView"));
}

TEST_F(SocialJourney, AnUnknownFriendCodeIsRefusedInADialog) {
    game.Tap("Friends");
    game.WaitFor("the friends panel", [&] { return game.IsShown("FriendsPanel/FriendCodeField"); });
    game.Tap("FriendsPanel/FriendCodeField");
    game.Type("NOSUCH99");
    game.Tap("FriendsPanel/SendFriendRequest");
    game.WaitFor("the answer", [&] { return game.IsShown("Notification"); });
    game.Wait(0.6);
    EXPECT_THAT(game.TextOf("Notification"), HasSubstr("Oops!"));
    static_cast<void>(game.log.TakeErrors());
}

TEST_F(SocialJourney, TheDailyGiftOverAWeekGivesEachDaysBoxAndOpensTheStreak) {
    // The gems of the first, third and fifth days; the other days give boosters and macarons.
    constexpr std::array<std::uint64_t, 7> kGems{10, 0, 20, 0, 30, 0, 50};
    std::vector<int> streaks;
    int closed = 0;
    Owner listener;
    MessageCenter::AddListener<MessageID::DailyGiftReceived>(listener,
                                                             [&](int streak) { streaks.push_back(streak); });
    MessageCenter::AddListener<MessageID::ScreenDismissed>(
        listener, [&](PanelType type) { closed += type == PanelType::MacaronBox ? 1 : 0; });

    for (std::size_t day = 0; day < kGems.size(); ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        game.WaitFor("the gift to be ready", [&] { return game.TextOf("GiftTimer") == "Ready!"; });
        const std::uint64_t gems = Gems();
        game.Tap("Gift");

        // The days before today are open at once, and today's opens a moment later.
        game.WaitFor("the streak", [&] { return game.IsShown("LoginStreak"); });
        game.Wait(1.4);
        for (std::size_t box = 0; box < kGems.size(); ++box) {
            const std::string open = "StreakDay" + std::to_string(box + 1) + "/Open";
            EXPECT_EQ(game.IsShown(open), box <= day) << open;
        }

        // Through the box, one tap at a time, until the rewards panel has closed.
        const int closedBefore = closed;
        TapThroughTheRewards(game, {.done = [&] { return closed != closedBefore; },
                                    .patience = GameDriver::kPatienceSeconds,
                                    .afterTap = [&](std::string_view) { game.Wait(0.2); }});
        game.Wait(0.6);
        game.WaitFor("the gems", [&] { return Gems() == gems + kGems[day]; });

        // Claimed: until tomorrow the button counts down, and a tap does nothing.
        game.WaitFor("the countdown", [&] { return game.TextOf("GiftTimer") != "Ready!"; });
        game.Tap("Gift");
        game.Wait(0.5);
        EXPECT_FALSE(game.IsShown("LoginStreak"));
        NextDay();
    }
    EXPECT_THAT(streaks, ElementsAre(0, 1, 2, 3, 4, 5, 6));
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

/// Another install of the game on this machine, which reaches the same backend; it plays by the kit alone.
class OtherInstall {
public:
    explicit OtherInstall(server::Service& service)
        : endpoint(service),
          kit(CloudOptions{.folder = folder / "cloud"}, std::make_unique<LocalTransport>(endpoint)) {}

    /// Waits for the backend's answer.
    Json Call(GameDriver& game, std::string name, Json arguments) {
        const Task<Json> call = kit.Functions().Call(name, std::move(arguments));
        game.WaitFor(name, [&] { return call.IsDone(); });
        return call.Result();
    }

    /// A new player of that name, signed in on this install's device.
    void BecomePlayer(GameDriver& game, const std::string& name) {
        const Json token = Call(game, "Auth-CreateToken", Json::Object{{"clientID", "device-" + name}});
        const Task<CloudUser> user = kit.Auth().SignInWithCustomToken(token["token"].AsString());
        game.WaitFor("the sign-in", [&] { return user.IsDone(); });
        static_cast<void>(user.Result());
        Call(game, "Player-CreateNewPlayer", Json::Object{{"displayName", name}, {"age", 30}});
    }

private:
    TempFolder folder;
    InProcessBackend endpoint;
    CloudApp kit;
};

TEST_F(SocialJourney, TwoPlayersBecomeFriendsByCodeAndATauntArrivesInTheMailbox) {
    OtherInstall ben(game.Service<server::Service>());
    ben.BecomePlayer(game, "Ben");
    const PlayerData me = game.Service<IPlayerHandler>().GetData();

    // Ben types the player's code; the request waits in the player's mailbox, counted on its button.
    const Json asked = ben.Call(game, "Player-AddFriendByCode", Json::Object{{"code", me.friendCode}});
    EXPECT_EQ(asked["status"], Json("PENDING"));
    game.WaitFor("the unseen request", [&] { return game.IsShown("UnseenMail"); });
    EXPECT_EQ(game.TextOf("UnseenMail"), "1");
    game.Tap("Mailbox");
    game.WaitFor("the request", [&] { return game.IsShown("MailboxPanel/RequestMessage"); });
    game.Wait(0.6);
    EXPECT_EQ(game.TextOf("MailboxPanel/RequestMessage"), "Ben would like to be your friend.");
    game.Tap("MailboxPanel/Accept");
    game.WaitFor("the request to go", [&] { return !game.IsShown("MailboxPanel/RequestMessage"); });
    game.Tap("MailboxPanel/Close");
    game.WaitFor("the mailbox to close", [&] { return !game.IsShown("MailboxPanel/NoMail"); });
    game.Wait(0.6);
    EXPECT_FALSE(game.IsShown("UnseenMail")) << "closing the mailbox saw everything in it";

    // They are friends: Ben is on the player's list.
    game.Tap("Friends");
    game.WaitFor("the friend list", [&] { return game.IsShown("FriendsPanel/FriendListView"); });
    game.WaitFor("Ben", [&] {
        return game.IsShown("FriendsPanel/Name") && game.TextOf("FriendsPanel/Name") == "Ben";
    });
    game.Wait(0.6);
    game.Tap("FriendsPanel/Close");
    game.Wait(1);

    // Ben beats the player's score and taunts; the player reads it in the mailbox.
    const Json taunt =
        ben.Call(game, "Player-SendTaunt",
                 Json::Object{{"player", me.userID}, {"level", LevelGuid("Orchard0")}, {"score", 1250}});
    EXPECT_EQ(taunt["sent"], Json("SENT")) << taunt.ToString();
    game.WaitFor("the taunt", [&] { return game.IsShown("UnseenMail"); });
    game.Tap("Mailbox");
    game.WaitFor("the message", [&] { return game.IsShown("MailboxPanel/ReadHint"); });
    game.Wait(0.6);
    EXPECT_EQ(game.TextOf("MailboxPanel/Sender"), "Ben");
    game.Tap("MailboxPanel/NotesRows/ListRow");
    game.WaitFor("the message to open", [&] { return game.IsShown("MailboxPanel/Message"); });
    EXPECT_EQ(game.TextOf("MailboxPanel/Message"), "Ben beat your score on level 1 by 1250 points!");
}

} // namespace
} // namespace varelon

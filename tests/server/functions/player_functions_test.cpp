/*
 * Follows a player from its creation through sign-in, account linking, the daily gift and the view
 * others get of it. An install proves itself by a secret, and an id belongs to the install that
 * claimed it first, whichever function made the claim. Clients may write some of their own
 * records, so several tests overwrite one and check that the server goes by its own state. The
 * gift tests move the fixture's clock from day to day.
 */
#include "server/functions/functions_test.h"
#include "server/store.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

namespace varelon::server {
namespace {

class PlayerFunctions : public FunctionsTest {};

TEST_F(PlayerFunctions, ANewPlayerStartsWithEverythingTheGameNeeds) {
    const Device anna = NewPlayer("device-anna");
    EXPECT_EQ(anna.playerId, "device-anna");

    const Json player = Record(anna, "player");
    // The name is checked by its beginning, as more may follow it.
    EXPECT_TRUE(player["displayName"].AsString().starts_with("SunnyPlum"))
        << player["displayName"].AsString();
    EXPECT_EQ(player["friendCode"].AsString().size(), 8u);
    EXPECT_EQ(player["age"], 12);
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 5);
    EXPECT_EQ(Record(anna, "wallet"), Json::Parse(R"({"basicCurrency": 100, "ticketCurrency": 1})"));
    EXPECT_EQ(Record(anna, "backpack")["items"], Json::Parse(R"([{"id": "mallet", "count": 2}])"));
    EXPECT_EQ(Record(anna, "team")["playerTeam"],
              Json::Parse(R"([{"id": "corvel-roster", "level": 0, "active": true}])"));
    EXPECT_EQ(Call(anna, "Player-GetActivePlayer").value["pid"], "device-anna");
}

TEST_F(PlayerFunctions, MakingThePlayerAgainKeepsWhatItHas) {
    const Device anna = NewPlayer("device-anna");
    // Spending 30 gems first makes a reset visible: a wallet set up anew would hold 100 again, not
    // 70.
    ASSERT_TRUE(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "bombs"}}).Ok());
    const Json before = Record(anna, "player");

    const Answer again = Call(anna, "Player-CreateNewPlayer", Json::Object{{"displayName", "Other"}});
    ASSERT_TRUE(again.Ok());
    // The answer is the player already stored, and the other display name is ignored.
    EXPECT_EQ(again.value, before);
    EXPECT_EQ(Gems(anna), 70u);
}

TEST_F(PlayerFunctions, AnAccountWithoutAPlayerHasAnEmptyActivePlayer) {
    Device device{.id = "device-new", .secret = std::string(40, 's')};
    // Signs in step by step to stop short of making a player: the device's token is exchanged for
    // an id token, which later calls carry.
    const Answer token = Call(device, "Auth-CreateToken", Json::Object{{"clientID", device.id}});
    device.token = Request(Json::Object{{"op", "auth.customToken"}, {"customToken", token.value["token"]}})
                       .value["idToken"]
                       .AsString();

    const Answer active = Call(device, "Player-GetActivePlayer");
    // Having no player is a normal answer with an empty pid, not an error.
    ASSERT_TRUE(active.Ok());
    EXPECT_EQ(active.value["pid"], "");
}

TEST_F(PlayerFunctions, ADeviceIdSignsInOnlyFromTheInstallThatClaimedIt) {
    NewPlayer("device-anna");
    // The same id with another secret stands for a second install.
    const Device thief{.id = "device-anna", .secret = std::string(40, 'g')};
    EXPECT_EQ(Call(thief, "Auth-CreateToken", Json::Object{{"clientID", "device-anna"}}).error,
              "permission-denied");
}

TEST_F(PlayerFunctions, AFederatedAccountTakesOverOnlyThePlayerOfItsOwnInstall) {
    const Device anna = NewPlayer("device-anna");
    // Makes a signed-in account of the test provider on an install with the given secret. The name
    // passed as its token tells the accounts apart. EXPECT is used because gtest's ASSERT macros
    // return without a value and cannot stand in a lambda that returns one.
    const auto federated = [&](const char* name, std::string secret) {
        const Answer user =
            Request(Json::Object{{"op", "auth.credential"},
                                 {"credential", Json::Object{{"providerId", "test"}, {"idToken", name}}}});
        EXPECT_TRUE(user.Ok()) << user.error;
        return Device{.secret = std::move(secret), .token = user.value["idToken"].AsString()};
    };

    // Knowing the player's id is not enough: this install's secret differs from the one that
    // claimed it, and the account is left without a player.
    const Device stranger = federated("stranger", std::string(40, 'x'));
    EXPECT_EQ(Call(stranger, "Player-LinkAccount", Json::Object{{"pid", anna.playerId}}).error,
              "permission-denied");
    EXPECT_EQ(Call(stranger, "Player-GetActivePlayer").value["pid"], "");

    // The same request succeeds here because the account comes from the install that holds Anna's
    // secret. From then on the new account plays her existing player.
    const Device annaOnline = federated("anna", anna.secret);
    const Answer linked = Call(annaOnline, "Player-LinkAccount", Json::Object{{"pid", anna.playerId}});
    ASSERT_TRUE(linked.Ok()) << linked.error;
    EXPECT_EQ(linked.value["pid"], anna.playerId);
    EXPECT_EQ(Call(annaOnline, "Player-GetActivePlayer").value["pid"], anna.playerId);

    // An account that made its player under its own id has claimed that id for its install.
    const Device bo = federated("bo", std::string(40, 'b'));
    const Json boPlayer = Call(bo, "Player-CreateNewPlayer").value;
    ASSERT_TRUE(boPlayer["userID"].IsString());
    const Device posingAsBo{.id = boPlayer["userID"].AsString(), .secret = std::string(40, 'p')};
    EXPECT_EQ(Call(posingAsBo, "Auth-CreateToken", Json::Object{{"clientID", posingAsBo.id}}).error,
              "permission-denied");

    // A federated account without a player gets one under the id its client made up, and keeps it.
    const Device newcomer = federated("newcomer", std::string(40, 'n'));
    // Claims "made-up-id" for this install. The checks that follow try to reach it by making,
    // linking and signing in, each with another secret.
    const Json made =
        Call(newcomer, "Player-CreateLinkedPlayer", Json::Object{{"playerID", "made-up-id"}}).value;
    EXPECT_EQ(made["userID"], "made-up-id");
    // A second call with another id returns the first player, so an account cannot gather several.
    EXPECT_EQ(Call(newcomer, "Player-CreateLinkedPlayer", Json::Object{{"playerID", "other-id"}}).value,
              made);
    EXPECT_EQ(Call(stranger, "Player-CreateLinkedPlayer", Json::Object{{"playerID", "made-up-id"}}).error,
              "permission-denied");
    EXPECT_EQ(Call(stranger, "Player-LinkAccount", Json::Object{{"pid", "made-up-id"}}).error,
              "permission-denied");
    const Device posing{.id = "made-up-id", .secret = std::string(40, 'p')};
    EXPECT_EQ(Call(posing, "Auth-CreateToken", Json::Object{{"clientID", "made-up-id"}}).error,
              "permission-denied");

    // Nor does the id of an account that plays a player of another id.
    const std::string newcomerUid =
        Call(newcomer, "Player-LinkAccount", Json::Object{{"pid", "made-up-id"}}).value["uid"].AsString();
    // The account's own id differs from its player's id "made-up-id", and must be closed to other
    // installs too. Linking to the player it already has is used above to learn that id.
    const Device posingAsNewcomer{.id = newcomerUid, .secret = std::string(40, 'p')};
    EXPECT_EQ(Call(posingAsNewcomer, "Auth-CreateToken", Json::Object{{"clientID", newcomerUid}}).error,
              "permission-denied");
}

TEST_F(PlayerFunctions, TheDailyGiftComesOncePerDayWithAStreakThatWrapsAndBreaks) {
    const Device anna = NewPlayer("device-anna");
    // Days are counted in whole multiples of kDay. Starting from the next one puts every step
    // later than the present time, whatever the hour.
    const std::int64_t midnight = (now / kDay + 1) * kDay;
    struct Step {
        std::int64_t at;
        std::int64_t streak;
        std::size_t rewards;
    };
    // The third gift comes 23 hours after the second, because a new day counts and not a full 24
    // hours. The table has three boxes, so streak 2 is followed by 0. The last step skips a day;
    // without the break it would have been streak 1.
    const Step steps[] = {
        {midnight + 1 * kHour, 0, 1},    {midnight + 20 * kHour, 0, 0}, // the same day: nothing more
        {midnight + kDay + kHour, 1, 1}, {midnight + 2 * kDay, 2, 1},   // the next days
        {midnight + 3 * kDay, 0, 1},                                    // after the last box, the first
        {midnight + 5 * kDay, 0, 1},                                    // a day missed starts again
    };
    for (const Step& step : steps) {
        now = step.at;
        const Answer login = Call(anna, "Player-Login");
        ASSERT_TRUE(login.Ok()) << login.error;
        EXPECT_EQ(login.value["streak"], step.streak) << step.at;
        EXPECT_EQ(login.value["rewards"].Size(), step.rewards) << step.at;
        // The next gift is due at the coming midnight, also after a login that gave nothing.
        EXPECT_EQ(Record(anna, "player")["nextGiftAvailable"], (now / kDay + 1) * kDay);
    }
    // The gifts of streaks 0, 2, 0 and 0 pay 10, 30, 10 and 10 gems; the one at streak 1 holds no
    // gems.
    EXPECT_EQ(Gems(anna), 100u + 10 + 30 + 10 + 10);
}

TEST_F(PlayerFunctions, TheDailyGiftHoldsAHugePeriodAndAStoredStreakPastItsBoxes) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* what;
        std::int64_t periodHours;
        std::optional<std::int64_t> storedStreak;
        std::int64_t streak;
    };
    // Hours turned into milliseconds do not fit in 64 bits for the first two rows. A negative
    // streak counts as 0, so the next is 1, while one past the last box leads back to the first.
    // Adding 1 to the largest would overflow.
    const Case cases[] = {
        {"the largest period", kLargest, std::nullopt, 0},
        {"the smallest period", kSmallest, std::nullopt, 0},
        {"a negative streak", 24, -1, 1},
        {"the smallest streak", 24, kSmallest, 1},
        {"a streak past the last box", 24, 7, 0},
        {"the largest streak", 24, kLargest, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case needs a server of its own with its own table and store. The empty TestBody
        // makes the fixture a complete type that can be created by hand; gtest does not run SetUp
        // or TearDown for it, so it has to work from construction alone.
        struct : FunctionsTest {
            void TestBody() override {}
        } backend;
        // Doubled braces are fmt's way to write a single one.
        backend.WriteTable("daily_gift",
                           fmt::format(R"({{"periodHours": {}, "boxes": [[{{"id": "gems", "count": 10}}],
            [{{"id": "bomb", "count": 1}}], [{{"id": "gems", "count": 30}}]]}})",
                                       test.periodHours));
        const Device anna = backend.NewPlayer("device-anna");
        if (test.storedStreak) {
            // Yesterday's gift with a streak no table gives, as a damaged or older store may hold.
            Store store(backend.folder / "data" / "backend.sqlite");
            const std::string record = "players/" + anna.playerId;
            // Making the player has already stored this state. Only its gift is replaced and the
            // rest is written back as it was. The gift must date from yesterday: an older one
            // would break the streak, and the stored value would not matter.
            Json state = Json::Parse(store.ReadRecord(RecordSpace::State, record).value());
            state.Set("gift", Json::Object{
                                  {"last", backend.now - kDay}, {"streak", *test.storedStreak}, {"next", 0}});
            store.WriteRecord(RecordSpace::State, record, state.ToString());
        }
        const Answer login = backend.Call(anna, "Player-Login");
        ASSERT_TRUE(login.Ok()) << login.error;
        EXPECT_EQ(login.value["streak"], test.streak);
        EXPECT_EQ(login.value["rewards"].Size(), 1u);
    }
}

TEST_F(PlayerFunctions, TheStreakIsTheServersEvenWhenTheClientRewritesItsRecord) {
    const Device anna = NewPlayer("device-anna");
    ASSERT_TRUE(Call(anna, "Player-Login").Ok());
    Json player = Record(anna, "player");
    // Tries to make the gift due at once and to choose a friend code. The clock has not moved
    // since the first login, so a second gift could come just from the rewritten field.
    player.Set("nextGiftAvailable", 0);
    player.Set("friendCode", "STOLEN00");
    ASSERT_TRUE(Write(anna, "player/" + anna.playerId, player).Ok());

    EXPECT_EQ(Call(anna, "Player-Login").value["rewards"].Size(), 0u);
    const Answer code = Call(anna, "Player-GetFriendCode");
    ASSERT_TRUE(code.Ok());
    EXPECT_NE(code.value["code"], "STOLEN00");
    // The server's code has also replaced the client's in the record.
    EXPECT_EQ(Record(anna, "player")["friendCode"], code.value["code"]);
}

TEST_F(PlayerFunctions, TheInventoryUpgradeGivesBackTheFirstCharmOnce) {
    const Device anna = NewPlayer("device-anna");
    // A new player already has the first charm, so there is nothing to give back.
    EXPECT_EQ(Call(anna, "Player-UpgradeInventory").value["upgrades"], Json::Array());

    // An empty team, written by the player's own client, stands for a player who lost the charm.
    ASSERT_TRUE(Write(anna, "team/" + anna.playerId, Json::Parse(R"({"playerTeam": []})")).Ok());
    const Answer upgraded = Call(anna, "Player-UpgradeInventory");
    ASSERT_TRUE(upgraded.Ok()) << upgraded.error;
    EXPECT_EQ(upgraded.value["upgrades"], Json::Parse(R"([{"id": "corvel-roster", "count": 1}])"));
    EXPECT_EQ(Record(anna, "team")["playerTeam"].Size(), 1u);
    // The charm is back in the team, so a repeated call adds no second one.
    EXPECT_EQ(Call(anna, "Player-UpgradeInventory").value["upgrades"], Json::Array());
}

TEST_F(PlayerFunctions, AnotherPlayersRecordShowsOnlyWhatIsPublic) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");

    const Json own = Call(anna, "Player-GetPlayerByID", Json::Object{{"uid", anna.playerId}}).value["player"];
    // This field is present in the player's own view and serves as the sign of a full record.
    EXPECT_TRUE(own.Contains("lastPlayedInternal"));
    const Json other =
        Call(anna, "Player-GetPlayerByID", Json::Object{{"uid", ben.playerId}}).value["player"];
    // Counting the fields catches any further one that starts to show to others.
    EXPECT_EQ(other.Size(), 4u) << other.ToString();
    EXPECT_EQ(other["friendCode"], Record(ben, "player")["friendCode"]);
    EXPECT_EQ(Call(anna, "Player-GetPlayerByID", Json::Object{{"uid", "nobody"}}).error, "not-found");
}

} // namespace
} // namespace varelon::server

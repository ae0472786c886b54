#include "server/functions/functions_test.h"

namespace varelon::server {
namespace {

class PlayerFunctions : public FunctionsTest {};

TEST_F(PlayerFunctions, ANewPlayerStartsWithEverythingTheGameNeeds) {
    const Device anna = NewPlayer("device-anna");
    EXPECT_EQ(anna.playerId, "device-anna");

    const Json player = Record(anna, "player");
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
    ASSERT_TRUE(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "bombs"}}).Ok());
    const Json before = Record(anna, "player");

    const Answer again = Call(anna, "Player-CreateNewPlayer", Json::Object{{"displayName", "Other"}});
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.value, before);
    EXPECT_EQ(Gems(anna), 70u);
}

TEST_F(PlayerFunctions, AnAccountWithoutAPlayerHasAnEmptyActivePlayer) {
    Device device{.id = "device-new", .secret = std::string(40, 's')};
    const Answer token = Call(device, "Auth-CreateToken", Json::Object{{"clientID", device.id}});
    device.token = Request(Json::Object{{"op", "auth.customToken"}, {"customToken", token.value["token"]}})
                       .value["idToken"]
                       .AsString();

    const Answer active = Call(device, "Player-GetActivePlayer");
    ASSERT_TRUE(active.Ok());
    EXPECT_EQ(active.value["pid"], "");
}

TEST_F(PlayerFunctions, ADeviceIdSignsInOnlyFromTheInstallThatClaimedIt) {
    NewPlayer("device-anna");
    const Device thief{.id = "device-anna", .secret = std::string(40, 'g')};
    EXPECT_EQ(Call(thief, "Auth-CreateToken", Json::Object{{"clientID", "device-anna"}}).error,
              "permission-denied");
}

TEST_F(PlayerFunctions, TheDailyGiftComesOncePerDayWithAStreakThatWrapsAndBreaks) {
    const Device anna = NewPlayer("device-anna");
    const std::int64_t midnight = (now / kDay + 1) * kDay;
    struct Step {
        std::int64_t at;
        std::int64_t streak;
        std::size_t rewards;
    };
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
        EXPECT_EQ(Record(anna, "player")["nextGiftAvailable"], (now / kDay + 1) * kDay);
    }
    EXPECT_EQ(Gems(anna), 100u + 10 + 30 + 10 + 10);
}

TEST_F(PlayerFunctions, TheStreakIsTheServersEvenWhenTheClientRewritesItsRecord) {
    const Device anna = NewPlayer("device-anna");
    ASSERT_TRUE(Call(anna, "Player-Login").Ok());
    Json player = Record(anna, "player");
    player.Set("nextGiftAvailable", 0);
    player.Set("friendCode", "STOLEN00");
    ASSERT_TRUE(Write(anna, "player/" + anna.playerId, player).Ok());

    EXPECT_EQ(Call(anna, "Player-Login").value["rewards"].Size(), 0u);
    const Answer code = Call(anna, "Player-GetFriendCode");
    ASSERT_TRUE(code.Ok());
    EXPECT_NE(code.value["code"], "STOLEN00");
    EXPECT_EQ(Record(anna, "player")["friendCode"], code.value["code"]);
}

TEST_F(PlayerFunctions, AnotherPlayersRecordShowsOnlyWhatIsPublic) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");

    const Json own = Call(anna, "Player-GetPlayerByID", Json::Object{{"uid", anna.playerId}}).value["player"];
    EXPECT_TRUE(own.Contains("lastPlayedInternal"));
    const Json other =
        Call(anna, "Player-GetPlayerByID", Json::Object{{"uid", ben.playerId}}).value["player"];
    EXPECT_EQ(other.Size(), 4u) << other.ToString();
    EXPECT_EQ(other["friendCode"], Record(ben, "player")["friendCode"]);
    EXPECT_EQ(Call(anna, "Player-GetPlayerByID", Json::Object{{"uid", "nobody"}}).error, "not-found");
}

} // namespace
} // namespace varelon::server

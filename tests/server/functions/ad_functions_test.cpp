/*
 * Tests how an ad reward is held back until it is confirmed, either by a signed callback from an
 * ad network or by the player's own `Ads-ConfirmBonusVideo` call. The usual path is to send the
 * collection without waiting, confirm it with a second call, and then await the first answer. Time
 * is the fixture's `now`, which the tests move forward by hand to let requests wait or signatures
 * age.
 */
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "server/functions/functions_test.h"

#include <cstdlib>

namespace varelon::server {
namespace {

constexpr const char* kSecretSetting = "VARELON_AD_CALLBACK_SECRET";

class AdFunctions : public FunctionsTest {
public:
    AdFunctions() {
        // The environment belongs to the whole process, so the destructor removes the setting
        // again before other tests run.
        setenv(kSecretSetting, "TestSecret0123456789", 1);
    }
    ~AdFunctions() override {
        unsetenv(kSecretSetting);
    }

    /// The ad network's call, signed as the networks sign it.
    Json Confirmation(const std::string& playerId, std::string secret = "TestSecret0123456789") const {
        const std::string timestamp = std::to_string(now);
        // The hash covers the time, event, player, reward count and secret joined in this order,
        // so changing one of these fields afterwards no longer fits the signature. The event id is
        // fixed, which makes a second confirmation for the same player a repeat.
        const std::string signature = ToHex(Md5(AsBytes(timestamp + "EVENT" + playerId + "1" + secret)));
        return Json::Object{{"appUserId", playerId}, {"rewards", "1"},         {"eventId", "EVENT"},
                            {"loot", "adbonus"},     {"timestamp", timestamp}, {"signature", signature}};
    }
};

TEST_F(AdFunctions, TheRewardWaitsForTheAdNetworksWordAndIsGrantedOnce) {
    const Device anna = NewPlayer("device-anna");
    const std::int64_t collect =
        Send(CallRequest(anna, "Ads-GetAdRewards",
                         Json::Object{{"table", "adbonus"}, {"preserve", false}, {"pid", anna.playerId}}));
    now += 3000;
    // Gives the held request a chance to answer after three seconds; it must stay open, as nothing
    // has confirmed it yet.
    Connection().Poll();
    EXPECT_FALSE(Answered(collect));

    // Other calls go on meanwhile.
    EXPECT_TRUE(Call(anna, "Utility-GetTime").Ok());
    // An empty device stands for a caller who is not signed in, as the network has no player
    // account.
    const Answer confirmed = Call(Device{}, "Callbacks-RewardForAd", Confirmation(anna.playerId));
    ASSERT_TRUE(confirmed.Ok()) << confirmed.error;
    EXPECT_EQ(Call(Device{}, "Callbacks-RewardForAd", Confirmation(anna.playerId)).error, "already-exists");

    const Answer rewards = Await(collect);
    ASSERT_TRUE(rewards.Ok()) << rewards.error;
    EXPECT_EQ(rewards.value["rewards"],
              Json::Parse(R"([{"type": "MacaronData", "id": "bombMacaron", "quantity": 2}])"));
    EXPECT_EQ(ItemCount(anna, "bombMacaron"), 2u);

    // The word was used up by that collection.
    EXPECT_EQ(Call(anna, "Ads-GetAdRewards", Json::Object{{"table", "adbonus"}}).error, "deadline-exceeded");
    EXPECT_EQ(ItemCount(anna, "bombMacaron"), 2u);
}

TEST_F(AdFunctions, AnAdWithoutTheNetworksWordEndsWithinTwentySeconds) {
    const Device anna = NewPlayer("device-anna");
    const std::int64_t started = now;
    EXPECT_EQ(Call(anna, "Ads-GetAdRewards", Json::Object{{"table", "adbonus"}}).error, "deadline-exceeded");
    // Measured on `now`, in milliseconds.
    EXPECT_LT(now - started, 20'000);
}

TEST_F(AdFunctions, AForgedOrMisdirectedRewardIsRefused) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    EXPECT_EQ(Call(Device{}, "Callbacks-RewardForAd", Confirmation(anna.playerId, "guessed")).error,
              "permission-denied");

    Json tampered = Confirmation(anna.playerId);
    // Set after signing: the signature was made over "1", so "5" does not match it.
    tampered.Set("rewards", "5");
    EXPECT_EQ(Call(Device{}, "Callbacks-RewardForAd", tampered).error, "permission-denied");

    // A "pid" argument never makes someone else the caller.
    EXPECT_EQ(Call(ben, "Ads-GetAdRewards", Json::Object{{"table", "adbonus"}, {"pid", anna.playerId}}).error,
              "permission-denied");
    EXPECT_EQ(Call(anna, "Ads-GetAdRewards", Json::Object{{"table", "nosuch"}}).error, "not-found");

    // A server without the setting takes no callback, however it is signed.
    unsetenv(kSecretSetting);
    EXPECT_EQ(Call(Device{}, "Callbacks-RewardForAd", Confirmation(anna.playerId, "")).error,
              "permission-denied");
    // Put back so that the next callback gets past the check of its signature and is refused for
    // its age, with a different error.
    setenv(kSecretSetting, "TestSecret0123456789", 1);

    Json stale = Confirmation(anna.playerId);
    // The confirmation keeps the time at which it was signed, so it is an hour old when it is
    // sent.
    now += kHour;
    EXPECT_EQ(Call(Device{}, "Callbacks-RewardForAd", stale).error, "invalid-argument");
}

TEST_F(AdFunctions, OurOwnNetworkConfirmsOneBonusForEachWonLevelOrDailyGift) {
    const Device anna = NewPlayer("device-anna");
    EXPECT_EQ(Call(anna, "Ads-ConfirmBonusVideo").error, "permission-denied") << "no level won yet";
    EXPECT_EQ(Call(Device{}, "Ads-ConfirmBonusVideo").error, "unauthenticated");

    ASSERT_TRUE(Win(anna, "level1", 150).Ok());
    // Counted after the win, so that the final comparison sees just the 2 macarons of the ad.
    const std::uint64_t before = ItemCount(anna, "bombMacaron");
    const std::int64_t collect =
        Send(CallRequest(anna, "Ads-GetAdRewards", Json::Object{{"table", "adbonus"}}));
    const Answer confirmed = Call(anna, "Ads-ConfirmBonusVideo");
    ASSERT_TRUE(confirmed.Ok()) << confirmed.error;
    EXPECT_EQ(Call(anna, "Ads-ConfirmBonusVideo").error, "permission-denied") << "one bonus for one win";
    const Answer rewards = Await(collect);
    ASSERT_TRUE(rewards.Ok()) << rewards.error;
    EXPECT_EQ(ItemCount(anna, "bombMacaron"), before + 2);

    // The daily gift's rewards offer the video too, once a gift.
    ASSERT_GT(Call(anna, "Player-Login").value["rewards"].Size(), 0u);
    EXPECT_TRUE(Call(anna, "Ads-ConfirmBonusVideo").Ok()) << "a gift claimed";
    // A second login straight after the first brings no rewards, so there is no new gift to
    // confirm a video for.
    ASSERT_EQ(Call(anna, "Player-Login").value["rewards"].Size(), 0u);
    EXPECT_EQ(Call(anna, "Ads-ConfirmBonusVideo").error, "permission-denied") << "no new gift";
}

} // namespace
} // namespace varelon::server

/*
 * Buys offers as a fresh player and checks what each purchase leaves in that player's records. A
 * test first writes a store table or relies on the one the fixture supplies, then calls
 * Store-PurchaseWithCurrency and reads the wallet, backpack, team and hearts back from the server.
 * Players start with 100 gems, 1 ticket and 5 hearts, and the expected numbers build on that.
 * Purchases by one player add up within a test, so their order matters.
 */
#include "server/functions/functions_test.h"

#include <limits>

namespace varelon::server {
namespace {

class Granting : public FunctionsTest {};

TEST_F(Granting, ItemMacaronsBakeOneBoosterAtTheirCountAndStartAgain) {
    WriteTable("store",
               R"({"basic": {"macarons": {"price": 1, "contents": [{"id": "bombMacaron", "count": 3}]}}})");
    const Device anna = NewPlayer("device-anna");
    // Each row is the state after one more purchase of 3. Three macarons stay as they are; the
    // second purchase reaches 6, which becomes one bomb and leaves 0, so the third shows 3 again.
    const std::pair<std::uint64_t, std::uint64_t> afterEachBuy[] = {{3, 0}, {0, 1}, {3, 1}, {0, 2}};
    for (const auto& [macarons, bombs] : afterEachBuy) {
        ASSERT_TRUE(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "macarons"}}).Ok());
        EXPECT_EQ(ItemCount(anna, "bombMacaron"), macarons);
        EXPECT_EQ(ItemCount(anna, "bomb"), bombs);
    }
}

TEST_F(Granting, CharmMacaronsKeepCountingAndRaiseTheirCharmAtEachStep) {
    WriteTable("store",
               R"({"basic": {"macarons": {"price": 1, "contents": [{"id": "hummexMacaron", "count": 2}]}}})");
    const Device anna = NewPlayer("device-anna");
    // Reads the team afresh at each call and gives null while the charm has no entry, which keeps
    // "not owned yet" apart from level 0 in the rows below.
    const auto hummex = [&]() -> Json {
        const Json team = Record(anna, "team");
        for (const Json& entry : team["playerTeam"].AsArray()) {
            if (entry["id"] == Json("hummex-roster")) return entry["level"];
        }
        return Json();
    };
    // These macarons are not used up: the total grows by 2 per purchase and decides the level. At
    // 2 there is no charm, at 4 it joins at level 0, at 6 it rises to 1, 8 changes nothing, and 10
    // makes it 2.
    const std::pair<std::uint64_t, Json> afterEachBuy[] = {{2, Json()},  {4, Json(0)},  {6, Json(1)},
                                                           {8, Json(1)}, {10, Json(2)}, {12, Json(2)}};
    for (const auto& [macarons, level] : afterEachBuy) {
        ASSERT_TRUE(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "macarons"}}).Ok());
        EXPECT_EQ(ItemCount(anna, "hummexMacaron"), macarons);
        EXPECT_EQ(hummex(), level) << macarons;
    }
}

TEST_F(Granting, EachKindOfItemReachesItsRecord) {
    WriteTable("store", R"({"basic": {"test": {"price": 1, "contents": [{"id": "gems", "count": 10},
        {"id": "tickets", "count": 2}, {"id": "heart", "count": 3}, {"id": "bomb", "count": 2},
        {"id": "hummex", "count": 1}]}}})");
    const Device anna = NewPlayer("device-anna");
    // Leaves 4 hearts, so the 3 in the offer have room to count and are then cut off at 5.
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    const Answer bought = Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "test"}});
    ASSERT_TRUE(bought.Ok()) << bought.error;

    // 100 gems less the price of 1 plus 10 bought make 109; 1 ticket plus 2 make 3.
    EXPECT_EQ(Record(anna, "wallet"), Json::Parse(R"({"basicCurrency": 109, "ticketCurrency": 3})"));
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 5);
    EXPECT_EQ(ItemCount(anna, "bomb"), 2u);
    // Index 0 holds the charm a new player starts with. A bought charm is added after it and is
    // not made active.
    EXPECT_EQ(Record(anna, "team")["playerTeam"][1],
              Json::Parse(R"({"id": "hummex-roster", "level": 0, "active": false})"));
    EXPECT_EQ(Record(anna, "purchasehistory")["basic"]["test"][0]["storeID"], "test");
}

TEST_F(Granting, FullHeartsBuyNoMoreHearts) {
    WriteTable("store", R"({"basic": {"refill": {"price": 40, "contents": [{"id": "heart", "count": 5}]}}})");
    const Device anna = NewPlayer("device-anna");
    // An offer of hearts alone is refused when none would fit, and the refusal comes without
    // taking the 40 gems.
    EXPECT_EQ(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "refill"}}).error,
              "failed-precondition");
    EXPECT_EQ(Gems(anna), 100u);

    // With one heart gone the same offer goes through at full price: 4 + 5 is held at 5, and 100 -
    // 40 leaves 60 gems.
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    ASSERT_TRUE(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "refill"}}).Ok());
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 5);
    EXPECT_EQ(Gems(anna), 60u);
}

TEST_F(Granting, ThePriceIsTheServersAndAShortWalletBuysNothing) {
    const Device anna = NewPlayer("device-anna");
    // The call names an offer and carries no price; the 30 gems come from the server's table.
    ASSERT_TRUE(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "bombs"}}).Ok());
    EXPECT_EQ(Gems(anna), 70u);
    EXPECT_EQ(ItemCount(anna, "bomb"), 3u);

    // 29 is one gem short of the price, which tests the exact edge.
    ASSERT_TRUE(
        Write(anna, "wallet/" + anna.playerId, Json::Parse(R"({"basicCurrency": 29, "ticketCurrency": 0})"))
            .Ok());
    EXPECT_EQ(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "bombs"}}).error,
              "failed-precondition");
    EXPECT_EQ(Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "nothing"}}).error, "not-found");
    EXPECT_EQ(Gems(anna), 29u);
    EXPECT_EQ(ItemCount(anna, "bomb"), 3u);
}

TEST_F(Granting, CountsNearTheTopStayThereInsteadOfWrappingRound) {
    WriteTable("store", R"({"basic": {"all": {"price": 1, "contents": [{"id": "gems", "count": 11},
        {"id": "tickets", "count": 1}, {"id": "bomb", "count": 5}, {"id": "hummexMacaron", "count": 2},
        {"id": "bombMacaron", "count": 1}, {"id": "heart", "count": 9223372036854775807}]}}})");
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    const Device anna = NewPlayer("device-anna");
    // Without a missing heart the huge heart count would have nothing to fill. With 4 held, adding
    // the largest signed 64-bit number would overflow a signed sum.
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    // The wallet and the backpack are the player's own to write, so a client may put anything there.
    ASSERT_TRUE(Write(anna, "wallet/" + anna.playerId,
                      Json::Object{{"basicCurrency", kTop - 5}, {"ticketCurrency", kTop}})
                    .Ok());
    ASSERT_TRUE(
        Write(anna, "backpack/" + anna.playerId,
              Json::Object{{"items", Json::Array{Json::Object{{"id", "bomb"}, {"count", kTop - 2}},
                                                 Json::Object{{"id", "hummexMacaron"}, {"count", kTop}},
                                                 Json::Object{{"id", "bombMacaron"}, {"count", 3}}}}})
            .Ok());

    const Answer bought = Call(anna, "Store-PurchaseWithCurrency", Json::Object{{"buy", "all"}});
    ASSERT_TRUE(bought.Ok()) << bought.error;
    // The price comes off before the sum is capped: kTop - 5 - 1 + 11 passes the top and stays at
    // kTop. Charging after the cap would leave kTop - 1, and a wrapped sum would leave 4.
    EXPECT_EQ(Record(anna, "wallet"), Json(Json::Object{{"basicCurrency", kTop}, {"ticketCurrency", kTop}}));
    // kTop - 2 + 5 would wrap to 2 bombs.
    EXPECT_EQ(ItemCount(anna, "bomb"), kTop) << "also when a full set of macarons bakes one more";
    EXPECT_EQ(ItemCount(anna, "hummexMacaron"), kTop);
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 5);
}

} // namespace
} // namespace varelon::server

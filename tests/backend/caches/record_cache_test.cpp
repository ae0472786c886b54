/*
 * Exercises the caches that hold the player's records between the database and the game, on a fake
 * database that collects writes. A test plays the database by queueing its update messages and
 * drives the listeners by sending ticks. Edits change the cached record and are pushed, while
 * listeners hear of records when they arrive, gathered up to the next even tick. Hearts differ:
 * they show a change at once and go through the API instead of a push.
 */
#include "backend/caches/inventory_handlers.h"
#include "backend/caches/player_bonus_handler.h"
#include "backend/caches/progress_handlers.h"
#include "backend/caches/store_handler.h"
#include "backend/fake_db_service.h"
#include "core/bus_test.h"
#include "platform/engine/clock.h"
#include "platform/library/calendar.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;

// Keeps each record it hears, in order and with repeats, so a test can count deliveries as well as
// check their contents.
template <class T>
class Listener final : public Owner, public IDataListener<T> {
public:
    void DataUpdated(T record) override {
        heard.push_back(std::move(record));
    }

    std::vector<T> heard;
};

class RecordCaches : public BusTest {
public:
    // Plays the arrival of a record from the database. The message id is named by the caller and
    // the record type is deduced. The step means the cache has taken the record when this returns.
    template <MessageID kId, class T>
    void Arrive(T record) {
        MessageCenter::QueueMessage<kId>(std::move(record));
        Step();
    }

    // The number is the message's content and not a count of frames. Its being even or odd decides
    // whether the caches tell their listeners.
    void Tick(int count) {
        MessageCenter::QueueMessage<MessageID::Tick>(count);
        Step();
    }

    FakeDBService db;
};

TEST_F(RecordCaches, ListenersHearAtOnceAndThenAtTheNextEvenTickWithTheLatestRecord) {
    WalletHandler wallet(db);
    Listener<Wallet> listener;
    wallet.RegisterListener(listener);
    wallet.RegisterListener(listener);
    // Registering hands over the current record at once, here an empty wallet. The second
    // registration of the same listener adds nothing.
    EXPECT_THAT(listener.heard, ElementsAre(Wallet()));

    Tick(2);
    Arrive<MessageID::WalletUpdated>(Wallet{1, 0});
    Arrive<MessageID::WalletUpdated>(Wallet{2, 0});
    // An odd tick delivers nothing, so the records 1 and 2 are still held back. The even tick 4
    // then delivers just the latest, 3, and tick 6 stays silent because nothing has changed since.
    Tick(3);
    EXPECT_EQ(listener.heard.size(), 1u);
    Arrive<MessageID::WalletUpdated>(Wallet{3, 0});
    Tick(4);
    Tick(6);
    EXPECT_THAT(listener.heard, ElementsAre(Wallet(), Wallet{3, 0}));

    // Sent for immediate delivery, so no step is needed. Clearing does not wait for an even tick
    // either: listeners hear the empty record straight away.
    MessageCenter::QueueMessage<MessageID::ClearDBCache>(true, Delivery::Immediate);
    EXPECT_THAT(listener.heard, ElementsAre(Wallet(), Wallet{3, 0}, Wallet()));
    EXPECT_FALSE(wallet.HasValidData());
}

TEST_F(RecordCaches, AWriteIsStoredAndPushedButListenersWaitForTheEcho) {
    WalletHandler wallet(db);
    Arrive<MessageID::WalletUpdated>(Wallet{10, 0});
    // Lets the arrived record go out before anyone listens. What the listener hears later is then
    // just its greeting at registration.
    Tick(2);
    Listener<Wallet> listener;
    wallet.RegisterListener(listener);

    // Spending the whole 10 is allowed and leaves 0. The next spend of 1 is refused, which keeps
    // the unsigned amount from wrapping round.
    EXPECT_TRUE(wallet.SpendCurrency(10));
    EXPECT_FALSE(wallet.SpendCurrency(1));
    EXPECT_EQ(wallet.GetData().basicCurrency, 0u);
    EXPECT_EQ(db.LastPush<Wallet>().ToString(), R"({"basicCurrency":0,"ticketCurrency":0})");
    // An even tick, yet the listener still has one record. The write changed the cache and was
    // pushed, but no update has come back from the database.
    Tick(4);
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(RecordCaches, TheBackpackAddsAndRemovesWithoutGoingShort) {
    BackpackHandler backpack(db);
    EXPECT_EQ(backpack.GetQuantity("x"), 0u);
    // The list is present but empty, which is not the same as a backpack without a list. Before it
    // arrives, asking for a quantity gives 0.
    Arrive<MessageID::BackpackUpdated>(Backpack{std::vector<InventoryItem>()});

    backpack.AddItem("x", 2);
    backpack.AddItem("x", 3);
    EXPECT_THAT(*backpack.GetData().items, ElementsAre(InventoryItem{"x", 5}));
    // Taking all 5 leaves the item in the list with quantity 0. That entry is what still marks it
    // as seen.
    backpack.RemoveItem("x", 5);
    EXPECT_THAT(*backpack.GetData().items, ElementsAre(InventoryItem{"x", 0}));
    EXPECT_TRUE(backpack.HasSeenItem("x"));

    const InventoryItem stock[] = {{"a", 3}, {"b", 2}};
    backpack.AddItems(stock, {});
    // Removing must be all or nothing. In the first case 1 of 3 a could be taken, but 9 of 2 b
    // could not. In the second each row of 2 fits alone, but together they ask for 4 of 2. So the
    // rows have to be summed by id and checked before anything is deducted.
    const struct {
        const char* name;
        std::vector<InventoryItem> removed;
    } shortfalls[] = {
        {"one short", {{"a", 1}, {"b", 9}}},
        {"an id listed twice", {{"b", 2}, {"b", 2}}},
    };
    for (const auto& [name, removed] : shortfalls) {
        // Taken anew for each case, to show that a refused removal pushes nothing.
        const std::size_t writes = db.pushes.size();
        EXPECT_THROW(backpack.RemoveItems(removed), APIException) << name;
        EXPECT_EQ(backpack.GetQuantity("a"), 3u) << name;
        EXPECT_EQ(backpack.GetQuantity("b"), 2u) << name;
        EXPECT_EQ(db.pushes.size(), writes) << name;
    }
}

TEST_F(RecordCaches, TheTeamAddsNewCharmsAtLevelAAndStillWritesForOwnedOnes) {
    TeamHandler team(db);
    Arrive<MessageID::TeamUpdated>(Team{std::vector<Roster>{{"c1", 2, true}}});
    EXPECT_EQ(team.GetCharmLevel("c1"), 2);
    // A charm that is not owned gives 0, the same as a newly added one, so the level alone does
    // not tell whether a charm is owned.
    EXPECT_EQ(team.GetCharmLevel("c9"), 0);

    // Adding an owned charm changes nothing in the team but is still pushed.
    const std::string owned[] = {"c1"};
    team.AddCharm(owned);
    EXPECT_EQ(db.pushes.size(), 1u);
    // The id is listed twice and gives one entry at level 0. The owned c1 keeps its level 2.
    const std::string fresh[] = {"c2", "c2"};
    team.AddCharm(fresh);
    EXPECT_THAT(*team.GetData().playerTeam, ElementsAre(Roster{"c1", 2, true}, Roster{"c2", 0, false}));
}

TEST_F(RecordCaches, TheMapIsBuiltLevelByLevelAndIsReadyAtTheExpectedCount) {
    MapProgressHandler map(db);
    const auto& ready = Record<MessageID::MapReady>();
    const auto report = [&](std::string level, std::uint64_t score) {
        Arrive<MessageID::MapsUpdated>(Keyed<LevelStatus>{std::move(level), {score, 1}});
    };

    // MapReady is held back until as many different levels as this have been reported.
    map.SetExpectedLevelCount(3);
    report("1", 10);
    report("2", 20);
    EXPECT_TRUE(ready.empty());
    report("3", 30);
    EXPECT_EQ(ready.size(), 1u);
    // A second report for level 3 replaces its score, so the count stays at 3. The map is complete
    // already, and the report announces it again.
    report("3", 35);
    EXPECT_EQ(ready.size(), 2u);
    EXPECT_EQ(map.GetCompletedLevelCount(), 3);
    EXPECT_EQ(map.GetStatusForLevel("3"), (LevelStatus{35, 1}));
    EXPECT_EQ(map.GetStatusForLevel("9"), LevelStatus());

    // With no levels expected there is no report to wait for, so the map is ready from setting the
    // count alone.
    MapProgressHandler empty(db);
    empty.SetExpectedLevelCount(0);
    Step();
    EXPECT_EQ(ready.size(), 3u);
}

TEST_F(RecordCaches, HeartsShowTheChangeAtOnceWithinZeroToFive) {
    // Counts the consume and restore calls. The tasks it returns are default-constructed and carry
    // no hearts, so the numbers checked below come from the handler and the arrived record.
    struct Hearts final : IAPIHandler {
        Task<DateTime> GetTime() override {
            return {};
        }
        Task<LevelScoreResult> ReportLevelScore(std::string, std::int64_t, bool) override {
            return {};
        }
        Task<LevelLeaderboard> GetLeaderboard(std::string, std::int64_t) override {
            return {};
        }
        Task<PurchaseResult> BuyWithCurrency(std::string) override {
            return {};
        }
        Task<PlayerHearts> UpdateHearts() override {
            return {};
        }
        Task<PlayerHearts> ConsumeHeart() override {
            ++calls;
            return {};
        }
        Task<PlayerHearts> RestoreHeart() override {
            ++calls;
            return {};
        }
        int calls = 0;
    } api;
    PlayerHeartHandler hearts(db, api);
    Listener<PlayerHearts> listener;
    hearts.RegisterListener(listener);

    hearts.ConsumeHeart();
    Arrive<MessageID::PlayerHeartsChanged>(PlayerHearts{4, 0});
    // Going from 4 to 5 reaches the listener without a tick. The next restore stays at 5 but still
    // calls the API, which makes three calls together with the first consume.
    hearts.RestoreHeart();
    EXPECT_EQ(listener.heard.back().hearts, 5);
    hearts.RestoreHeart();
    EXPECT_EQ(hearts.GetData().hearts, 5);
    EXPECT_EQ(api.calls, 3);
    // The handler pushes no hearts of its own; changes go through the API.
    EXPECT_TRUE(db.pushes.empty());
}

TEST_F(RecordCaches, ThePlayerRecordTakesAPushTokenThatCameFirstAndEditsNeedARecord) {
    PlayerHandler player(db);
    EXPECT_THROW(player.SetPlayerName("Ann"), APIException);
    // A token may come before the record. It is held without a push and written once the record
    // arrives, whereas a name change without a record throws.
    player.UpdateToken("t1");
    EXPECT_TRUE(db.pushes.empty());

    Arrive<MessageID::PlayerUpdated>(PlayerData{.userID = "p1", .lang = 10});
    EXPECT_EQ(db.pushes.size(), 1u);
    EXPECT_EQ(player.GetData().fcm, "t1");
    player.UpdateToken("t2");
    // An echo that still carries the old token arrives after t2 was set. The newer token must win,
    // both in the cache and in the last push.
    Arrive<MessageID::PlayerUpdated>(PlayerData{.userID = "p1", .fcm = "t1", .lang = 10});
    EXPECT_EQ(player.GetData().fcm, "t2");
    EXPECT_EQ(db.LastPush<PlayerData>()["fcm"].AsString(), "t2");
    const std::size_t writes = db.pushes.size();
    // The language is 10 already, so nothing is written.
    player.SetLanguagePreference(10);
    EXPECT_EQ(db.pushes.size(), writes);
    player.UpdateLastPlayed();
    // The record keeps whole milliseconds, so the expected time is rounded the same way. The
    // comparison relies on the clock giving both reads the same millisecond.
    EXPECT_EQ(player.GetData().LastPlayed(), FromUnixMilliseconds(ToUnixMilliseconds(Clock::UtcNow())));
}

TEST_F(RecordCaches, MetadataWritesOnlyRealChangesOfTheTauntMute) {
    MetadataHandler metadata(db);
    MessageCenter::QueueMessage<MessageID::MuteTaunts>(true);
    Step();
    // The mute is already on when this arrives, so it adds no second push. The step in between
    // makes sure the first one has been applied.
    MessageCenter::QueueMessage<MessageID::MuteTaunts>(true);
    Step();
    EXPECT_EQ(db.pushes.size(), 1u);
    EXPECT_EQ(db.LastPush<PlayerMetadata>()["m"].ToString(), R"({"t":true})");
}

TEST_F(RecordCaches, ThePrivacyAnswersAreNewsOnTheBusEvenWhenTheirWriteIsNeverEchoed) {
    // What waits for the answers hears them on the bus; this database echoes nothing, as one that refused
    // the write would not.
    MetadataHandler metadata(db);
    const auto& heard = Record<MessageID::MetadataUpdated>();
    // The message comes from the handler itself and not from an echo, so listeners on the bus get
    // the answers whatever becomes of the write.
    metadata.UpdatePrivacy({.didRespond = true, .age = 30, .allowCollection = true});
    Step();

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].privacy.didRespond);
    EXPECT_EQ(heard[0].privacy.age, 30);
    EXPECT_TRUE(db.LastPush<PlayerMetadata>()["pvc"]["i"].AsBool());
}

TEST_F(RecordCaches, TheStoreJoinsItsPricesAndOffersOnlyBundlesForThisVersion) {
    // The client runs as version 1.4.9.0. A bundle that needs 1.5 is left out, and one that needs
    // 1.4 is offered.
    StoreHandler store(db, {1, 4, 9, 0});
    Store catalogue;
    catalogue.basic.emplace();
    catalogue.iap.emplace();
    catalogue.iap->Set("new", {._minVersion = "1.5"});
    catalogue.iap->Set("old", {.description = "Old"});
    catalogue.newIAP.emplace();
    catalogue.newIAP->Set("later", {._minVersion = "1.4"});
    Arrive<MessageID::StoreUpdated>(catalogue);
    // The catalogue alone is not enough: the store is ready once the prices have come too.
    EXPECT_FALSE(store.IsReady());

    Arrive<MessageID::StoreUpdated>(LiveStorePrice{{"old", 99}});
    const Store ready = store.GetStore();
    EXPECT_TRUE(store.IsReady());
    // The bundles of the second list have been moved into the first, so readers have one list to
    // go through.
    EXPECT_FALSE(ready.newIAP);
    std::vector<std::string> offered;
    for (const auto& [id, bundle] : *ready.iap) {
        offered.push_back(id + "=" + bundle.storeID);
    }
    // Each bundle gets its key as its store id. The order is that of the catalogue with the merged
    // bundles at the end, not alphabetical. A bundle without a price, such as later, is still
    // listed.
    EXPECT_THAT(offered, ElementsAre("old=old", "later=later"));
    EXPECT_EQ(store.GetByID("old").GetFormattedTitle(), "Old");
    EXPECT_THROW(store.GetByID("new"), std::out_of_range);
}

TEST_F(RecordCaches, PushedBonusesReplaceTheirIdInPlaceAndExpiredOnesGo) {
    PlayerBonusHandler bonuses(db);
    // Far from the few frames that the test steps.
    const std::int64_t now = ToUnixMilliseconds(Clock::UtcNow());
    // One hour ahead in milliseconds.
    const std::int64_t later = now + 3'600'000;
    const PlayerBonus expired{.bonusID = "b1", .expires = now - 1};
    // Pushed before any record has arrived, even an expired bonus is held.
    bonuses.PushBonuses(std::span(&expired, 1));
    EXPECT_EQ(bonuses.AllBonuses().size(), 1u);

    // The arriving record replaces the whole list, so the b1 pushed above gives way to the one in
    // the record.
    Arrive<MessageID::PlayerBonusesUpdated>(
        PlayerBonuses{std::vector<PlayerBonus>{{.bonusID = "b1", .useCount = 1, .expires = later},
                                               {.bonusID = "b2", .end = now, .expires = later}}});
    // The b1 here takes the place of the existing one and keeps its position before b2. The b3
    // expires at a time that has already been reached, so it is dropped and two remain.
    const PlayerBonus pushed[] = {{.bonusID = "b1", .useCount = 0, .expires = later},
                                  {.bonusID = "b3", .expires = now}};
    bonuses.PushBonuses(pushed);
    const auto all = bonuses.AllBonuses();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].bonusID, "b1");
    EXPECT_EQ(all[0].useCount, 0);
    EXPECT_EQ(all[1].bonusID, "b2");
    // Both bonuses are inactive although neither has expired. Expiry decides what stays in the
    // list, and being active is judged separately.
    EXPECT_EQ(bonuses.InactiveBonuses().size(), 2u);
    EXPECT_TRUE(bonuses.ActiveBonuses().empty());
}

} // namespace
} // namespace varelon

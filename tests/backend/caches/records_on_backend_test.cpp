/*
 * Plays a sign-in, a won level, a purchase, a friend request and a map update through the composed
 * handlers, with the server functions answering behind them. The fixture writes its small tables,
 * starts the backend and then composes the services; the tests resolve handlers from that
 * container and step until records arrive. What a handler changes goes to the server and comes
 * back as a record, so most checks wait for a value instead of reading it once. The amounts the
 * tests expect follow from the tables in the constructor.
 */
#include "backend/api/api_handlers.h"
#include "backend/auth/auth_handler.h"
#include "backend/caches/inventory_handlers.h"
#include "backend/caches/record_handlers.h"
#include "backend/composition/cloud_installer.h"
#include "backend/friends/friend_list.h"
#include "core/messages/message_center.h"
#include "platform/library/disk/files.h"
#include "server/backend_fixture.h"
#include "server/functions/server_functions.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;

/// The record caches and the API handlers as the game composes them, on the real kit and the game's
/// server functions, with small tables of their own.
class RecordsOnTheBackend : public BackendTest {
public:
    // The function hook and the tables are in place before Start. Compose comes last because its
    // installer takes *app.
    RecordsOnTheBackend() {
        extraFunctions = [](server::FunctionRegistry& registry) {
            server::RegisterServerFunctions(registry);
        };
        WriteTable("client", R"({"version":{"major":1,"minor":0}})");
        WriteTable("levels",
                   R"({"L1":{"starThresholds":[100,200,300]},"L2":{"starThresholds":[100,200,300]}})");
        WriteTable("items",
                   R"({"gems":{"type":"CurrencyData","currency":"Diamonds"},"mallet":{"type":"BonusItem"},
                                "corvel":{"type":"CharmItem","charm":"charm-corvel"}})");
        // A new player's starting state, on which the later sums rest: 150 basic currency, three
        // mallets, five hearts and one charm.
        WriteTable("players", R"({"hearts":{"max":5,"minutesPerHeart":30},
                                  "wallet":{"basicCurrency":150,"ticketCurrency":1},"charm":"charm-corvel",
                                  "items":[{"id":"mallet","count":3}],
                                  "names":{"first":["Sunny"],"second":["Plum"]},"suggestions":6})");
        WriteTable("store", R"({"basic":{"mallet3":{"price":30,"contents":[{"id":"mallet","count":3}]}}})");
        // A first win brings one mallet, and each new star brings 5 gems, which the items table
        // maps to Diamonds.
        WriteTable("level_rewards",
                   R"({"firstWin":[{"id":"mallet","count":1}],"gemsPerNewStar":5,"gems":"gems"})");
        Start();
        Compose();
    }

    void WriteTable(const std::string& name, std::string_view json) {
        WriteFileAtomically(tables / (name + ".json"), json);
    }

    // Runs again after Restart to build the services over the restarted app. Message listeners are
    // added after it, since it initializes the message center.
    void Compose() {
        MessageCenter::Initialize();
        CloudInstaller{.app = *app, .functionsAddress = ""}.Install(RunLong());
        RunLong().Services().CreateEager();
    }

    template <class T>
    T& Resolve() {
        return RunLong().Services().Resolve<T>();
    }

    /// Signs a new device player in, and answers its id once its records have arrived.
    std::string NewPlayer(const std::string& name) {
        Resolve<IAuthHandler>().CreateNewAccount("device-" + name, PlayerCreationParams(name));
        // The wallet alone is waited for. Other records may still be on their way, so a test that
        // needs the team or the hearts waits for them itself.
        EXPECT_TRUE(StepUntil([&] { return Resolve<WalletHandler>().HasValidData(); }));
        return Resolve<IPlayerHandler>().GetData().userID;
    }

    /// What the game's ticker does once a second, so that the caches tell their listeners.
    void Tick() {
        MessageCenter::QueueMessage<MessageID::Tick>(++ticks);
    }

    // Steps until a handler's task is done and hands back its result. Tasks that come straight
    // from the kit go through Await instead.
    template <class T>
    T AwaitTask(Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    int ticks = 0;
};

TEST_F(RecordsOnTheBackend, ANewPlayerWinsAndBuysAndARestartFindsItAllAgain) {
    const std::string pid = NewPlayer("Ann");
    ASSERT_FALSE(pid.empty());
    // These references belong to the first composition. After the restart the test resolves the
    // handlers again.
    auto& wallet = Resolve<IWalletHandler>();
    auto& backpack = Resolve<IBackpackHandler>();
    EXPECT_EQ(wallet.GetData().basicCurrency, 150u);
    EXPECT_EQ(backpack.GetQuantity("mallet"), 3u);
    ASSERT_TRUE(StepUntil([&] { return Resolve<ITeamHandler>().Has("charm-corvel"); }));
    ASSERT_TRUE(StepUntil([&] { return Resolve<IPlayerHeartHandler>().GetData().hearts == 5; }));

    // The level's board starts, taking its heart, and is won.
    AwaitTask(Resolve<IAPIHandler>().ConsumeHeart());
    // 250 reaches the thresholds 100 and 200 but not 300, hence two stars.
    const LevelScoreResult win = AwaitTask(Resolve<IAPIHandler>().ReportLevelScore("L1", 250, false));
    EXPECT_EQ(win.stars, 2);
    auto& map = Resolve<IMapHandler>();
    ASSERT_TRUE(StepUntil([&] { return map.GetStatusForLevel("L1") == LevelStatus{250, 2}; }));
    // The same score again is neither a first win nor a new star, so it brings no rewards and
    // leaves the sums below unchanged.
    const LevelScoreResult again = AwaitTask(Resolve<IAPIHandler>().ReportLevelScore("L1", 250, false));
    EXPECT_TRUE(again.rewards.empty());

    const PurchaseResult bought = AwaitTask(Resolve<IAPIHandler>().BuyWithCurrency("mallet3"));
    EXPECT_EQ(bought.bought.size(), 1u);
    // Three mallets at the start, one for the first win and three from the store make 7.
    ASSERT_TRUE(StepUntil([&] { return backpack.GetQuantity("mallet") == 3u + 1 + 3; }));
    // 150 at the start, plus 5 for each of two stars, minus the price of 30, makes 130.
    ASSERT_TRUE(StepUntil([&] { return wallet.GetData().basicCurrency == 150u + 2 * 5 - 30; }));

    // Spending on the client is the protocol: the wallet is written whole and stays written.
    EXPECT_TRUE(wallet.SpendCurrency(10));
    // Gives the written wallet time to reach the server before the restart drops the client.
    Step(10);

    Restart();
    Compose();
    // Shared with the listener, which holds its own copy of the pointer.
    const auto& ready = std::make_shared<std::vector<bool>>();
    MessageCenter::AddListener<MessageID::MapReady>(owner, [ready] { ready->push_back(true); });
    Resolve<IAuthHandler>().RefreshUser(pid, pid);
    Step(5);
    Resolve<IAuthHandler>().RefreshPlayer();
    ASSERT_TRUE(StepUntil([&] { return Resolve<WalletHandler>().HasValidData(); }));
    // 130 less the 10 spent on the client: the server kept the wallet as the client wrote it.
    EXPECT_EQ(Resolve<IWalletHandler>().GetData().basicCurrency, 120u);
    const MapScoreData completed = AwaitTask(Resolve<ILevelsAPIHandler>().GetMapCompletion());
    EXPECT_EQ(completed.completed, 1);
    // The map learns how many levels to expect from the server's count, here one, and MapReady is
    // awaited after that.
    Resolve<IMapHandler>().SetExpectedLevelCount(completed.completed);
    ASSERT_TRUE(StepUntil([&] { return !ready->empty(); }));
    EXPECT_EQ(Resolve<IMapHandler>().GetStatusForLevel("L1"), (LevelStatus{250, 2}));
}

TEST_F(RecordsOnTheBackend, AFriendRequestReachesTheMailboxWithItsSenderAndAcceptingMakesFriends) {
    NewPlayer("Ann");
    const std::string code = Resolve<IPlayerHandler>().GetData().friendCode;
    ASSERT_FALSE(code.empty());

    // A second install with its own sign-in plays the other side. It calls the server functions
    // directly and has no composed handlers.
    const auto other = OtherInstall("bo");
    const CloudUser bo = Await(other->Auth().SignInWithCredential(CloudCredential::Test("bo")));
    Await(other->Functions().Call("Player-CreateNewPlayer",
                                  Json::Object{{"displayName", "Bo"}, {"ageGate", false}, {"age", 0}}));
    Await(other->Functions().Call("Player-AddFriendByCode", Json::Object{{"code", code}}));

    auto& mailbox = Resolve<IMailboxHandler>();
    // The request and its sender's name can arrive at different times, so the condition asks for
    // both. Ticking inside it lets the caches tell their listeners while the test waits.
    ASSERT_TRUE(StepUntil([&] {
        Tick();
        const auto requests = mailbox.GetFriendRequests();
        return requests.size() == 1 && requests[0].fromDisplayName == "Bo";
    })) << mailbox.GetFriendRequests().size();
    const FriendRequest request = mailbox.GetFriendRequests()[0];
    EXPECT_EQ(request.fromPlayerId, bo.uid);

    auto& friends = Resolve<IFriendListHandler>();
    const auto accepted = AwaitTask(friends.AcceptFriendRequestFromPlayer(request.fromPlayerId));
    ASSERT_TRUE(accepted.success);
    // Accepting takes two calls: the friend list's call makes the friendship on the server, and
    // this one settles the request in the mailbox.
    mailbox.AcceptRequest(request);
    ASSERT_TRUE(StepUntil([&] {
        Tick();
        const auto list = friends.GetFriendList();
        return list.size() == 1 && list[0].displayName == "Bo";
    }));
    EXPECT_TRUE(friends.IsFriend(bo.uid));
    EXPECT_TRUE(mailbox.GetFriendRequests().empty());

    // An unknown code comes back as an unsuccessful result, not as a fault of the task, so Result
    // can be read here.
    const auto unknown = AwaitTask(friends.AddFriendByCode("NO-SUCH-CODE"));
    EXPECT_FALSE(unknown.success);
    log.TakeErrors();
}

TEST_F(RecordsOnTheBackend, TheMapCountsEachLevelAndLeavesOutAMalformedOne) {
    NewPlayer("Ann");
    const auto ready = std::make_shared<int>(0);
    MessageCenter::AddListener<MessageID::MapReady>(owner, [ready] { ++*ready; });
    auto& map = Resolve<IMapHandler>();
    // Set before the levels are written, so that the map can tell when the two well-formed ones
    // are in.
    map.SetExpectedLevelCount(2);

    // Writes the levels on the server directly. The entry "bad" holds a string where an object
    // belongs.
    Await(app->Functions().Call(
        "Test-SetLevels",
        Json::Object{
            {"levels",
             Json::Parse(R"({"L1":{"score":10,"stars":1},"bad":"oops","L2":{"score":20,"stars":2}})")}}));
    ASSERT_TRUE(StepUntil([&] { return *ready > 0; }));
    // Two of the three entries count. The malformed one costs a single logged error and does not
    // hold back its neighbours.
    EXPECT_EQ(map.GetCompletedLevelCount(), 2);
    EXPECT_EQ(map.GetStatusForLevel("L2"), (LevelStatus{20, 2}));
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    // Fetching the same records again must not count them twice: the total stays 2 and does not
    // grow to 4.
    Await(Resolve<IDBService>().RefreshAll());
    Step(2);
    EXPECT_EQ(map.GetCompletedLevelCount(), 2);
    log.TakeErrors();
}

} // namespace
} // namespace varelon

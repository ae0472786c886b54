/*
 * Runs the backend operations against a fake function caller that records what it is asked for. A
 * test starts an operation on a service, the facade or a handler, steps frames until its task is
 * done, and then looks at the recorded call, the result or the error log. Failures are checked in
 * two styles: tasks of a plain value, which fault and log an error, and tasks of a Result, which
 * leave the failure to the caller.
 */
#include "backend/api/area_api_handlers.h"
#include "backend/api/area_api_services.h"
#include "backend/api/cloud_api_service.h"
#include "backend/api/player_api_service.h"
#include "backend/fake_function_caller.h"
#include "platform/library/calendar.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

// Supplies the player ID that the ad rewards call has to send as "pid".
class FakeDBHandler final : public IDBHandler {
public:
    std::optional<std::string> PlayerID() const override {
        return "p1";
    }
    bool Connected() const override {
        return true;
    }
    void SignOut() override {}
    void SetOfflineMode(bool /*isOffline*/) override {}
    void Resume() override {}
    void Pause() override {}
};

class FakeAuthAPI final : public IAuthAPIService {
public:
    Task<Result<AuthToken>> CreateToken(std::string /*uid*/) override {
        return TaskFromResult(Result(AuthToken()));
    }
};

// Fails each REST request, so the utility operations in the table below can only pass by going
// through the function caller.
class NoRest final : public IRestService {
protected:
    Task<Result<Json>> Send(std::string /*path*/, std::optional<std::string> /*body*/) override {
        return TaskFromResult(Result<Json>(std::make_exception_ptr(HttpRequestError("down"))));
    }
};

// Answers the time with 86,400,000 milliseconds, which is one day, and fails the other two calls.
// The handler tests get one reply to convert and two failures to deal with.
class UnusedUtility final : public IUtilityAPIService {
public:
    Task<Result<RemoteTime>> GetTime() override {
        return TaskFromResult(Result(RemoteTime{86'400'000}));
    }
    Task<Result<ClientVersion>> GetVersion() override {
        return TaskFromResult(Result<ClientVersion>(std::make_exception_ptr(std::runtime_error("HTTP 500"))));
    }
    Task<Result<EmptyResponse>> SendSupportEmail(std::string, std::string) override {
        return TaskFromResult(Result<EmptyResponse>(std::make_exception_ptr(std::runtime_error("refused"))));
    }
};

class ServerFunctions : public EngineTest {
public:
    // Steps the engine until the task is done and hands out its result. Tests that expect a fault
    // step by hand instead and look at the status or the fault.
    template <class T>
    T Await(const Task<T>& task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    // The members are wired in order of declaration: fakes first, then the services on top of the
    // caller, then the facade, then the handlers. Moving one above something it is built from
    // would hand it an object that does not exist yet.
    FakeFunctionCaller caller;
    FakeDBHandler dbHandler;
    FakeAuthAPI auth;
    UnusedUtility utility;
    PlayerAPIService player{caller};
    FriendAPIService friends{caller};
    HeartsAPIService hearts{caller};
    LevelsAPIService levels{caller};
    ParcelsAPIService parcels{caller};
    StoreAPIService store{caller};
    AdAPIService ads{caller, dbHandler};
    NoRest rest;
    // This one talks to the function caller, while the facade and the utility handler are given
    // the fake above.
    UtilityAPIService utilityService{caller, rest};
    CloudAPIService facade{auth, hearts, levels, parcels, player, store, utility};
    PlayerAPIHandler playerHandler{player};
    HeartsAPIHandler heartsHandler{facade};
    LevelsAPIHandler levelsHandler{levels};
    StoreAPIHandler storeHandler{store};
    UtilityAPIHandler utilityHandler{utility};
    APIHandler api{heartsHandler, levelsHandler, storeHandler, utilityHandler};
};

TEST_F(ServerFunctions, EachOperationCallsItsFunctionWithItsKeysAndTypes) {
    const struct {
        // Takes the fixture as a parameter, so the lambdas in the table need no captures.
        std::function<Task<>(ServerFunctions&)> start;
        std::string name;
        std::string arguments;
        // The two flags are independent: CreateLinkedPlayer carries a token without requiring
        // authentication, and SendTaunt does the reverse. tokenFirst means that the call's data
        // already holds an "auth" key, which the expected arguments leave out.
        bool requireAuth;
        bool tokenFirst;
    } cases[] = {
        {[](auto& t) -> Task<> {
             // The user ID passed to CreateNewPlayer is not among the expected arguments, whereas
             // CreateLinkedPlayer does send its player ID.
             PlayerCreationParams params("Ann");
             params.age = 9;
             co_await t.player.CreateNewPlayer("u1", params);
         },
         "Player-CreateNewPlayer", R"({"displayName":"Ann","ageGate":false,"age":9})", false, false},
        {[](auto& t) -> Task<> { co_await t.player.CreateLinkedPlayer("p1", PlayerCreationParams("Bo")); },
         "Player-CreateLinkedPlayer", R"({"playerID":"p1","displayName":"Bo","ageGate":false,"age":0})",
         false, true},
        {[](auto& t) -> Task<> { co_await t.player.GetPlayerByID("p2"); }, "Player-GetPlayerByID",
         R"({"uid":"p2"})", false, false},
        {[](auto& t) -> Task<> { co_await t.player.GetAccountActivePlayer(); }, "Player-GetActivePlayer",
         "{}", false, true},
        {[](auto& t) -> Task<> { co_await t.player.SendTauntToPlayer("p2", "7", 5'000'000'000); },
         "Player-SendTaunt", R"({"player":"p2","level":"7","score":5000000000})", true, false},
        {[](auto& t) -> Task<> { co_await t.friends.AcceptFriendRequest("p3"); }, "Player-SendFriendRequest",
         R"({"uid":"p3"})", true, false},
        {[](auto& t) -> Task<> { co_await t.api.ReportLevelScore("12", 1200, true); }, "Levels-ReportScore",
         R"({"id":"12","score":1200,"adSeen":true})", true, true},
        {[](auto& t) -> Task<> { co_await t.facade.ReceiveParcel("x"); }, "Parcels-AcceptParcels",
         R"({"parcels":["x"]})", true, true},
        {[](auto& t) -> Task<> { co_await t.parcels.AcceptParcels({}); }, "Parcels-AcceptParcels",
         R"({"parcels":[]})", true, true},
        {[](auto& t) -> Task<> { co_await t.ads.GetAdRewards("adbonus", false); }, "Ads-GetAdRewards",
         R"({"table":"adbonus","preserve":false,"pid":"p1"})", true, true},
        {[](auto& t) -> Task<> { co_await t.api.BuyWithCurrency("s1"); }, "Store-PurchaseWithCurrency",
         R"({"buy":"s1"})", true, true},
        {[](auto& t) -> Task<> { co_await t.utilityService.GetTime(); }, "Utility-GetTime", "{}", false,
         false},
        {[](auto& t) -> Task<> { co_await t.utilityService.SendSupportEmail("a@b.c", "Hi"); },
         "Support-SendSupportMail", R"({"replyTo":"a@b.c","body":"Hi"})", false, false},
    };
    // Some rows guard a detail: the taunt's score of 5,000,000,000 does not fit into 32 bits, and
    // a single parcel received through the facade must be sent as a list of one.
    for (const auto& [start, name, arguments, requireAuth, tokenFirst] : cases) {
        const Task<> task = start(*this);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); })) << name;
        ASSERT_FALSE(caller.calls.empty()) << name;
        // The recorded calls pile up over the whole table, so the last one belongs to this row.
        EXPECT_EQ(caller.calls.back().name, name);
        EXPECT_EQ(caller.LastArguments(), arguments) << name;
        EXPECT_EQ(caller.calls.back().requireAuth, requireAuth) << name;
        EXPECT_EQ(caller.calls.back().data.Contains("auth"), tokenFirst) << name;
    }
}

TEST_F(ServerFunctions, TheValueStyleLogsAFailureOnceOnTheWayAndTheResultStyleHandsItBack) {
    caller.failing = {"Levels-ReportScore", "Ads-GetAdRewards", "Player-UpgradeInventory",
                      "Player-SendTaunt"};

    // The failure passes through more than one layer on its way up, yet only one error may be
    // logged. Taking the errors also empties the log for the checks that follow.
    const Task<LevelScoreResult> report = api.ReportLevelScore("1", 5, false);
    ASSERT_TRUE(StepUntil([&] { return report.IsDone(); }));
    EXPECT_THAT(report.Fault(), testing::NotNull());
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    // In the Result style the task is still faulted, but nothing is logged for it.
    const Task<Result<AdRewardResult>> ad = AdAPIHandler(ads).GetAdRewards("adbonus", false);
    ASSERT_TRUE(StepUntil([&] { return ad.IsDone(); }));
    EXPECT_EQ(ad.Status(), TaskStatus::Faulted);
    ad.Fault();
    EXPECT_TRUE(log.TakeErrors().empty());

    // Start-up waits on this one, so it ends with a result whatever the call did.
    const auto upgrade = Await(playerHandler.UpdatePlayerInventory());
    EXPECT_TRUE(upgrade.success);
    EXPECT_TRUE(upgrade.Value.upgrades.empty());
    // The taunt is on the failing list too, yet its handler reports success and logs nothing.
    EXPECT_TRUE(Await(playerHandler.SendTauntToPlayer("p2", "1", 3)).success);
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST_F(ServerFunctions, UtilityRepliesAreConvertedOrOnlyAwaited) {
    // One day after the Unix epoch is 2 January 1970.
    EXPECT_EQ(Await(api.GetTime()), FromCalendar({1970, 1, 2}));

    const Task<ClientVersion> version = utilityHandler.GetVersion();
    ASSERT_TRUE(StepUntil([&] { return version.IsDone(); }));
    EXPECT_EQ(version.Status(), TaskStatus::Faulted);
    version.Fault();
    EXPECT_EQ(log.TakeErrors().size(), 1u);

    // The fake refuses the mail, but the handler only waits for the reply, so its own task
    // succeeds.
    const Task<> mail = utilityHandler.SendSupportEmail("a@b.c", "Hello");
    ASSERT_TRUE(StepUntil([&] { return mail.IsDone(); }));
    EXPECT_TRUE(mail.Succeeded());
}

TEST_F(ServerFunctions, ALeaderboardIsLoggedWhenItArrives) {
    caller.replies["Levels-GetLeaderboard"] =
        Json::Parse(R"({"id":"3","leaderboard":[{"player":"p1","rank":1}]})");
    const LevelLeaderboard board = Await(api.GetLeaderboard("3", 10));
    ASSERT_EQ(board.leaderboard.size(), 1u);
    // Only the beginning of the line is matched, so further fields of an entry do not matter.
    EXPECT_EQ(log.Count(R"(Retrieved leaderboard: {"id":"3","leaderboard":[{"player":"p1")"), 1);
}

} // namespace
} // namespace varelon

/*
 * Runs the function caller and the login token against the real kit, with a connection that the
 * test switches by hand. A call without authentication goes straight out, while one that needs it
 * waits for the connection and then for a token from the auth service. Tests step the game until a
 * call is done and count log lines to see how often a token was fetched. Shifting the clock makes
 * a held token grow old.
 */
#include "backend/auth/cloud_auth_service.h"
#include "backend/composition/cloud_installer.h"
#include "backend/services/cloud_function_caller.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "server/backend_fixture.h"
#include "server/functions/server_functions.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Connected or not, as the test says.
class SwitchedConnection final : public IDBHandler {
public:
    // No player id is offered; the tests vary the connection alone.
    std::optional<std::string> PlayerID() const override {
        return std::nullopt;
    }
    bool Connected() const override {
        return connected;
    }
    void SignOut() override {}
    void SetOfflineMode(bool) override {}
    void Resume() override {}
    void Pause() override {}

    // Starts disconnected, so a test that needs a signed call to finish has to set this first.
    bool connected = false;
};

/// The call layer and the token on the real kit, for a signed-in test player.
class ServerCalls : public BackendTest {
public:
    // The player is signed in before the services are installed, and the caller is built last
    // because it needs both the app's functions and the service container.
    ServerCalls() {
        extraFunctions = [](server::FunctionRegistry& registry) {
            server::RegisterServerFunctions(registry);
        };
        WriteFileAtomically(tables / "client.json", std::string_view(R"({"version":{"major":1,"minor":0}})"));
        Start();
        MessageCenter::Initialize();
        SignInPlayer("ann");
        CloudInternalInstaller{.app = *app, .functionsAddress = ""}.Install(RunLong());
        // A caller of the test's own, so that it watches the switchable connection. The auth
        // service is handed over lazily and shared with the container, so tests can inspect the
        // same token.
        caller.emplace(app->Functions(), Lazy<CloudAuthService>(RunLong().Services()), connection);
    }

    template <class T>
    T& Resolve() {
        return RunLong().Services().Resolve<T>();
    }

    Task<Json> Call(std::string name, CallArguments data, bool requireAuth) {
        return caller->CallFunction(std::move(name), std::move(data), requireAuth);
    }

    SwitchedConnection connection;
    std::optional<CloudFunctionCaller> caller;
};

TEST_F(ServerCalls, AnUnsignedCallSendsTheVersionAndNothingElseOfItsOwn) {
    // The connection is still off, yet the call finishes: without authentication it neither waits
    // nor fetches a token.
    const auto reply = Call("Player-GetActivePlayer", CallArguments{{"v", "0.0"}}, false);
    ASSERT_TRUE(StepUntil([&] { return reply.IsDone(); }));
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_EQ(log.Count("Method requires authentication"), 0);
    EXPECT_TRUE(Resolve<CloudAuthService>().CurrentToken().empty());
}

TEST_F(ServerCalls, ASignedCallWaitsForTheConnectionWithoutLimit) {
    const auto reply = Call("Test-ReadGems", CallArguments(), true);
    // Thirty seconds without a connection neither fail the call nor repeat its log line.
    StepSeconds(30);
    EXPECT_FALSE(reply.IsDone());
    EXPECT_EQ(log.Count("Method requires authentication. Refreshing token..."), 1);

    // Once connected, the same waiting call goes on by itself, fetches one token and succeeds.
    connection.connected = true;
    ASSERT_TRUE(StepUntil([&] { return reply.IsDone(); }, 2));
    EXPECT_TRUE(reply.Succeeded()) << MessageOf(reply.Fault());
    EXPECT_FALSE(Resolve<CloudAuthService>().CurrentToken().empty());
    EXPECT_EQ(log.Count("[Auth] The login token was updated."), 1);
}

TEST_F(ServerCalls, AFunctionsRefusalIsLoggedOnceWithItsCode) {
    connection.connected = true;
    // The id is an array where a level's name is expected, so the function refuses it.
    const auto reply = Call("Levels-ReportScore", CallArguments{{"id", Json::Array{}}}, true);
    ASSERT_TRUE(StepUntil([&] { return reply.IsDone(); }));
    EXPECT_TRUE(reply.Fault());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::StartsWith("[APIService] invalid-argument -> ")));
}

TEST_F(ServerCalls, AHeldTokenIsUsedForAnHourFromTheStartOfItsFetch) {
    auto& auth = Resolve<CloudAuthService>();
    // The log line written at each token update stands in for a count of fetches.
    const auto count = [&] { return log.Count("[Auth] The login token was updated."); };
    const auto fetchToken = [&](bool force) {
        const auto fetch = auth.GetToken(force);
        EXPECT_TRUE(StepUntil([&] { return fetch.IsDone(); }));
    };

    fetchToken(false);
    EXPECT_EQ(count(), 1);
    // At 59 minutes the held token is still used. One more minute makes exactly 60, which is
    // already too old, so the second fetch comes then.
    Clock::ShiftUtc(std::chrono::minutes(59));
    fetchToken(false);
    EXPECT_EQ(count(), 1);
    Clock::ShiftUtc(std::chrono::minutes(1));
    fetchToken(false);
    EXPECT_EQ(count(), 2);
    // Forcing fetches a new token even though the held one is fresh.
    fetchToken(true);
    EXPECT_EQ(count(), 3);

    auth.SignOut();
    EXPECT_FALSE(auth.IsAuthenticated());
    // With no user the fetch still finishes, leaving one log line and no token.
    fetchToken(false);
    EXPECT_EQ(log.Count("[Auth] Auth Service has no user. Ignoring token refresh."), 1);
}

TEST_F(ServerCalls, ATokenThatNeverCameIsFetchedAgainAtTheNextCall) {
    auto& auth = Resolve<CloudAuthService>();
    // The kit's user signs out while the token is on its way, so that the fetch fails.
    const auto failed = auth.GetToken(true);
    app->Auth().SignOut();
    ASSERT_TRUE(StepUntil([&] { return failed.IsDone(); }));
    EXPECT_TRUE(failed.Fault());
    EXPECT_FALSE(auth.IsAuthenticated());

    SignInPlayer("ann");
    // Not forced on purpose: the failed fetch must not count as a held token, or this call would
    // make do without fetching.
    const auto again = auth.GetToken(false);
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    EXPECT_TRUE(again.Succeeded());
    EXPECT_EQ(auth.CurrentToken(), Await(app->Auth().GetIdToken(false)));
}

} // namespace
} // namespace varelon

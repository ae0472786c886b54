/*
 * Checks the server through its HTTP front: framed calls on a websocket, plain GET calls and the
 * game's own client, with connections cut and servers stopped in between. A fixture starts the
 * server on loopback, and a test then talks to it through a raw socket client, the game's app
 * object or a one-shot GET. Much of it rests on one rule: a request is known by its client key and
 * its id together, so the same pair sent again gets the kept reply, while a new key or a new id
 * runs the call. Gem totals serve as the count of how often a grant took effect. One test drives
 * the store directly to pin down how long replies are kept.
 */
#include "backend_fixture.h"
#include "platform/cloud/http_transport.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "server/store.h"
#include "server/wire_client.h"

#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <gmock/gmock.h>

#include <ranges>
#include <thread>

namespace varelon {
namespace {

namespace websocket = boost::beast::websocket;
using testing::ElementsAre;

/// The wire client, with the test sign-in of developer mode.
class RawClient : public WireClient {
public:
    using WireClient::WireClient;

    /// The sign-in's reply.
    Json SignIn(const std::string& name) {
        // The ids 1 and 2 are fixed, so tests number their own requests from 3 up. It also means
        // that a second sign-in of the same name under the same key is a resend of the first, not
        // a new sign-in, which the restart test relies on.
        Json reply =
            Ask(Json::Object{{"id", 1},
                             {"op", "auth.credential"},
                             {"credential", Json::Object{{"providerId", "test"}, {"idToken", name}}}});
        // Taken before the next request, because Test-BecomePlayer acts for whoever the token
        // names.
        token = reply["value"]["idToken"].AsString();
        Ask(Json::Object{{"id", 2}, {"op", "fn.call"}, {"name", "Test-BecomePlayer"}});
        return reply;
    }
};

// Thirty-two hex digits, a form the server accepts. Sockets opened with this key count as one
// client, so a test that wants a second client must pass another key.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Runs the backend fixture with its HTTP server on, so that the tests can reach it by port.
class OverHttp : public BackendTest {
public:
    OverHttp() {
        // Must be set before Start, which brings the server up.
        overHttp = true;
        Start();
    }
};

// One grant of 5 gems is sent three times with id 3 and the same key: twice on the first socket
// and once on a second. The wallet must grow by 5 only once.
TEST_F(OverHttp, AResentCallTakesEffectOnceOnTheSameSocketAndOnANewOne) {
    Json first;
    std::string token;
    {
        RawClient client(http->Port(), kKey);
        client.SignIn("ada");
        const Json grant = Json::Object{
            {"id", 3}, {"op", "fn.call"}, {"name", "Test-Grant"}, {"data", Json::Object{{"amount", 5}}}};
        first = client.Ask(grant);
        token = client.token;
        EXPECT_EQ(client.Ask(grant), first);
        // The connection breaks before the player hears; the game resends on a new one.
        client.ws.close(websocket::close_code::normal);
    }
    RawClient again(http->Port(), kKey);
    again.token = token;
    const Json grant = Json::Object{
        {"id", 3}, {"op", "fn.call"}, {"name", "Test-Grant"}, {"data", Json::Object{{"amount", 5}}}};
    EXPECT_EQ(again.Ask(grant), first);
    EXPECT_EQ(first["value"]["gems"], Json(5));

    // The token is the same, so the player is the same, but the key differs. Id 3 is therefore new
    // for this client and the grant runs: 5 + 5 = 10.
    RawClient otherDevice(http->Port(), std::string(32, 'c'));
    otherDevice.token = token;
    EXPECT_EQ(otherDevice.Ask(grant)["value"]["gems"], Json(10)) << "another client's ids are its own";
}

TEST_F(OverHttp, ACallResentAfterTheServerWentDownBetweenItsCommitAndItsReplyTakesEffectOnce) {
    std::string token;
    Json signedIn;
    {
        RawClient client(http->Port(), kKey);
        signedIn = client.SignIn("ada");
        token = client.token;
    }
    // Carries the token in the message itself, since the first use hands it straight to a
    // connection with no RawClient in between.
    const auto grant = [&](int id) {
        return Json(Json::Object{{"id", id},
                                 {"op", "fn.call"},
                                 {"name", "Test-Grant"},
                                 {"token", token},
                                 {"data", Json::Object{{"amount", 5}}}});
    };
    // The call commits, and the server dies before its reply leaves: the reply is lost on the way.
    Json lost;
    {
        // Connects to the service in process under the same key, so the call runs and commits
        // while its reply ends up in `lost` and never crosses a socket. That stands for a server
        // that dies between the commit and the send.
        auto connection = service->Connect([&](Json message) { lost = std::move(message); }, kKey);
        connection->Handle(grant(3));
    }
    ASSERT_EQ(lost["value"]["gems"], Json(5));
    // Nothing the old server held in memory can answer now, so the resends below are matched by
    // what the store kept.
    Restart();

    RawClient again(http->Port(), kKey);
    EXPECT_EQ(again.SignIn("ada"), signedIn) << "a resent sign-in is answered as it was, tokens and all";
    again.token = token;
    EXPECT_EQ(again.Ask(grant(3)), lost) << "the resend is answered as the first was";
    EXPECT_EQ(again.Ask(grant(4))["value"]["gems"], Json(10)) << "a new call runs";
    RawClient otherClient(http->Port(), std::string(32, 'c'));
    otherClient.token = token;
    // The total goes 5 for the lost call, 10 for id 4 and 15 here. The resend of id 3 under the
    // first key added nothing.
    EXPECT_EQ(otherClient.Ask(grant(3))["value"]["gems"], Json(15)) << "another client's ids are its own";

    // A call that failed changed nothing and kept nothing; neither does its resend.
    const Json refused =
        Json::Object{{"id", 5}, {"op", "fn.call"}, {"name", "Test-GrantThenRefuse"}, {"token", token}};
    {
        // The reply is dropped, as in a lost connection. The function grants before it refuses, so
        // the total of 15 read below shows that neither this run nor the resend left its grant
        // behind.
        auto connection = service->Connect([](Json) {}, kKey);
        connection->Handle(refused);
    }
    Restart();
    RawClient last(http->Port(), kKey);
    last.token = token;
    EXPECT_EQ(last.Ask(refused)["error"]["code"], Json("invalid-argument"));
    EXPECT_EQ(last.Call("Test-ReadGems")["value"], Json(15));

    // The kept sign-in holds its tokens, which the store's file never shows, nor the key they are kept under.
    std::string stored;
    // SQLite in write-ahead mode can hold recent commits in the "-wal" file before they reach the
    // main one, so both are searched. The second file need not exist.
    for (const char* name : {"backend.sqlite", "backend.sqlite-wal"}) {
        if (std::filesystem::exists(folder / "server" / name))
            stored += ReadTextFile(folder / "server" / name);
    }
    // Guards the searches below: if nothing had been read, each secret would be missing from an
    // empty string and the checks would pass without proving anything.
    ASSERT_NE(stored.find("\"ada\""), std::string::npos) << "the store's own data is there to be read";
    const std::pair<const char*, std::string> secrets[] = {
        {"the refresh token", signedIn["value"]["refreshToken"].AsString()},
        {"the ID token", signedIn["value"]["idToken"].AsString()},
        {"the client key", kKey},
    };
    for (const auto& [name, secret] : secrets)
        EXPECT_EQ(stored.find(secret), std::string::npos) << name;
}

/// A server with a held reply that takes what the server's own side confirmed, once, as an ad's reward does.
class HeldOverHttp : public BackendTest {
public:
    // The extra function has to be in place before Start, so that the server knows it when the
    // first call comes.
    HeldOverHttp() {
        overHttp = true;
        extraFunctions = [](server::FunctionRegistry& functions) {
            functions.Add("Test-CollectConfirmed", [](server::CallContext& call) {
                const std::string player = call.RequirePlayer();
                // Leaves the call open instead of answering it. The poll gives no value while the
                // confirmation is missing and the reply once it is there; if 5 seconds pass first,
                // onTimeout supplies the reply.
                call.HoldReply({
                    .poll = [player](server::CallContext& later) -> std::optional<Json> {
                        if (later.Records().ReadState("confirmed/" + player).IsNull()) return std::nullopt;
                        // Writing null clears the confirmation in the same step that grants the
                        // gem, so a later poll finds nothing to collect and cannot grant it twice.
                        later.Records().WriteState("confirmed/" + player, Json());
                        const std::string path = "wallet/" + player + "/gems";
                        const std::int64_t gems = later.Records().Read(path).TryInt64().value_or(0) + 1;
                        later.Records().Write(path, gems);
                        return Json(gems);
                    },
                    .limit = std::chrono::milliseconds(5000),
                    .onTimeout = [](server::CallContext&) { return Json("never confirmed"); },
                });
                // Not the reply that the player gets: with a held reply, that comes from the poll
                // or the timeout above.
                return Json();
            });
        };
        Start();
    }
};

TEST_F(HeldOverHttp, AHeldReplyResentOnANewSocketAfterItsSocketBrokeIsAnsweredOnce) {
    std::string token;
    std::string player;
    const auto collect = [&] {
        return Json(
            Json::Object{{"id", 3}, {"op", "fn.call"}, {"name", "Test-CollectConfirmed"}, {"token", token}});
    };
    {
        RawClient client(http->Port(), kKey);
        client.SignIn("ada");
        token = client.token;
        player = client.Call("Test-BecomePlayer")["value"]["pid"].AsString();
        client.Send(collect().ToString());
        // Gives the server time to receive the call and hold its reply before the socket closes.
        // Without the wait, the test might break the connection before there was anything held.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The socket breaks while the reply is held, before the ad network confirms.
        client.ws.close(websocket::close_code::normal);
    }
    // Confirms while the player has no socket at all, so the reward has to wait for, or be kept
    // until, the resend.
    service->CallInternal("Test-Confirm", Json::Object{}, player);

    RawClient again(http->Port(), kKey);
    again.token = token;
    // The new client shares its key with the first, so its own ids start far above those already
    // used. A repeated id would bring back an old reply instead of running the call.
    again.lastId = 200;
    const Json answered = again.Ask(collect());
    // The poll adds one gem to what it finds in the wallet, so 51 means 50 were there before it
    // ran.
    EXPECT_EQ(answered["value"], Json(51)) << answered.ToString();
    // A fresh run could not give this reply: the confirmation has been used up, so it would wait
    // and end as "never confirmed".
    EXPECT_EQ(again.Ask(collect()), answered) << "asked again, it is answered as it was";
    EXPECT_EQ(again.Call("Test-ReadGems")["value"], Json(51)) << "the reward was given once";
}

// Drives the store with made-up times, so a day passes without waiting. KeepAnswer takes the
// client, the id, the time, the reply, the time before which older replies are dropped, and how
// many to keep for that client.
TEST(KeptAnswers, AClientKeepsItsLatestRepliesForADay) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder. What an earlier run left there is removed first, as old replies would change
    // the results.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("kept-answers-{}", ::getpid());
    std::filesystem::remove_all(folder);
    {
        server::Store store(folder / "backend.sqlite");
        const std::int64_t day = 24 * 60 * 60 * 1000;
        store.Begin();
        // With a limit of 4, keeping ids 1 to 10 leaves 7, 8, 9 and 10. The reply for "b" counts
        // apart, so it pushes out none of them.
        for (std::int64_t id = 1; id <= 10; ++id)
            store.KeepAnswer("a", id, 1000, fmt::format("reply {}", id), 0, 4);
        store.KeepAnswer("b", 1, 1000, "b's reply", 0, 4);
        store.Commit();
        EXPECT_EQ(store.FindAnswer("a", 10), "reply 10");
        EXPECT_EQ(store.FindAnswer("a", 7), "reply 7");
        EXPECT_EQ(store.FindAnswer("a", 6), std::nullopt) << "past the last four";
        EXPECT_EQ(store.FindAnswer("b", 1), "b's reply");

        store.Begin();
        // The time is one day and 1 ms after 1000, and the cutoff is that time less a day: 1001.
        // Replies kept at 1000 are thus just too old.
        store.KeepAnswer("a", 11, 1000 + day + 1, "reply 11", 1001, 4);
        store.Rollback();
        EXPECT_EQ(store.FindAnswer("a", 11), std::nullopt) << "kept only with its transaction";
        store.Begin();
        store.KeepAnswer("a", 11, 1000 + day + 1, "reply 11", 1001, 4);
        store.Commit();
        // The reply for "b" went when one was kept for "a": age is judged across clients, while
        // the limit of four holds for each client.
        EXPECT_EQ(store.FindAnswer("b", 1), std::nullopt) << "a day old";
        EXPECT_EQ(store.FindAnswer("a", 11), "reply 11");
    }
    // Runs after the inner scope has destroyed the store, so its database is closed before its
    // files go.
    std::filesystem::remove_all(folder);
}

TEST_F(OverHttp, BadBodiesGetACodedErrorOrAClosedConnectionAndChangeNothing) {
    RawClient client(http->Port(), kKey);
    client.SignIn("ada");
    // Sends the text as it is and gives the error code of the reply, or "closed" when no message
    // comes because the connection ended.
    const auto refusal = [&](const std::string& text) {
        client.Send(text);
        const auto message = client.Next();
        return message ? (*message)["error"]["code"].AsString() : std::string("closed");
    };
    // The brackets balance and the object is complete, so this is well-formed JSON: it is the 200
    // levels of nesting, not a syntax error, that sets it apart from the cases before.
    std::string deep = R"({"id":7,"op":"db.set","path":"wallet/x","value":)";
    deep += std::string(200, '[') + std::string(200, ']') + "}";

    EXPECT_EQ(refusal("not json at all"), "invalid-argument");
    EXPECT_EQ(refusal(R"(["an array"])"), "invalid-argument");
    EXPECT_EQ(refusal(R"({"op":"fn.call","name":"Test-Grant"})"), "invalid-argument") << "no id";
    EXPECT_EQ(refusal(deep), "invalid-argument");
    EXPECT_EQ(client.Ask(Json::Object{{"id", 8}, {"op", "fn.call"}, {"name", "Test-ReadGems"}})["value"],
              Json())
        << "nothing was written";

    // The path alone is 2,097,152 characters long. This case comes last because it costs the
    // connection, and the client could ask nothing after it.
    EXPECT_EQ(refusal(R"({"id":9,"op":"db.get","path":")" + std::string(2 << 20, 'x') + "\"}"), "closed");
}

// Mixes two kinds of request that need no sign-in, even ids fetching the configuration and odd ids
// signing in anonymously, to show that they draw on a limit together.
TEST_F(OverHttp, AFloodOfCallsWithoutASignInIsRefusedWithACode) {
    RawClient client(http->Port(), kKey);
    int refused = 0;
    int answered = 0;
    for (int id = 1; id <= 200; ++id) {
        // A token that proves nothing spares no sign-in from the allowance.
        Json request = id % 2 == 0
                           ? Json(Json::Object{{"id", id}, {"op", "config.fetch"}})
                           : Json(Json::Object{{"id", id}, {"op", "auth.anonymous"}, {"token", "forged"}});
        const Json reply = client.Ask(std::move(request));
        if (reply["error"]["code"] == Json("resource-exhausted")) {
            ++refused;
        } else {
            // Counts whatever is not refused for the flood, other errors included. With 200 calls,
            // the two bounds below let between 60 and 99 of them through.
            ++answered;
        }
    }
    EXPECT_GT(refused, 100);
    EXPECT_GE(answered, 60) << "a burst is let through";
}

TEST_F(OverHttp, OnABrokenConnectionTheGameHearsItAndItsPendingCallGoesThroughOnceOnReconnect) {
    const std::string player = SignInPlayer("ada");
    std::vector<std::string> heard;
    const auto connected = app->Database().Reference(".info/connected");
    const auto listener = connected.ListenToValue(
        {owner, [&](const DatabaseEvent& event) { heard.push_back(event.snapshot.RawJson()); }});
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 1; }));

    // Read while the server still exists, because the new one must listen on the same port for the
    // game to find it again.
    const auto port = http->Port();
    http.reset();
    ASSERT_TRUE(StepUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return heard.size() == 2;
    }));
    // Made with no server to answer, so it must stay pending, neither failing nor finishing, until
    // the reconnect.
    auto call = app->Functions().Call("Test-Grant", Json::Object{{"amount", 3}});
    StepSeconds(1);
    EXPECT_FALSE(call.IsDone());

    http = std::make_unique<server::HttpServer>(service, server::HttpServerOptions{.port = port});
    http->Start();
    ASSERT_TRUE(StepUntil(
        [&] {
            // Stepping the game moves its own clock, but the sockets need real time, so each check
            // lets a little of it pass.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return call.IsDone() && heard.size() == 3;
        },
        60));
    // The wallet was empty, so 3 is the total after one grant. A reply from a second run would say
    // 6.
    EXPECT_EQ(call.Result()["gems"], Json(3));
    EXPECT_THAT(heard, ElementsAre("true", "false", "true"));
}

TEST_F(OverHttp, AfterAnOutageLongerThanTheSignInsLifeThePendingCallsAndListenersGoThroughRenewed) {
    const std::string player = SignInPlayer("ada");
    std::vector<std::string> gems;
    const auto wallet = app->Database().Reference("wallet/" + player + "/gems");
    // Events that carry an error are left out, so the list holds only wallet values and its last
    // entry is the latest one heard.
    const auto listener = wallet.ListenToValue({owner, [&](const DatabaseEvent& event) {
                                                    if (!event.error)
                                                        gems.push_back(event.snapshot.RawJson());
                                                }});
    ASSERT_TRUE(StepUntil([&] { return gems.size() == 1; }));

    const auto port = http->Port();
    http.reset();
    StepSeconds(0.5);
    // Sent while the token is fresh, and held by the transport until the server is back, two hours on.
    auto first = app->Functions().Call("Test-Grant", Json::Object{{"amount", 3}});
    auto second = app->Functions().Call("Test-Grant", Json::Object{{"amount", 4}});
    // Makes the sign-in's token too old while the first two calls already wait. The third is made
    // after that, so calls from both sides of the expiry have to go through.
    Clock::Advance(2 * 60 * 60);
    auto third = app->Functions().Call("Test-Grant", Json::Object{{"amount", 5}});

    // The server comes back, and the game goes on until `done`.
    const auto serveAgainUntil = [&](const std::function<bool()>& done) {
        // Only the HTTP side is built anew. The service and its data have lived on through the
        // outage, so the totals carry over.
        http = std::make_unique<server::HttpServer>(service, server::HttpServerOptions{.port = port});
        http->Start();
        return StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            60);
    };
    ASSERT_TRUE(serveAgainUntil([&] { return first.IsDone() && second.IsDone() && third.IsDone(); }));
    // The totals give away the order: 3, then 3 + 4 = 7, then 7 + 5 = 12. Had the second call run
    // first, it would have answered 4.
    EXPECT_EQ(first.Result()["gems"], Json(3));
    EXPECT_EQ(second.Result()["gems"], Json(7)) << "in the order they were made";
    EXPECT_EQ(third.Result()["gems"], Json(12));
    // Waits for the last value only, which leaves open whether the listener also hears the totals
    // in between.
    ASSERT_TRUE(StepUntil([&] { return !gems.empty() && gems.back() == "12"; }))
        << "the listener hears again";

    // A second outage as long, later in the same run, is renewed the same way.
    http.reset();
    StepSeconds(0.5);
    Clock::Advance(2 * 60 * 60);
    auto fourth = app->Functions().Call("Test-Grant", Json::Object{{"amount", 6}});
    ASSERT_TRUE(serveAgainUntil([&] { return fourth.IsDone(); }));
    EXPECT_EQ(fourth.Result()["gems"], Json(18));
    ASSERT_TRUE(StepUntil([&] { return !gems.empty() && gems.back() == "18"; }))
        << "the listener hears after the second outage too";
}

/// A plain GET, as a health check or an ad network's callback makes it, through a proxy that names the client
/// in "X-Forwarded-For" when `forwarded` is given (one field for each of its lines): the status and the body.
std::pair<int, std::string> Get(std::uint16_t port, const std::string& target,
                                const std::string& forwarded = {}) {
    namespace beast = boost::beast;
    // Everything here blocks, and a failed connect, write or read throws
    // boost::system::system_error. The test of Stop counts on that to see that the port is closed.
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    boost::asio::ip::tcp::resolver resolver(io);
    stream.connect(resolver.resolve("127.0.0.1", std::to_string(port)));
    beast::http::request<beast::http::empty_body> request(beast::http::verb::get, target, 11);
    request.set(beast::http::field::host, "127.0.0.1");
    // Uses insert, since set would replace the field of the line before. With the default empty
    // text, no field is sent.
    for (const auto line : std::views::split(forwarded, '\n'))
        if (!line.empty()) request.insert("X-Forwarded-For", std::string_view(line.begin(), line.end()));
    beast::http::write(stream, request);
    beast::flat_buffer buffer;
    beast::http::response<beast::http::string_body> response;
    beast::http::read(stream, buffer, response);
    return {static_cast<int>(response.result_int()), response.body()};
}

TEST_F(OverHttp, PlainRequestsReachTheHealthCheckAndTheFunctionsThatNeedNoSignIn) {
    // Test-Confirm does exist, as the held-reply test calls it from the server's side, but from
    // outside it is answered as not found. Its body has no line break at the end, unlike that of
    // an unknown address, and the comparison is exact.
    const std::pair<const char*, std::pair<int, std::string>> cases[] = {
        {"/healthz", {200, "ok\n"}},
        {"/v1/fn/Test-Version", {200, R"({"version":"1.2"})"}},
        {"/v1/fn/Test-Grant", {401, "Sign in first"}},
        {"/v1/fn/Test-Confirm", {404, "Not found"}},
        {"/somewhere/else", {404, "Not found\n"}},
    };
    for (const auto& [target, answer] : cases) {
        EXPECT_EQ(Get(http->Port(), target), answer) << target;
    }
}

TEST_F(OverHttp, AFloodOfPlainCallsIsRefusedWithACode) {
    int refused = 0;
    for (int call = 0; call < 120; ++call) {
        const auto [status, body] = Get(http->Port(), "/v1/fn/Test-Version");
        if (status == 429) ++refused;
    }
    // All 120 calls come from one address with no proxy named, so they share one allowance, and at
    // most 89 may pass.
    EXPECT_GT(refused, 30);
}

/// How many of a burst of plain calls are refused, each through a proxy that names the client of its number.
int RefusedOf(std::uint16_t port, int calls, const std::function<std::string(int)>& forwarded) {
    int refused = 0;
    for (int call = 0; call < calls; ++call) {
        if (Get(port, "/v1/fn/Test-Version", forwarded(call)).first == 429) ++refused;
    }
    return refused;
}

TEST_F(OverHttp, BehindAProxyThatTheOperatorTrustsEachClientHasAnAllowanceOfItsOwn) {
    // A second server on the same service, with a port and options of its own; the fixture's
    // server trusts no proxy.
    server::HttpServer proxied(service, {.trustedProxies = {"10.0.0.0/8", "127.0.0.1"}});
    proxied.Start();
    const auto client = [](int call) { return fmt::format("203.0.113.{}", call % 100); };
    // The number wraps at 100, so calls 100 to 119 reuse the first twenty addresses and no client
    // makes more than two calls.
    EXPECT_EQ(RefusedOf(proxied.Port(), 120, client), 0) << "each of a hundred players has a burst";
    // A player who names someone else for every call is still the one the proxy heard from, last in the list.
    const auto forging = [](int call) {
        return fmt::format("198.51.100.{}, 192.0.2.7, 10.1.2.3", call % 100);
    };
    EXPECT_GT(RefusedOf(proxied.Port(), 120, forging), 30);
    // The same with the client's own field first and the field that the proxy added after it.
    const auto forgingApart = [](int call) { return fmt::format("198.51.100.{}\n192.0.2.8", call % 100); };
    EXPECT_GT(RefusedOf(proxied.Port(), 120, forgingApart), 30);
}

TEST_F(OverHttp, TheForwardedHeaderOfAPeerThatNoOneTrustsIsIgnored) {
    // Loopback is trusted only when named, so the test's own server, which names none, shares one allowance.
    const auto client = [](int call) { return fmt::format("203.0.113.{}", call % 100); };
    EXPECT_GT(RefusedOf(http->Port(), 120, client), 30);

    server::HttpServer elsewhere(service, {.trustedProxies = {"10.0.0.0/8", "::1"}});
    elsewhere.Start();
    EXPECT_GT(RefusedOf(elsewhere.Port(), 120, client), 30);

    // A host name, prefixes longer than the 32 bits of IPv4 or the 128 of IPv6, and one that is no
    // number. The constructor itself throws, so a bad setting shows before the server starts.
    for (const char* wrong : {"proxy.example.org", "10.0.0.0/33", "10.0.0.0/x", "::1/129"}) {
        EXPECT_THROW(server::HttpServer(service, {.trustedProxies = {wrong}}), std::runtime_error) << wrong;
    }
}

TEST_F(OverHttp, StopEndsARunThatWaitsForSignals) {
    server::HttpServer other(service, {});
    std::thread serving([&] { other.Run(true); });
    // Nothing orders the two threads, so this may come before or after Run begins to wait. The run
    // has to end either way, or the join below never returns.
    other.Stop();
    serving.join();
    EXPECT_THROW(Get(other.Port(), "/healthz"), boost::system::system_error);
}

/// True when the server opens a socket for the address and the key header, if any.
bool Opens(std::uint16_t port, const std::string& target, const std::optional<std::string>& key) {
    boost::asio::io_context io;
    websocket::stream<boost::beast::tcp_stream> ws(io);
    boost::asio::ip::tcp::resolver resolver(io);
    boost::beast::get_lowest_layer(ws).connect(resolver.resolve("127.0.0.1", std::to_string(port)));
    // Set before the handshake, because that is when the decorator is called to add to the upgrade
    // request.
    ws.set_option(websocket::stream_base::decorator([key](websocket::request_type& request) {
        if (key) request.set(server::kClientKeyHeader, *key);
    }));
    // With an error code the handshake reports a refusal instead of throwing. The connect above
    // still throws, so false means that the server was reached and did not open the socket.
    boost::beast::error_code error;
    ws.handshake("127.0.0.1", target, error);
    return !error;
}

TEST_F(OverHttp, ASocketOpensOnlyWithAClientKeyOfHexDigitsInItsHeader) {
    // The refused cases are a good key in the address instead of the header, a key of only 15
    // digits, and one of full length that ends in "g", which is no hex digit.
    const std::tuple<const char*, std::optional<std::string>, bool> cases[] = {
        {"/v1/connect", kKey, true},
        {"/v1/connect?client=0123456789abcdef0123456789abcdef", std::nullopt, false},
        {"/v1/connect", "0123456789abcde", false},
        {"/v1/connect", "0123456789abcdef0123456789abcdeg", false},
    };
    for (const auto& [target, key, opens] : cases) {
        EXPECT_EQ(Opens(http->Port(), target, key), opens) << target << " " << key.value_or("no key");
    }
}

TEST(ServerAddress, PlainHttpGoesOnlyToLoopback) {
    // Over https the host does not matter. Over http only loopback passes, by name, IPv4 or
    // bracketed IPv6, and an address on a private network is refused like a public one. Another
    // scheme is refused even on loopback.
    const std::pair<const char*, bool> cases[] = {
        {"https://pomtrix.example.org", true},
        {"http://127.0.0.1:8480", true},
        {"http://localhost:8480", true},
        {"http://[::1]:8480/base", true},
        {"http://pomtrix.example.org", false},
        {"http://192.168.1.4:8480", false},
        {"ftp://127.0.0.1", false},
        {"no url", false},
    };
    for (const auto& [url, taken] : cases) {
        // An empty refusal means that the address is accepted.
        EXPECT_EQ(RefusalOfServerUrl(url).empty(), taken) << url;
    }
}

} // namespace
} // namespace varelon

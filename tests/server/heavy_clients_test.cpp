#include "backend_fixture.h"
#include "server/refusal_log.h"
#include "server/wire_client.h"

#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace varelon {
namespace {

using namespace std::chrono_literals;

/// A client that floods or hoards on a socket of its own, as a hostile player's program would: it writes
/// without reading what comes back, sends half a message and holds the rest, or vanishes mid-flood.
class HostileClient : public WireClient {
public:
    using WireClient::WireClient;

    /// Signs in with the test sign-in, and plays a player of the name.
    void SignIn(const std::string& name) {
        token = Ask(Json::Object{
            {"op", "auth.credential"},
            {"credential", Json::Object{{"providerId", "test"}, {"idToken", name}}}})["value"]["idToken"]
                    .AsString();
        Call("Test-BecomePlayer");
    }

    /// The request of a call under its own id, signed in, with a padding argument of that many bytes.
    std::string CallText(std::int64_t id, std::string_view name, std::size_t padding = 0) const {
        return Json(Json::Object{
                        {"id", id},
                        {"op", "fn.call"},
                        {"name", name},
                        {"token", token},
                        {"data", Json::Object{{"amount", 1}, {"padding", std::string(padding, 'x')}}}})
            .ToString();
    }

    /// False once the server stopped taking it, or the socket was cut.
    bool TrySend(const std::string& text) {
        boost::beast::error_code error;
        ws.write(boost::asio::buffer(text), error);
        return !error;
    }

    /// The first part of a message whose rest never comes.
    void SendPart(std::size_t bytes) {
        ws.write_some(false, boost::asio::buffer(std::string(bytes, 'x')));
    }

    /// Gone at once, from any thread: a write under way fails, and once this client is destroyed the server
    /// hears a reset.
    void Vanish() {
        const int socket = boost::beast::get_lowest_layer(ws).socket().native_handle();
        ::shutdown(socket, SHUT_RDWR);
        const linger now{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }

    /// True once the server has closed the connection, waiting for it at most `wait`.
    bool ClosedByServer(std::chrono::milliseconds wait) {
        pollfd watched{boost::beast::get_lowest_layer(ws).socket().native_handle(), POLLIN | POLLRDHUP, 0};
        if (::poll(&watched, 1, static_cast<int>(wait.count())) <= 0) return false;
        char byte = 0;
        return ::recv(watched.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
};

class HeavyClients : public BackendTest {
public:
    HeavyClients() {
        extraFunctions = [this](server::FunctionRegistry& functions) {
            // As slow as a call to a busy store: the server falls behind a flood of these.
            functions.Add("Test-Slow", [this](server::CallContext& call) {
                std::this_thread::sleep_for(20ms);
                ++slowCalls;
                return Json(call.RequirePlayer());
            });
        };
        Start();
    }

    /// A client of the number's key, signed in as a player of the name.
    std::unique_ptr<HostileClient> Player(const server::HttpServer& http, int number,
                                          const std::string& name) {
        auto client = std::make_unique<HostileClient>(http.Port(), WireClient::Key(number));
        client->SignIn(name);
        return client;
    }

    std::atomic<int> slowCalls = 0;
};

TEST_F(HeavyClients, AFloodWaitsOnItsOwnSocketAndWhatItLeftUnrunIsDroppedWhenItVanishes) {
    constexpr int kInFlight = 4;
    constexpr int kRequests = 2000;
    server::HttpServer http(service, {.maxRequestsInFlight = kInFlight});
    http.Start();
    auto flooder = Player(http, 1, "flooder");
    auto ada = Player(http, 2, "ada");

    // 60 MB of requests that the server takes 40 s to run, never reading a reply.
    std::atomic<int> sent = 0;
    std::jthread flooding([&] {
        for (int request = 0; request < kRequests; ++request) {
            if (!flooder->TrySend(flooder->CallText(1000 + request, "Test-Slow", 30 * 1024))) return;
            ++sent;
        }
    });
    std::this_thread::sleep_for(300ms);
    const int floodedBefore = slowCalls;
    for (int call = 0; call < 10; ++call) {
        EXPECT_EQ(ada->Call("Test-Grant", Json::Object{{"amount", 1}})["value"]["gems"], Json(call + 1))
            << "another player is served during the flood";
    }
    EXPECT_LE(slowCalls - floodedBefore, 15) << "the flooder takes about one turn for each of the player's";
    std::this_thread::sleep_for(1s);

    flooder->Vanish();
    flooding.join();
    const std::string token = flooder->token;
    flooder.reset();
    const int ranBefore = slowCalls;
    int ran = ranBefore;
    for (int wait = 0; wait < 30; ++wait) {
        std::this_thread::sleep_for(100ms);
        ran = slowCalls;
    }
    EXPECT_LE(ran - ranBefore, 2 * kInFlight) << "what the vanished socket left unrun was dropped";

    // The game comes back on a new socket and sends its last request again: it runs once.
    HostileClient back(http.Port(), WireClient::Key(1));
    back.token = token;
    const std::int64_t last = 1000 + sent - 1;
    const Json resent = Json::Parse(back.CallText(last, "Test-Slow"));
    const int before = slowCalls;
    EXPECT_TRUE(back.Ask(resent).Contains("value"));
    EXPECT_TRUE(back.Ask(resent).Contains("value"));
    EXPECT_LE(slowCalls - before, 1);
}

TEST_F(HeavyClients, UnfinishedMessagesHoldNoMoreThanTheCapAndTheOldestAreClosedFirst) {
    server::HttpServer http(service, {.maxUnfinishedBytes = std::size_t{3} << 20});
    http.Start();
    auto ada = Player(http, 1, "ada");

    // Each sends the first 700 KB of a message and holds the rest back.
    std::vector<std::unique_ptr<HostileClient>> holders;
    for (int holder = 0; holder < 6; ++holder) {
        holders.push_back(std::make_unique<HostileClient>(http.Port(), WireClient::Key(10 + holder)));
        holders.back()->SendPart(700 * 1024);
        std::this_thread::sleep_for(50ms);
    }
    const Json big = Json::Parse(ada->CallText(200, "Test-Grant", 600 * 1024));
    EXPECT_EQ(ada->Ask(big)["value"]["gems"], Json(1)) << "a player's large message still goes through";

    int open = 0;
    for (const auto& holder : holders) {
        if (!holder->ClosedByServer(200ms)) ++open;
    }
    EXPECT_LE(open, 4) << "at most what fits in 3 MB is held";
    EXPECT_TRUE(holders.front()->ClosedByServer(0ms)) << "the oldest goes first";
    EXPECT_FALSE(holders.back()->ClosedByServer(0ms));
}

TEST_F(HeavyClients, ConnectionsWithoutASignInAreCappedForEachAddressButSignedInOnesAreNot) {
    server::HttpServer http(service, {.maxUnsignedPerAddress = 4});
    http.Start();
    const auto connect = [&](int number) -> std::unique_ptr<HostileClient> {
        try {
            return std::make_unique<HostileClient>(http.Port(), WireClient::Key(number));
        } catch (const boost::system::system_error&) {
            return nullptr;
        }
    };
    std::vector<std::unique_ptr<HostileClient>> clients;
    for (int number = 0; number < 4; ++number)
        clients.push_back(connect(number));
    clients[0]->SignIn("ada");
    clients[1]->SignIn("bea");

    // Two signed in, two waiting: room for two more without a sign-in, and no more.
    const auto fourth = connect(4);
    EXPECT_TRUE(fourth);
    auto fifth = connect(5);
    EXPECT_TRUE(fifth);
    EXPECT_FALSE(connect(6)) << "past the cap";
    EXPECT_TRUE(clients[0]->Call("Test-Grant", Json::Object{{"amount", 1}}).Contains("value"));

    fifth.reset();
    std::unique_ptr<HostileClient> later;
    for (int attempt = 0; attempt < 50 && !later; ++attempt) {
        std::this_thread::sleep_for(20ms);
        later = connect(7);
    }
    EXPECT_TRUE(later) << "a closed one makes room";
}

TEST_F(HeavyClients, RepeatedRefusalsAreLoggedOnceForEachCauseAndAddressWithTheirCount) {
    auto http =
        std::make_unique<server::HttpServer>(service, server::HttpServerOptions{.refusalLogInterval = 60s});
    http->Start();
    HostileClient client(http->Port(), WireClient::Key(1));
    for (int message = 0; message < 200; ++message) {
        client.Send("not json at all");
        ASSERT_TRUE(client.Next());
    }
    client.Send(R"({"id":1,"op":"db.get","value":)" + std::string(100, '[') + std::string(100, ']') + "}");
    ASSERT_TRUE(client.Next());
    EXPECT_EQ(log.Count("is not a JSON object"), 1) << "the first at once, the rest counted";
    EXPECT_EQ(log.Count("nested more than"), 1) << "another cause has a line of its own";

    http.reset();
    EXPECT_EQ(log.Count("is not a JSON object"), 2);
    EXPECT_EQ(log.Count("(199 more times in"), 1) << "the count comes when the server stops";
}

/// Makes every accept of the listening socket on the port fail from now on, as a kernel out of descriptors
/// does.
void BreakListener(std::uint16_t port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0 &&
            ntohs(address.sin_port) == port)
            ::shutdown(fd, SHUT_RD);
    }
}

TEST_F(HeavyClients, WhenAcceptingFailsTheServerWaitsBeforeTryingAgain) {
    auto http = std::make_unique<server::HttpServer>(
        service, server::HttpServerOptions{.refusalLogInterval = 60s, .maxAcceptBackoff = 100ms});
    http->Start();
    BreakListener(http->Port());
    std::this_thread::sleep_for(1s);
    http.reset();

    EXPECT_EQ(log.Count("Accepting failed"), 2) << "once at once, and once with the count";
    EXPECT_EQ(log.Count("more times in"), 1);
}

TEST(RefusalLog, EachCauseAndAddressGetsOneLineAnIntervalWithTheCountOfTheRest) {
    LogRecorder log;
    server::RefusalLog refusals(10s);
    const auto start = server::RefusalLog::Clock::now();
    const auto note = [&](const char* cause, const char* address, int times, std::chrono::seconds at) {
        for (int time = 0; time < times; ++time)
            refusals.Note(cause, address, fmt::format("{} from {}", cause, address), start + at);
    };
    note("flood", "a", 500, 0s);
    note("flood", "b", 1, 0s);
    note("deep", "a", 3, 1s);
    EXPECT_EQ(log.Count(" from "), 3) << "the first of each at once";

    refusals.Flush(start + 5s);
    EXPECT_EQ(log.Count(" from "), 3) << "nothing before the interval ends";
    refusals.Flush(start + 10s);
    EXPECT_EQ(log.Count("flood from a (499 more times in 10.0 s)"), 1);
    EXPECT_EQ(log.Count("flood from b"), 1) << "a cause that came once has nothing more to say";

    // Still flooding: one line each interval.
    note("flood", "a", 300, 12s);
    refusals.Flush(start + 20s);
    EXPECT_EQ(log.Count("flood from a (300 more times in 10.0 s)"), 1);
    refusals.Flush(start + 30s);
    refusals.Flush(start + 40s);
    note("flood", "a", 1, 41s);
    EXPECT_EQ(log.Count("flood from a"), 4)
        << "quiet for an interval, it starts afresh with a line of its own";
    EXPECT_EQ(log.Count("deep from a (2 more times in 19.0 s)"), 1);
}

} // namespace
} // namespace varelon

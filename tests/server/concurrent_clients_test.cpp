/*
 * Runs several raw wire clients on real threads against one HTTP server. One test checks that no
 * grant is lost or repeated while clients reconnect, the other that the server can be destroyed
 * while requests keep arriving. Both sign their clients in through `Player` before using them.
 */
#include "backend_fixture.h"
#include "server/wire_client.h"

#include <gmock/gmock.h>

#include <thread>

namespace varelon {
namespace {

class ManyClients : public BackendTest {
public:
    ManyClients() {
        // `Start` reads this flag, so it has to be set first; without it there would be no `http`
        // whose port the clients could use.
        overHttp = true;
        Start();
    }

    /// A client of its own key, signed in as a player of the name.
    std::unique_ptr<WireClient> Player(int number) {
        auto client = std::make_unique<WireClient>(http->Port(), WireClient::Key(number));
        const Json reply = client->Ask(Json::Object{
            {"op", "auth.credential"},
            {"credential", Json::Object{{"providerId", "test"}, {"idToken", fmt::format("p{}", number)}}}});
        client->token = reply["value"]["idToken"].AsString();
        client->Call("Test-BecomePlayer");
        return client;
    }
};

TEST_F(ManyClients, ClientsOnThreadsOfTheirOwnEachGetEveryReplyWhileOthersReconnectAndListen) {
    constexpr int kClients = 6;
    constexpr int kGrants = 15;
    // Sized before the threads start, and each thread writes only the element of its own number,
    // so no lock is needed.
    std::vector<Json> last(kClients);
    std::vector<std::thread> threads;
    for (int number = 0; number < kClients; ++number) {
        threads.emplace_back([&, number] {
            auto client = Player(number);
            // A listen has no reply; its events come between the replies, which Ask passes over.
            client->Send(Json(Json::Object{{"id", ++client->lastId},
                                           {"op", "db.listen"},
                                           {"token", client->token},
                                           {"path", fmt::format("wallet/p{}", number)}})
                             .ToString());
            for (int grant = 0; grant < kGrants; ++grant) {
                last[number] = client->Call("Test-Grant", Json::Object{{"amount", 1}});
                // Every few calls the game comes back on a new socket, which replaces the old one.
                if (grant % 5 == 4) {
                    // Reached after grants 4, 9 and 14, so three times in 15. The new client has
                    // the same key and takes over the token and the last id, so it stays signed in
                    // and its request ids go on counting instead of starting again.
                    const std::string token = client->token;
                    const std::int64_t id = client->lastId;
                    client = std::make_unique<WireClient>(http->Port(), WireClient::Key(number));
                    client->token = token;
                    client->lastId = id;
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Each grant adds 1, so the last reply must say 15: a lost grant would leave it lower, and one
    // carried out twice would make it higher.
    for (int number = 0; number < kClients; ++number)
        EXPECT_EQ(last[number]["value"]["gems"], Json(kGrants)) << "player " << number;
}

TEST_F(ManyClients, TheServerStopsWhileRequestsAreUnderWay) {
    std::vector<std::unique_ptr<WireClient>> clients;
    for (int number = 0; number < 4; ++number)
        clients.push_back(Player(number));
    std::atomic<bool> sending = true;
    std::vector<std::thread> threads;
    for (auto& client : clients) {
        // The client is captured by reference, which holds because the vector is not changed once
        // the threads run.
        threads.emplace_back([&sending, &client] {
            while (sending) {
                client->Send(Json(Json::Object{{"id", ++client->lastId},
                                               {"op", "fn.call"},
                                               {"token", client->token},
                                               {"name", "Test-Grant"},
                                               {"data", Json::Object{{"amount", 1}}}})
                                 .ToString());
                // No message means that the connection has ended, which lets the thread finish
                // even while `sending` is still true.
                if (!client->Next()) return;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // `sending` is cleared only after this, so that requests go on arriving during the shutdown.
    // The test passes by getting through the reset and the joins.
    http.reset();
    sending = false;
    for (std::thread& thread : threads)
        thread.join();
    SUCCEED();
}

} // namespace
} // namespace varelon

#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "process_memory.h"
#include "server/functions/server_functions.h"
#include "server/http_server.h"
#include "server/service.h"
#include "server/wire_client.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sys/socket.h>

namespace varelon {
namespace {

constexpr int kIdleStreams = 1000;
constexpr int kCallsPerClient = 40;
/// The flood of one client that never reads its replies, as a hostile player's program sends it.
constexpr int kFloodRequests = 8000;
constexpr std::size_t kFloodRequestBytes = 30 * 1024;
/// The unfinished message that another client holds.
constexpr std::size_t kHeldMessageBytes = 1000 * 1000;

void WriteTables(const std::filesystem::path& folder) {
    const std::pair<const char*, const char*> tables[] = {
        {"items", R"({"gems": {"type": "CurrencyData", "currency": "Diamonds"},
                      "heart": {"type": "CurrencyData", "currency": "Hearts"},
                      "bomb": {"type": "BonusItem"}, "corvel": {"type": "CharmItem", "charm": "corvel-roster"}})"},
        {"levels", R"({"level1": {"levelIndex": 1, "starThresholds": [100, 200, 300]}})"},
        {"players", R"({"hearts": {"max": 5, "minutesPerHeart": 30}, "wallet": {"basicCurrency": 100},
                        "charm": "corvel-roster", "items": [], "names": {"first": ["Sunny"], "second": ["Plum"]},
                        "suggestions": 3})"},
        {"level_rewards",
         R"({"firstWin": [{"id": "gems", "count": 5}], "gemsPerNewStar": 2, "gems": "gems"})"},
        {"client", R"({"version": {"currentVersion": {"major": 1, "minor": 0, "revision": 0},
                                   "minVersion": {"major": 1, "minor": 0, "revision": 0}}})"},
    };
    for (const auto& [name, json] : tables) {
        WriteFileAtomically(folder / (std::string(name) + ".json"), Json::Parse(json).ToString());
    }
}

/// One-row transactions, one after another, with the store's own settings: what the disk allows at best.
double BareCommitsPerSecond(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE rows (id INTEGER PRIMARY KEY, json TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO rows (id, json) VALUES (?, '{\"score\":1}')", -1, &insert,
                       nullptr);
    const auto start = std::chrono::steady_clock::now();
    int commits = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(insert, 1, commits % 1000);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ++commits;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return commits / seconds;
}

/// The call that the slowest of each hundred took, in milliseconds.
double P99Milliseconds(std::vector<double> seconds) {
    if (seconds.empty()) return 0;
    const auto rank = seconds.begin() + static_cast<std::ptrdiff_t>((seconds.size() - 1) * 99 / 100);
    std::nth_element(seconds.begin(), rank, seconds.end());
    return *rank * 1000;
}

/// The first argument's count of games play at once over HTTP while 1,000 more sit idle on their sockets, on
/// a store that already holds the second argument's count of players: each board's start takes a heart and
/// its win reports a score, as the game does, and each of the two calls is durable before it is answered.
void ReportScore(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    const TempFolder folder;
    WriteTables(folder / "tables");

    server::FunctionRegistry functions;
    server::RegisterServerFunctions(functions);
    // The players who are already there, written in one go; their records are what a store of that size
    // holds.
    functions.Add("Bench-AddPlayers",
                  [](server::CallContext& call) {
                      const auto count = call.Arguments()["count"].AsInt();
                      for (int player = 0; player < count; ++player) {
                          const std::string id = fmt::format("stored-{:06}", player);
                          call.Records().Write("wallet/" + id, Json::Object{{"basicCurrency", 100}});
                          call.Records().Write(
                              "map/" + id,
                              Json::Object{{"level1", Json::Object{{"score", player}, {"stars", 1}}}});
                          call.Records().Write("player/" + id, Json::Object{{"displayName", "Sunny Plum"}});
                      }
                      return Json();
                  },
                  {.internalOnly = true});
    auto service = std::make_shared<server::Service>(
        server::ServiceOptions{.dataFolder = folder / "data", .tablesFolder = folder / "tables"},
        std::move(functions));
    service->CallInternal("Bench-AddPlayers", Json::Object{{"count", state.range(1)}});

    server::HttpServer http(
        service,
        {.anonymousPerSecond = 1e6, .anonymousBurst = 1e6, .maxUnsignedPerAddress = 2 * kIdleStreams});
    http.Start();

    std::vector<std::unique_ptr<WireClient>> idle;
    for (int stream = 0; stream < kIdleStreams; ++stream)
        idle.push_back(std::make_unique<WireClient>(http.Port(), WireClient::Key(games + stream)));
    std::vector<std::unique_ptr<WireClient>> clients;
    for (int client = 0; client < games; ++client) {
        clients.push_back(std::make_unique<WireClient>(http.Port(), WireClient::Key(client)));
        clients.back()->BecomePlayer(fmt::format("bench-device-{}", client));
    }

    std::int64_t calls = 0;
    double seconds = 0;
    int round = 0;
    // Each game's own waits, so that the threads share nothing while they run.
    std::vector<std::vector<double>> waits(clients.size());
    for (auto _ : state) {
        ++round;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::jthread> threads;
        for (std::size_t number = 0; number < clients.size(); ++number) {
            threads.emplace_back([&client = clients[number], &waited = waits[number], round] {
                const auto timed = [&](const char* function, Json arguments) {
                    const auto sent = std::chrono::steady_clock::now();
                    Json reply = client->Call(function, std::move(arguments));
                    waited.push_back(
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
                    if (!reply.Contains("value"))
                        throw std::runtime_error(std::string(function) + " failed: " + reply.ToString());
                };
                for (int call = 0; call < kCallsPerClient; call += 2) {
                    timed("Hearts-ConsumeHeart", Json::Object());
                    timed("Levels-ReportScore",
                          Json::Object{{"id", "level1"}, {"score", round * kCallsPerClient + call}});
                }
            });
        }
        threads.clear();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        calls += std::int64_t{games} * kCallsPerClient;
    }
    state.counters["calls_per_second"] = static_cast<double>(calls) / seconds;
    state.counters["bare_commits_per_second"] = BareCommitsPerSecond(folder / "bare.sqlite");
    std::vector<double> all;
    for (const auto& waited : waits)
        all.insert(all.end(), waited.begin(), waited.end());
    state.counters["p99_ms"] = P99Milliseconds(std::move(all));
    state.counters["games"] = static_cast<double>(games);
    state.counters["stored_players"] = static_cast<double>(state.range(1));
}
BENCHMARK(ReportScore)
    ->Name("Server/ReportScore")
    ->ArgNames({"games", "players"})
    ->Args({32, 1000})
    ->Args({128, 1000})
    ->Args({128, 100000})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/// A store and a server with every function, on the tables above.
struct BenchServer {
    BenchServer() {
        WriteTables(folder / "tables");
        server::FunctionRegistry functions;
        server::RegisterServerFunctions(functions);
        service = std::make_shared<server::Service>(
            server::ServiceOptions{.dataFolder = folder / "data", .tablesFolder = folder / "tables"},
            std::move(functions));
        http = std::make_unique<server::HttpServer>(
            service, server::HttpServerOptions{.anonymousPerSecond = 1e6, .anonymousBurst = 1e6});
        http->Start();
    }

    const TempFolder folder;
    std::shared_ptr<server::Service> service;
    std::unique_ptr<server::HttpServer> http;
};

/// 32 games play boards (a heart at each start, a score at its end) while one client floods the server with
/// 30 KB writes that it never reads the replies of, another keeps writing to a record of a megabyte, and a
/// third holds a 1 MB message that it never finishes: what the games wait, and what the server's memory grows
/// by meanwhile.
void NoisyNeighbour(benchmark::State& state) {
    BenchServer bench;
    const auto port = bench.http->Port();
    std::vector<std::unique_ptr<WireClient>> clients;
    constexpr int kGames = 32;
    for (int client = 0; client < kGames; ++client) {
        clients.push_back(std::make_unique<WireClient>(port, WireClient::Key(client)));
        clients.back()->BecomePlayer(fmt::format("bench-device-{}", client));
    }
    WireClient flooder(port, WireClient::Key(kGames));
    const std::string flooderId = flooder.BecomePlayer("bench-flooder");
    WireClient holder(port, WireClient::Key(kGames + 1));
    holder.BecomePlayer("bench-holder");
    // Its record is written whole under the store's lock at each change.
    WireClient hoarder(port, WireClient::Key(kGames + 2));
    const std::string hoarderId = hoarder.BecomePlayer("bench-hoarder");
    const std::string half(kHeldMessageBytes / 2, 'x');
    for (const char* part : {"first", "second"}) {
        const Json written = hoarder.Ask(Json::Object{
            {"op", "db.set"}, {"path", fmt::format("player/{}/{}", hoarderId, part)}, {"value", half}});
        if (!written.Contains("value"))
            throw std::runtime_error("The large record was refused: " + written.ToString());
    }

    const double baseline = ProcessMegabytes("VmRSS");
    std::atomic<double> most = baseline;
    std::atomic<bool> done = false;
    std::jthread sampling([&] {
        while (!done) {
            most = std::max(most.load(), ProcessMegabytes("VmRSS"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    std::atomic<int> flooded = 0;
    std::jthread flooding([&] {
        const std::string padding(kFloodRequestBytes, 'x');
        for (int request = 0; request < kFloodRequests && !done; ++request) {
            const std::string text = Json(Json::Object{{"id", 1000 + request},
                                                       {"op", "db.set"},
                                                       {"token", flooder.token},
                                                       {"path", "player/" + flooderId + "/note"},
                                                       {"value", padding}})
                                         .ToString();
            boost::beast::error_code error;
            flooder.ws.write(boost::asio::buffer(text), error);
            if (error) return;
            ++flooded;
        }
    });
    holder.ws.write_some(false, boost::asio::buffer(std::string(kHeldMessageBytes, 'x')));
    // The flood is under way before the games start, and what it and the unfinished message make the server
    // hold is measured alone, for a second, before the record's writer adds its own.
    while (flooded < 200)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double heldByTheFlood = most - baseline;
    std::jthread hoarding([&] {
        for (int change = 0; !done; ++change)
            hoarder.Ask(Json::Object{
                {"op", "db.set"}, {"path", fmt::format("player/{}/count", hoarderId)}, {"value", change}});
    });

    std::vector<double> waits;
    std::mutex waitsMutex;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::jthread> threads;
        for (auto& client : clients) {
            threads.emplace_back([&client, &waits, &waitsMutex, round] {
                std::vector<double> own;
                const auto timed = [&](const char* function, Json arguments) {
                    const auto asked = std::chrono::steady_clock::now();
                    const Json reply = client->Call(function, std::move(arguments));
                    if (!reply.Contains("value"))
                        throw std::runtime_error(std::string(function) + " failed: " + reply.ToString());
                    own.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked)
                            .count());
                };
                for (int call = 0; call < kCallsPerClient; call += 2) {
                    timed("Hearts-ConsumeHeart", Json::Object());
                    timed("Levels-ReportScore",
                          Json::Object{{"id", "level1"}, {"score", round * kCallsPerClient + call}});
                }
                const std::scoped_lock lock(waitsMutex);
                waits.insert(waits.end(), own.begin(), own.end());
            });
        }
        threads.clear();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    done = true;
    // The flooder goes at once, a write of its under way or not.
    ::shutdown(boost::beast::get_lowest_layer(flooder.ws).socket().native_handle(), SHUT_RDWR);
    flooding.join();
    hoarding.join();
    sampling.join();

    std::ranges::sort(waits);
    state.counters["p99_ms"] = waits[waits.size() * 99 / 100];
    state.counters["p50_ms"] = waits[waits.size() / 2];
    state.counters["flooder_bytes_held_mb"] = heldByTheFlood;
    // The whole run's growth, the large record's writes included.
    state.counters["process_growth_mb"] = most - baseline;
    state.counters["flood_requests_taken"] = flooded.load();
}
BENCHMARK(NoisyNeighbour)
    ->Name("Server/NoisyNeighbour")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varelon

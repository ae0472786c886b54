#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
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

namespace varelon {
namespace {

constexpr int kIdleStreams = 1000;
constexpr int kCallsPerClient = 40;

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

/// The first argument's count of games report scores at once over HTTP while 1,000 more sit idle on their
/// sockets, on a store that already holds the second argument's count of players; every report is durable
/// before it is answered.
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

    server::HttpServer http(service, {.anonymousPerSecond = 1e6, .anonymousBurst = 1e6});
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
                for (int call = 0; call < kCallsPerClient; ++call) {
                    const auto sent = std::chrono::steady_clock::now();
                    const Json reply = client->Call(
                        "Levels-ReportScore",
                        Json::Object{{"id", "level1"}, {"score", round * kCallsPerClient + call}});
                    waited.push_back(
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
                    if (!reply.Contains("value"))
                        throw std::runtime_error("A report failed: " + reply.ToString());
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

} // namespace
} // namespace varelon

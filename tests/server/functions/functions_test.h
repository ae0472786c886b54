#pragma once

#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "server/functions/server_functions.h"
#include "server/service.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace varelon::server {

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

/// A function's answer: its value, or the code it failed with.
struct Answer {
    Json value;
    std::string error;

    bool Ok() const {
        return error.empty();
    }
};

/// One device of a player: its install's secret and, once signed in, its ID token.
struct Device {
    std::string id;
    std::string secret;
    std::string token;
    std::string playerId;
};

/// A real service on a temporary store, with every server function and small tables of its own, on a clock
/// that the test moves.
class FunctionsTest : public testing::Test {
public:
    FunctionsTest() {
        WriteTable("items", R"({
            "gems": {"type": "CurrencyData", "currency": "Diamonds"},
            "tickets": {"type": "CurrencyData", "currency": "StoryTickets"},
            "heart": {"type": "CurrencyData", "currency": "Hearts"},
            "bomb": {"type": "BonusItem"},
            "mallet": {"type": "BonusItem"},
            "corvel": {"type": "CharmItem", "charm": "corvel-roster"},
            "hummex": {"type": "CharmItem", "charm": "hummex-roster"},
            "hummexMacaron": {"type": "MacaronData", "macaron": "charm", "resultItem": "hummex",
                              "steps": [3, 6, 10], "maxCount": 10},
            "bombMacaron": {"type": "MacaronData", "macaron": "item", "resultItem": "bomb", "steps": [],
                            "maxCount": 4}})");
        WriteTable("levels", R"({"level1": {"levelIndex": 1, "starThresholds": [100, 200, 300]},
                                 "level2": {"levelIndex": 2, "starThresholds": [100, 200, 300]}})");
        WriteTable("players", R"({
            "hearts": {"max": 5, "minutesPerHeart": 30},
            "wallet": {"basicCurrency": 100, "ticketCurrency": 1},
            "charm": "corvel-roster",
            "items": [{"id": "mallet", "count": 2}],
            "names": {"first": ["Sunny"], "second": ["Plum"]},
            "suggestions": 3})");
        WriteTable("daily_gift", R"({"periodHours": 24, "boxes": [
            [{"id": "gems", "count": 10}], [{"id": "bomb", "count": 1}], [{"id": "gems", "count": 30}]]})");
        WriteTable("level_rewards",
                   R"({"firstWin": [{"id": "gems", "count": 5}, {"id": "bombMacaron", "count": 1}],
                                        "gemsPerNewStar": 2, "gems": "gems"})");
        WriteTable("ad_rewards", R"({"adbonus": [{"id": "bombMacaron", "count": 2, "weight": 1}]})");
        WriteTable("store",
                   R"({"basic": {"bombs": {"price": 30, "contents": [{"id": "bomb", "count": 3}]}}})");
        WriteTable("client", R"({"version": {"currentVersion": {"major": 1, "minor": 2, "revision": 0},
                                             "minVersion": {"major": 1, "minor": 0, "revision": 0}}})");
    }

    void WriteTable(const std::string& name, std::string_view json) const {
        WriteFileAtomically(folder / "tables" / (name + ".json"), Json::Parse(json).ToString());
    }

    /// The service opens on first use, so that a test may change a table first.
    ClientConnection& Connection() {
        if (!connection) {
            FunctionRegistry registry;
            RegisterServerFunctions(registry);
            service = std::make_unique<Service>(ServiceOptions{.dataFolder = folder / "data",
                                                               .tablesFolder = folder / "tables",
                                                               .developerMode = true,
                                                               .clock = [this] { return now; },
                                                               .limits = limits},
                                                std::move(registry));
            connection = service->Connect([this](Json message) { received.push_back(std::move(message)); });
        }
        return *connection;
    }

    /// Sends one request and answers its reply, polling held replies while the clock moves on by a second at
    /// a time, up to a minute.
    Answer Request(Json request) {
        return Await(Send(std::move(request)));
    }

    std::int64_t Send(Json request) {
        const std::int64_t id = ++lastId;
        request.Set("id", id);
        Connection().Handle(request);
        return id;
    }

    /// Whether the request has its reply yet.
    bool Answered(std::int64_t id) const {
        return std::ranges::any_of(received,
                                   [&](const Json& message) { return message["reply"] == Json(id); });
    }

    Answer Await(std::int64_t id) {
        for (int second = 0; second <= 60; ++second) {
            for (const Json& message : received) {
                if (message["reply"] != Json(id)) continue;
                if (message.Contains("error")) return {Json(), message["error"]["code"].AsString()};
                return {message["value"], {}};
            }
            now += 1000;
            // A reply may also wait on work of its own on another thread, such as a fetch, in real time.
            if (Connection().Poll()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no reply to request " << id;
        return {Json(), "no reply"};
    }

    Answer Call(const Device& device, std::string_view name, Json arguments = Json::Object()) {
        return Request(CallRequest(device, name, std::move(arguments)));
    }

    Json CallRequest(const Device& device, std::string_view name, Json arguments = Json::Object()) {
        Json request = Json::Object{{"op", "fn.call"}, {"name", name}, {"data", std::move(arguments)}};
        if (!device.token.empty()) request.Set("token", TokenOf(device));
        if (!device.secret.empty()) request.Set("secret", device.secret);
        return request;
    }

    /// What the game does for a level won: the board's start takes a heart, and the win reports the score.
    Answer Win(const Device& device, std::string_view level, Json score) {
        const Answer started = Call(device, "Hearts-ConsumeHeart");
        EXPECT_TRUE(started.Ok()) << started.error;
        return Call(device, "Levels-ReportScore",
                    Json::Object{{"id", level}, {"score", std::move(score)}, {"adSeen", false}});
    }

    /// The way the game signs a new device in and makes its player.
    Device NewPlayer(std::string id) {
        Device device{.id = id, .secret = "an install secret of thirty-two+ bytes, " + id};
        device.token = SignIn(device);

        const Answer player =
            Call(device, "Player-CreateNewPlayer", Json::Object{{"displayName", ""}, {"age", 12}});
        EXPECT_TRUE(player.Ok()) << player.error;
        device.playerId = player.value["userID"].AsString();
        return device;
    }

    /// A fresh ID token for a device, as its kit gets one.
    std::string SignIn(const Device& device) {
        const Answer token = Request(Json::Object{{"op", "fn.call"},
                                                  {"name", "Auth-CreateToken"},
                                                  {"data", Json::Object{{"clientID", device.id}}},
                                                  {"secret", device.secret}});
        EXPECT_TRUE(token.Ok()) << token.error;
        const Answer user =
            Request(Json::Object{{"op", "auth.customToken"}, {"customToken", token.value["token"]}});
        EXPECT_TRUE(user.Ok()) << user.error;
        signedIn[device.id] = {user.value["idToken"].IsString() ? user.value["idToken"].AsString() : "", now};
        return signedIn[device.id].first;
    }

    /// The device's token, renewed when the clock has moved on by most of its hour.
    std::string TokenOf(const Device& device) {
        const auto known = signedIn.find(device.id);
        if (known == signedIn.end()) return device.token;
        if (now - known->second.second > 50 * kMinute) return SignIn(device);
        return known->second.first;
    }

    /// A record as a client would read it.
    Json Record(const Device& device, std::string_view root) {
        const Answer answer = Request(Json::Object{{"op", "db.get"},
                                                   {"path", std::string(root) + "/" + device.playerId},
                                                   {"token", TokenOf(device)}});
        EXPECT_TRUE(answer.Ok()) << answer.error;
        return answer.value["value"];
    }

    /// Writes a record as its client would.
    Answer Write(const Device& device, const std::string& path, Json value) {
        return Request(Json::Object{
            {"op", "db.set"}, {"path", path}, {"value", std::move(value)}, {"token", TokenOf(device)}});
    }

    std::uint64_t ItemCount(const Device& device, std::string_view item) {
        const Json items = Record(device, "backpack")["items"];
        for (const Json& entry : items.IsArray() ? items.AsArray() : Json::Array()) {
            if (entry["id"] == Json(item)) return entry["count"].AsUInt64();
        }
        return 0;
    }

    std::uint64_t Gems(const Device& device) {
        return Record(device, "wallet")["basicCurrency"].AsUInt64();
    }

    TempFolder folder;
    std::int64_t now = 1'800'000'000'000;
    /// Read as the service opens.
    ServiceLimits limits;
    std::vector<Json> received;

private:
    std::unique_ptr<Service> service;
    std::unique_ptr<ClientConnection> connection;
    std::int64_t lastId = 0;
    std::map<std::string, std::pair<std::string, std::int64_t>> signedIn;
};

} // namespace varelon::server

#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "server/functions/functions_test.h"
#include "server/http_server.h"
#include "server/wire_client.h"

#include <ranges>

namespace varelon::server {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kLargestScore = std::int64_t{1} << 53;

/// A client on loopback that sends the game's own calls, in an order or with values that the game never
/// would, to a server on the game's own packed tables and on a clock that the test moves.
class HostileRewards : public FunctionsTest {
public:
    HostileRewards() {
        for (const auto& entry : fs::directory_iterator(Folders::Standard().readOnly / "server")) {
            if (entry.path().extension() != ".json") continue;
            const std::string name = entry.path().stem().string();
            tables[name] = Json::Parse(ReadTextFile(entry.path()));
            WriteTable(name, tables[name].ToString());
        }
        for (const auto& [id, level] : tables.at("levels").AsObject())
            road.push_back(id);
        std::ranges::sort(road, std::less{}, [this](const std::string& id) {
            return tables.at("levels")[id]["levelIndex"].AsInt64();
        });
    }

    /// The server, started again on the same store when it runs already.
    void Serve() {
        http.reset();
        service.reset();
        FunctionRegistry functions;
        RegisterServerFunctions(functions);
        service = std::make_shared<Service>(ServiceOptions{.dataFolder = folder / "server",
                                                           .tablesFolder = folder / "tables",
                                                           .clock = [this] { return now; }},
                                            std::move(functions));
        http = std::make_unique<HttpServer>(service, HttpServerOptions{});
        http->Start();
    }

    /// A new game on its own socket, signed in as a new player.
    std::unique_ptr<WireClient> Player(int number) {
        auto game = std::make_unique<WireClient>(http->Port(), WireClient::Key(number));
        playerIds[game.get()] = game->BecomePlayer("device-hostile-" + std::to_string(number));
        return game;
    }

    static std::string CodeOf(const Json& reply) {
        return reply.Contains("value") ? "" : reply["error"]["code"].AsString();
    }

    static Json Report(WireClient& game, const std::string& level, std::int64_t score) {
        return game.Call("Levels-ReportScore",
                         Json::Object{{"id", level}, {"score", score}, {"adSeen", false}});
    }

    /// What the game does for one level: the board's start takes a heart, and its win reports the score.
    static Json PlayAndWin(WireClient& game, const std::string& level, std::int64_t score) {
        EXPECT_TRUE(game.Call("Hearts-ConsumeHeart").Contains("value"));
        return Report(game, level, score);
    }

    std::int64_t TopThreshold(const std::string& level) const {
        return tables.at("levels")[level]["starThresholds"].AsArray().back().AsInt64();
    }

    Json Own(WireClient& game, std::string_view root) {
        return game.Read(std::string(root) + "/" + playerIds.at(&game));
    }

    std::map<std::string, Json> tables;
    /// The levels in the order of the map.
    std::vector<std::string> road;
    std::map<const WireClient*, std::string> playerIds;
    std::shared_ptr<Service> service;
    std::unique_ptr<HttpServer> http;
};

TEST_F(HostileRewards, ScoresForLevelsNotReachedOrBoardsNotBegunOrBeyondTheLevelEarnNothing) {
    Serve();
    auto mallory = Player(1);
    const Json walletBefore = Own(*mallory, "wallet");
    const Json backpackBefore = Own(*mallory, "backpack");

    // On every level of the map: the largest score with no board played and no heart spent; a score that
    // the level could give, still with no board; the largest score on a board begun; and, from the last
    // level, a score that the level could give on a board begun.
    std::map<std::string, int> largest;
    std::map<std::string, int> unbegun;
    std::map<std::string, int> beyond;
    std::map<std::string, int> fromTheTop;
    for (const std::string& level : road) {
        ++largest[CodeOf(Report(*mallory, level, kLargestScore))];
        ++unbegun[CodeOf(Report(*mallory, level, TopThreshold(level)))];
        ++beyond[CodeOf(PlayAndWin(*mallory, level, kLargestScore))];
    }
    for (const std::string& level : std::views::reverse(road))
        ++fromTheTop[CodeOf(PlayAndWin(*mallory, level, TopThreshold(level)))];
    const int levels = static_cast<int>(road.size());
    EXPECT_EQ(largest, (std::map<std::string, int>{{"invalid-argument", levels}}));
    EXPECT_EQ(unbegun, (std::map<std::string, int>{{"failed-precondition", levels}}));
    EXPECT_EQ(beyond, (std::map<std::string, int>{{"invalid-argument", levels}}));
    EXPECT_EQ(fromTheTop, (std::map<std::string, int>{{"failed-precondition", levels - 1}, {"", 1}}))
        << "only the first level is open";

    EXPECT_EQ(mallory->Call("Levels-GetTotalLevelsCompleted")["value"]["completed"], 1);
    const Json wallet = Own(*mallory, "wallet");
    EXPECT_LE(wallet["basicCurrency"].AsInt64() - walletBefore["basicCurrency"].AsInt64(), 5 + 3 * 3)
        << "one first win and its three stars";
    EXPECT_NE(Own(*mallory, "backpack"), backpackBefore) << "the first level's box";
}

TEST_F(HostileRewards, TheGamesOwnRoadEarnsEveryWinAsBefore) {
    Serve();
    auto anna = Player(1);

    // Each level in turn, each at its three stars.
    for (std::size_t index = 0; index < 3; ++index) {
        const Json won = PlayAndWin(*anna, road[index], TopThreshold(road[index]));
        ASSERT_EQ(CodeOf(won), "") << won.ToString();
        EXPECT_EQ(won["value"]["stars"], 3);
    }
    EXPECT_EQ(Own(*anna, "hearts")["hearts"], 5) << "each win gave its heart back";

    // A board lost and tried again; a continue plays on the same board.
    ASSERT_TRUE(anna->Call("Hearts-ConsumeHeart").Contains("value"));
    const Json retried = PlayAndWin(*anna, road[3], 1);
    ASSERT_EQ(CodeOf(retried), "") << retried.ToString();
    EXPECT_EQ(retried["value"]["stars"], 1);

    // The victory's "Retry" of a report whose answer was lost finds the win kept, and grants nothing again.
    const std::int64_t gems = Own(*anna, "wallet")["basicCurrency"].AsInt64();
    const Json again = Report(*anna, road[3], 1);
    ASSERT_EQ(CodeOf(again), "") << again.ToString();
    EXPECT_EQ(again["value"]["score"], 1);
    EXPECT_EQ(again["value"]["rewards"], Json(Json::Array()));
    EXPECT_EQ(Own(*anna, "wallet")["basicCurrency"].AsInt64(), gems);

    // A replay of a won level for more stars, with the server restarted between its start and its win.
    ASSERT_TRUE(anna->Call("Hearts-ConsumeHeart").Contains("value"));
    anna.reset();
    Serve();
    WireClient back(http->Port(), WireClient::Key(2));
    back.secret = "an install secret of thirty-two+ bytes, device-hostile-1";
    const Json custom = back.Call("Auth-CreateToken", Json::Object{{"clientID", "device-hostile-1"}});
    back.token = back.Ask(Json::Object{{"op", "auth.customToken"},
                                       {"customToken", custom["value"]["token"]}})["value"]["idToken"]
                     .AsString();
    const Json replay = Report(back, road[3], TopThreshold(road[3]));
    ASSERT_EQ(CodeOf(replay), "") << replay.ToString();
    EXPECT_EQ(replay["value"]["stars"], 3);
    EXPECT_EQ(back.Call("Levels-GetTotalLevelsCompleted")["value"]["completed"], 4);
}

TEST_F(HostileRewards, ABonusVideoIsConfirmedOnceForAWinThatShowedItsBox) {
    Serve();
    auto mallory = Player(1);
    ASSERT_EQ(CodeOf(PlayAndWin(*mallory, road[0], TopThreshold(road[0]))), "");

    // Ten times: the won level reported again, with or without a board begun, then the bonus claimed.
    int confirmed = 0;
    int granted = 0;
    for (int round = 0; round < 10; ++round) {
        if (round % 2 == 1) ASSERT_TRUE(mallory->Call("Hearts-ConsumeHeart").Contains("value"));
        Report(*mallory, road[0], TopThreshold(road[0]));
        if (!mallory->Call("Ads-ConfirmBonusVideo").Contains("value")) continue;
        ++confirmed;
        const Json bonus = mallory->Call("Ads-GetAdRewards", Json::Object{{"table", "adbonus"}});
        if (bonus["value"]["rewards"].Size() > 0) ++granted;
    }
    EXPECT_EQ(confirmed, 1) << "the first win's";
    EXPECT_EQ(granted, 1);
}

TEST_F(HostileRewards, HeartsComeBackForVideosNoFasterThanTheGameCanShowThem) {
    Serve();
    auto mallory = Player(1);
    for (int start = 0; start < 5; ++start)
        ASSERT_TRUE(mallory->Call("Hearts-ConsumeHeart").Contains("value"));
    ASSERT_EQ(Own(*mallory, "hearts")["hearts"], 0);

    // Five restores at once: one video's worth.
    for (int restore = 0; restore < 5; ++restore)
        mallory->Call("Hearts-RestoreHeart");
    EXPECT_EQ(Own(*mallory, "hearts")["hearts"], 1);

    // One each time the next video could have been shown, and a clock set back stops nobody.
    for (int restore = 0; restore < 3; ++restore) {
        now += 500;
        EXPECT_EQ(CodeOf(mallory->Call("Hearts-RestoreHeart")), "");
    }
    EXPECT_EQ(Own(*mallory, "hearts")["hearts"], 4);
    now -= 60 * 1000;
    EXPECT_EQ(CodeOf(mallory->Call("Hearts-RestoreHeart")), "");
    EXPECT_EQ(Own(*mallory, "hearts")["hearts"], 5);
}

} // namespace
} // namespace varelon::server

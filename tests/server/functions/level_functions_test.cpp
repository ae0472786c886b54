/*
 * Plays levels through the server's functions and checks scores, stars, rewards, hearts and the
 * leaderboard. A win passes through the level table, the reward table and the player's stored
 * best, and pays just for what is new since that best. Time is the fixture's own clock, which
 * stands still until a test moves it, so hearts come back by waiting only where a test says so.
 */
#include "server/functions/functions_test.h"

namespace varelon::server {
namespace {

class LevelFunctions : public FunctionsTest {
public:
    // Sends a report and hands back the whole answer, so that a test can look at the error as well
    // as the value.
    Answer Report(const Device& device, std::string_view level, Json score) {
        return Call(device, "Levels-ReportScore",
                    Json::Object{{"id", level}, {"score", std::move(score)}, {"adSeen", false}});
    }
};

TEST_F(LevelFunctions, AWinIsRewardedOnceAndEachNewStarOnce) {
    const Device anna = NewPlayer("device-anna");
    struct Case {
        std::int64_t score;
        std::int64_t best;
        std::int64_t stars;
        std::uint64_t gems;
    };
    // Expected gems are running totals. The first win pays 5 for its box and 2 for one star. Going
    // from 1 star to 3 pays 2 x 2 = 4, since stars already held are not paid again, and the last
    // report of 0 leaves both best and stars as they were.
    const Case cases[] = {
        {150, 150, 1, 100 + 5 + 2}, // the first win: its box, and a star
        {150, 150, 1, 107},         // the same report again grants nothing
        {120, 150, 1, 107},         // a lower score keeps the best
        {320, 320, 3, 107 + 4},     // two stars more
        {0, 320, 3, 111},
    };
    for (const Case& test : cases) {
        const Answer result = Win(anna, "level1", test.score);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.value["score"], test.best) << test.score;
        EXPECT_EQ(result.value["stars"], test.stars) << test.score;
        EXPECT_EQ(Gems(anna), test.gems) << test.score;
    }
    EXPECT_EQ(Record(anna, "map")["level1"], Json::Parse(R"({"score": 320, "stars": 3})"));
    EXPECT_EQ(ItemCount(anna, "bombMacaron"), 1u);
    EXPECT_EQ(Call(anna, "Levels-GetTotalLevelsCompleted").value["completed"], 1);
}

TEST_F(LevelFunctions, AFirstWinAddsTheBoxOfTheLevelByNameAndShowsEachItemOnce) {
    // The reward table finds a level's box by the level's name and not by its id, and "Meadow" has
    // none there.
    WriteTable("levels", R"({"level1": {"name": "Meadow", "levelIndex": 1, "starThresholds": [100, 200, 300]},
                             "level2": {"name": "Duel", "levelIndex": 2, "starThresholds": [100, 200, 300]},
                             "level3": {"name": "Slip", "levelIndex": 3, "starThresholds": [100, 200, 300]}})");
    WriteTable("level_rewards", R"({
        "firstWin": [{"id": "gems", "count": 5}, {"id": "bombMacaron", "count": 1}],
        "levels": {"Duel": [{"id": "hummexMacaron", "count": 3}, {"id": "gems", "count": 1},
                            {"id": "bombMacaron", "count": 1}],
                   "Slip": [{"id": "hummexMacaron", "count": 0}]},
        "gemsPerNewStar": 2, "gems": "gems"})");
    const Device anna = NewPlayer("device-anna");

    // 5 gems from the common box and 2 for one star are shown as a single entry of 7.
    const Answer plain = Win(anna, "level1", 150);
    ASSERT_TRUE(plain.Ok()) << plain.error;
    EXPECT_EQ(plain.value["rewards"], Json::Parse(R"([{"type": "CurrencyData", "id": "gems", "quantity": 7},
                                                      {"type": "MacaronData", "id": "bombMacaron", "quantity": 1}])"));

    // Three sources meet here: 5 common gems, 1 from the level's box and 2 x 2 for two stars make
    // 10, and the macarons are 1 + 1 = 2. Arrays compare in order, so items stand where their id
    // first appeared, the common box before the level's own.
    const Answer duel = Win(anna, "level2", 250);
    ASSERT_TRUE(duel.Ok()) << duel.error;
    EXPECT_EQ(duel.value["rewards"], Json::Parse(R"([{"type": "CurrencyData", "id": "gems", "quantity": 10},
                                                     {"type": "MacaronData", "id": "bombMacaron", "quantity": 2},
                                                     {"type": "MacaronData", "id": "hummexMacaron", "quantity": 3}])"));
    // The gems and macarons actually held must agree with the quantities shown in the two answers.
    EXPECT_EQ(Gems(anna), 100u + 7 + 10);
    EXPECT_EQ(ItemCount(anna, "bombMacaron"), 3u);
    // The 3 macarons from the level's box were enough to bring in the charm, so rewards for levels
    // go through the same baking as purchases.
    EXPECT_EQ(Record(anna, "team")["playerTeam"][1],
              Json::Parse(R"({"id": "hummex-roster", "level": 0, "active": false})"));

    // The level's own box comes with its first win alone.
    ASSERT_TRUE(Win(anna, "level2", 350).Ok());
    EXPECT_EQ(ItemCount(anna, "hummexMacaron"), 3u);

    // A mistake in a level's box is refused, and the win waits for a mended table.
    EXPECT_EQ(Win(anna, "level3", 150).error, "invalid-argument");
    EXPECT_TRUE(Record(anna, "map")["level3"].IsNull());
    // The last 2 gems are for the third star that 350 points brought on level2; the refused win
    // added none.
    EXPECT_EQ(Gems(anna), 100u + 7 + 10 + 2);
}

TEST_F(LevelFunctions, AWinScoresAtLeastOnePoint) {
    const Device anna = NewPlayer("device-anna");
    // A score of 0 is accepted and raised to 1, while a negative one is refused.
    EXPECT_EQ(Win(anna, "level1", 0).value["score"], 1);
}

TEST_F(LevelFunctions, AMalformedReportIsRefusedAndChangesNothing) {
    const Device anna = NewPlayer("device-anna");
    // "../wallet" fails as a malformed id before any level is looked up, whereas "level9" is well
    // formed and merely absent, hence the different code.
    const std::pair<Json, std::string> cases[] = {
        {Json::Object{{"id", "level1"}, {"score", "lots"}}, "invalid-argument"},
        {Json::Object{{"id", "level1"}, {"score", -5}}, "invalid-argument"},
        {Json::Object{{"id", "level1"}, {"score", 10}, {"adSeen", "yes"}}, "invalid-argument"},
        {Json::Object{{"id", "../wallet"}, {"score", 10}}, "invalid-argument"},
        {Json::Object{{"score", 10}}, "invalid-argument"},
        {Json::Object{{"id", "level9"}, {"score", 10}}, "not-found"},
    };
    for (const auto& [arguments, code] : cases) {
        EXPECT_EQ(Call(anna, "Levels-ReportScore", arguments).error, code) << arguments.ToString();
    }
    // The map stays null and not just empty: a refused report must not even create the record.
    EXPECT_TRUE(Record(anna, "map").IsNull());
    EXPECT_EQ(Gems(anna), 100u);
}

TEST_F(LevelFunctions, AWinGivesBackTheHeartThatItsStartTook) {
    const Device anna = NewPlayer("device-anna");
    const Answer consumed = Call(anna, "Hearts-ConsumeHeart");
    // The first heart taken from a full meter sets the clock to the present time.
    EXPECT_EQ(consumed.value, Json::Object({{"hearts", 4}, {"heartsUsedAt", now}}));

    ASSERT_TRUE(Report(anna, "level1", 150).Ok());
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 5);

    // A win reported again gives nothing back, and a level left unfinished keeps the heart it took.
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 3);
    ASSERT_TRUE(Report(anna, "level1", 150).Ok());
    ASSERT_TRUE(Report(anna, "level1", 150).Ok());
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 4);
}

TEST_F(LevelFunctions, HeartsRunOutAndComeBackWithTime) {
    const Device anna = NewPlayer("device-anna");
    // Seven starts on five hearts: the last two find the meter empty, yet their calls still
    // succeed and the count stays at 0.
    for (int start = 0; start < 7; ++start) {
        ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    }
    EXPECT_EQ(Record(anna, "hearts")["hearts"], 0);

    // 65 minutes hold two whole half hours, so two hearts return; the restore then adds a third at
    // once.
    now += 65 * kMinute;
    EXPECT_EQ(Call(anna, "Hearts-UpdateHearts").value["hearts"], 2);
    EXPECT_EQ(Call(anna, "Hearts-RestoreHeart").value["hearts"], 3);
}

TEST_F(LevelFunctions, TheLimitsOnScoresAndHeartRestoresFollowTheirSettings) {
    // Both limits are settings of the server: scores up to the factor times the level's top
    // threshold, and a least time between two heart restores.
    limits.scoreCapFactor = 2;
    limits.heartRestoreGapMs = 10'000;
    const Device anna = NewPlayer("device-anna");
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    ASSERT_TRUE(Call(anna, "Hearts-ConsumeHeart").Ok());
    // This restore succeeds and starts the gap that the first row below runs into.
    ASSERT_TRUE(Call(anna, "Hearts-RestoreHeart").Ok());

    // Level 1's thresholds reach 300, which counts as 1,000.
    struct Case {
        std::int64_t score;
        std::int64_t wait;
        std::string scored;
        std::string restored;
    };
    // The highest score allowed is 2 x 1,000 = 2,000, so 2,001 fails by one point. Waits add up on
    // the clock: the first restore comes 9 seconds after the one above and is too early, the
    // second another 10 seconds later.
    const Case cases[] = {
        {2001, 9000, "invalid-argument", "resource-exhausted"},
        {2000, 10000, "", ""},
    };
    for (const Case& test : cases) {
        now += test.wait;
        EXPECT_EQ(Win(anna, "level1", test.score).error, test.scored) << test.score;
        EXPECT_EQ(Call(anna, "Hearts-RestoreHeart").error, test.restored) << test.wait;
    }
}

TEST_F(LevelFunctions, TheLeaderboardRanksTheCallerAndFriendsWhoPlayedTheLevel) {
    const Device anna = NewPlayer("device-anna");
    const Device ben = NewPlayer("device-ben");
    const Device cleo = NewPlayer("device-cleo");
    const Device dan = NewPlayer("device-dan");
    // A friendship needs a request from each side, so every pair sends two.
    for (const Device* other : {&ben, &cleo}) {
        ASSERT_TRUE(Call(anna, "Player-SendFriendRequest", Json::Object{{"uid", other->playerId}}).Ok());
        ASSERT_TRUE(Call(*other, "Player-SendFriendRequest", Json::Object{{"uid", anna.playerId}}).Ok());
    }
    // Cleo is a friend without a score and Dan has a score without being a friend. Each lacks one
    // of the two conditions for a row.
    ASSERT_TRUE(Win(ben, "level1", 250).Ok());
    ASSERT_TRUE(Win(dan, "level1", 900).Ok()); // no friend of Anna's

    // Anna's own report may not have arrived yet: the score she gives counts.
    const Answer board =
        Call(anna, "Levels-GetLeaderboard", Json::Object{{"level", "level1"}, {"score", 300}});
    ASSERT_TRUE(board.Ok()) << board.error;
    const Json& rows = board.value["leaderboard"];
    // Two rows remain, Anna with her given 300 ahead of Ben with 250; Dan's 900 would have come
    // first.
    ASSERT_EQ(rows.Size(), 2u) << rows.ToString();
    EXPECT_EQ(rows[0]["player"], anna.playerId);
    EXPECT_EQ(rows[0]["score"], 300);
    EXPECT_EQ(rows[0]["rank"], 1);
    EXPECT_EQ(rows[1]["player"], ben.playerId);
    EXPECT_EQ(rows[1]["rank"], 2);
    EXPECT_EQ(rows[1]["name"], Record(ben, "player")["displayName"]);
}

} // namespace
} // namespace varelon::server

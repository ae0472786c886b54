#include "ads/ad_fakes.h"
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "backend/records/ad_records.h"
#include "core/messages/message_center.h"
#include "core/notifications/notification_contents.h"
#include "flow/level_end/puzzle_completion_loader.h"
#include "flow/loading/scene_loader.h"
#include "flow/notifications/review_requester.h"
#include "platform/engine/scene_manager.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct Levels final : ILevelsAPIHandler {
    struct Report {
        std::string level;
        std::int64_t score = 0;
        bool adSeen = false;
    };

    Task<MapScoreData> GetMapCompletion() override {
        return {};
    }
    Task<LevelScoreData> GetScoreForLevel(std::string) override {
        return {};
    }
    Task<LevelScoreResult> ReportLevelScore(std::string levelID, std::int64_t score,
                                            bool adWatched) override {
        // Throws from the call itself, before there is a task, and so leaves neither a report nor
        // a source behind. This is a different path from a task that fails later.
        if (refuseToStart) throw std::runtime_error("no connection");
        reports.push_back({levelID, score, adWatched});
        // The task stays pending until the test gives this source a result, a fault or a
        // cancellation. Sources line up in order of the calls, so index 0 is the first call since
        // the list was last cleared.
        return scoreAnswers.emplace_back().GetTask();
    }
    Task<LevelLeaderboard> GetLeaderboard(std::string, std::int64_t) override {
        return boardAnswers.emplace_back().GetTask();
    }

    std::vector<Report> reports;
    std::vector<TaskSource<LevelScoreResult>> scoreAnswers;
    std::vector<TaskSource<LevelLeaderboard>> boardAnswers;
    bool refuseToStart = false;
};

struct Inventory final : IBackpackHandler {
    Backpack GetData() const override {
        // Returns the inventory as it is at the time of the call, so a test can tell when the
        // loader read it.
        return backpack;
    }
    void RegisterListener(Handle<IDataListener<Backpack>>) override {}
    void UnregisterListener(Handle<IDataListener<Backpack>>) override {}
    std::uint64_t GetQuantity(const std::string&) const override {
        return 0;
    }
    void AddItems(std::span<const InventoryItem>, std::span<const std::string>) override {}
    void RemoveItems(std::span<const InventoryItem>) override {}
    void AddItem(const std::string&, std::uint64_t) override {}
    void RemoveItem(const std::string&, std::uint64_t) override {}

    Backpack backpack;
};

struct Me final : ISignedInPlayer {
    LeaderboardEntry SignedInEntry() const override {
        return {.player = "p1", .name = "Ada", .photo = "ada.png"};
    }
};

/// The loader on the bus, with a stand-in server whose answers the test gives, and the map to quit to.
struct LevelCompletion : EngineTest {
    LevelCompletion() {
        Relaunch([](EngineOptions& options) {
            options.buildRunLong = [](Scene&) {
                MessageCenter::Initialize();
                SceneManager& scenes = SceneManager::Current();
                scenes.Define(SceneLoader::kMenuScene, [](Scene&) {});
                scenes.Define(SceneLoader::kLoadingBufferScene, [](Scene&) {});
            };
        });
        Step();
        // Follows the relaunch, in which the bus is initialised.
        completion.Init();
        MessageCenter::AddListener<MessageID::PlayerReceivedReward, ScoreResultMessage>(
            owner, [this](const ScoreResultMessage& message) { results.push_back(message); });
        MessageCenter::AddListener<MessageID::LeaderboardReceived>(
            owner, [this](const LevelLeaderboard& board) { boards.push_back(board); });
        MessageCenter::AddListener<MessageID::PresentNotification>(
            owner, [this](const NotificationContents& dialog) { dialogs.push_back(dialog); });
        MessageCenter::AddListener<MessageID::BoardQuit>(owner, [this] { ++quits; });
    }

    ~LevelCompletion() override {
        // Pairs with Init(). A destructor's body runs before the members and the base go, so the
        // loader lets go while all it was built from still exists.
        completion.Dispose();
    }

    void StartBoard(std::string id) {
        auto board = std::make_shared<PuzzleBoard>();
        board->oid = std::move(id);
        MessageCenter::QueueMessage<MessageID::BoardStarted>(board);
        Step();
    }

    // The victory message carries a goal but no points, so the score is queued ahead of it.
    void Win(std::uint64_t score, PuzzleGoal goal = {}) {
        MessageCenter::QueueMessage<MessageID::ScoreChanged>(score);
        MessageCenter::QueueMessage<MessageID::PuzzleVictory>(goal);
        Step();
    }

    // Looks at the latest dialog. A label that no option has invokes nothing, which the caller's
    // next check has to notice.
    void Choose(const std::string& label) {
        ASSERT_FALSE(dialogs.empty());
        for (const ButtonConfig& option : dialogs.back().options) {
            if (option.label == label) option.Invoke();
        }
        Step();
    }

    Levels levels;
    Inventory inventory;
    Me me;
    SceneLoader loader{nullptr};
    // Declared after the four objects it is built from: members are made in order of declaration
    // and destroyed in reverse.
    PuzzleCompletionLoader completion{levels, inventory, loader, me};
    std::vector<ScoreResultMessage> results;
    std::vector<LevelLeaderboard> boards;
    std::vector<NotificationContents> dialogs;
    int quits = 0;
};

TEST_F(LevelCompletion, ABoardReportsItsScoreOnceWithTheInventoryFromBeforeTheRewards) {
    StartBoard("level-3");
    inventory.backpack.items = std::vector<InventoryItem>{{"hammer", 2}};
    Win(1200);
    // A second victory on the same board, which must not be reported: there is still one report
    // below, with 1200 and not 1500.
    Win(1500);
    // Changed after the win and before the server answers. The count of 2 in the result below
    // shows that the inventory was read at the victory and not when the answer came.
    inventory.backpack.items = std::vector<InventoryItem>{{"hammer", 3}};

    ASSERT_EQ(levels.reports.size(), 1u);
    EXPECT_EQ(levels.reports[0].level, "level-3");
    EXPECT_EQ(levels.reports[0].score, 1200);
    EXPECT_TRUE(completion.LastLevelVictory());

    levels.scoreAnswers[0].SetResult(LevelScoreResult{.id = "level-3", .score = 1200, .stars = 2});
    levels.boardAnswers[0].SetResult(LevelLeaderboard{.id = "level-3"});
    Step(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].scoreResult.stars, 2);
    EXPECT_EQ(results[0].previousInventory.items->at(0).count, 2u);
    ASSERT_EQ(boards.size(), 1u);

    // A retry starts a new board, which reports again.
    StartBoard("level-3");
    // Starting a board clears the victory of the one before.
    EXPECT_FALSE(completion.LastLevelVictory());
    Win(900);
    // The limit of one report holds for a board and not for a level, so the same level is reported
    // again.
    EXPECT_EQ(levels.reports.size(), 2u);
}

TEST_F(LevelCompletion, OnlyAVideoWatchedToTheEndAtTheVictoryPanelCountsAsSeen) {
    const struct {
        AdVideoEngagement engagement;
        bool adSeen;
    } cases[] = {
        {{.source = AdSource::VictoryPanel, .result = AdResult::Complete}, true},
        {{.source = AdSource::VictoryPanel, .result = AdResult::Failed}, false},
        {{.source = AdSource::HeartPanel, .result = AdResult::Complete}, false},
    };
    for (const auto& c : cases) {
        StartBoard("level-1");
        // Every case first has a video completed at the victory panel, which counts as seen. The
        // second engagement then decides: a failed video or one from another panel takes the flag
        // back to false, instead of it never having been set.
        MessageCenter::QueueMessage<MessageID::AdEngaged>(
            AdVideoEngagement{.source = AdSource::VictoryPanel, .result = AdResult::Complete});
        MessageCenter::QueueMessage<MessageID::AdEngaged>(c.engagement);
        Step();
        Win(10);
        EXPECT_EQ(levels.reports.back().adSeen, c.adSeen);
    }
}

TEST_F(LevelCompletion, AFailedReportAsksToRetryOrQuit) {
    StartBoard("level-2");
    Win(500);
    // The call was accepted and its task fails afterwards, so the report is already in the list
    // when the dialog comes.
    levels.scoreAnswers[0].SetFault(std::make_exception_ptr(std::runtime_error("server down")));
    Step(2);

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].messageHeader, "Server Error!");
    EXPECT_EQ(dialogs[0].messageContents, "An error occurred when submitting your score to the server.");
    ASSERT_EQ(dialogs[0].options.size(), 2u);
    EXPECT_TRUE(results.empty());

    Choose("Retry");
    ASSERT_EQ(levels.reports.size(), 2u);
    // The retry sends the 500 points of the same win again, without another victory on the bus.
    EXPECT_EQ(levels.reports[1].score, 500);
    levels.scoreAnswers[1].SetResult(LevelScoreResult{.id = "level-2", .score = 500, .stars = 1});
    Step(2);
    EXPECT_EQ(results.size(), 1u);

    // Drops the two sources of level-2, so that index 0 below is the answer for level-4.
    levels.scoreAnswers.clear();
    StartBoard("level-4");
    Win(10);
    // A cancelled report is treated like a failed one and brings up the dialog too.
    levels.scoreAnswers[0].Cancel();
    Step(2);
    ASSERT_EQ(dialogs.size(), 2u);
    Choose("Quit");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(StepUntil([this] { return engine->Scenes().Active().Name() == SceneLoader::kMenuScene; }));
}

TEST_F(LevelCompletion, AReportThatCannotStartStillAsksAndStillFetchesTheLeaderboard) {
    StartBoard("level-5");
    levels.refuseToStart = true;
    Win(70);

    EXPECT_EQ(dialogs.size(), 1u);
    // The leaderboard is asked for although the report threw before it had a task.
    EXPECT_EQ(levels.boardAnswers.size(), 1u);

    levels.refuseToStart = false;
    Choose("Retry");
    // One and not two, since the refused call threw before it was recorded.
    EXPECT_EQ(levels.reports.size(), 1u);
}

TEST_F(LevelCompletion, AFailedLeaderboardStandsInWithThePlayerAlone) {
    StartBoard("level-6");
    Win(321);
    levels.boardAnswers[0].SetFault(std::make_exception_ptr(std::runtime_error("timeout")));
    Step(2);

    // The message still goes out after the failure. Its one row joins the signed-in player's entry
    // with the score of this win, 321, at rank 1.
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].id, "level-6");
    ASSERT_EQ(boards[0].leaderboard.size(), 1u);
    const LeaderboardEntry& row = boards[0].leaderboard[0];
    EXPECT_EQ(row.player, "p1");
    EXPECT_EQ(row.name, "Ada");
    EXPECT_EQ(row.photo, "ada.png");
    EXPECT_EQ(row.score, 321);
    EXPECT_EQ(row.rank, 1);
}

// The record starts at a count of 4. With 5 levels completed, the enemy is newly beaten, so the
// review is asked for and the count becomes 5. With 4 completed nothing is new, and the count
// stays.
TEST_F(LevelCompletion, TheMapAsksForAReviewOnceAfterANewlyBeatenEnemy) {
    const struct {
        const char* name;
        PuzzleObjective objective;
        bool won;
        std::int32_t completedAfter;
        bool reviewedBefore;
        std::int32_t victoryCount;
        bool reviewed;
    } cases[] = {
        {"a newly beaten enemy", PuzzleObjective::EnemyBattle, true, 5, false, 5, true},
        {"an enemy beaten again", PuzzleObjective::EnemyBattle, true, 4, false, 4, false},
        {"a lost battle", PuzzleObjective::EnemyBattle, false, 5, false, 4, false},
        {"a new level without an enemy", PuzzleObjective::Score, true, 5, false, 4, false},
        // Asking again would have raised the count.
        {"a review given already", PuzzleObjective::EnemyBattle, true, 5, true, 4, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakeMetadataHandler metadata;
        metadata.record = {.victoryCount = 4, .reviewSubmitted = row.reviewedBefore};
        FakeMapHandler map;
        map.completed = row.completedAfter;
        StartBoard("level-9");
        PuzzleGoal goal;
        goal.secondaryGoal.objective = row.objective;
        // Without a win the board has merely started, which leaves LastLevelVictory() false even
        // though the map counts 5 levels.
        if (row.won) Win(100, goal);

        Node& node = AddNode("Review");
        node.Add<ReviewRequester>(completion, metadata, map, nullptr);
        Step(4);
        EXPECT_EQ(metadata.record.victoryCount, row.victoryCount);
        EXPECT_EQ(metadata.record.reviewSubmitted, row.reviewed);
        // The requester was built from metadata and map, which end with this round of the loop. It
        // is destroyed, and the step run, while both still exist.
        node.Destroy();
        Step();
    }
}

} // namespace
} // namespace varelon

/*
 * Drives a victory panel with queued messages and checks what it shows and what it asks of its
 * host. The fixture wires the node tree by hand and starts a board. A test then sends a score and
 * leaderboard with Report, opens the panel with Present, and steps until the button row appears,
 * which marks the end of the score count. The score may come before or after the panel opens, but
 * a retry or a new board in between discards it.
 */
#include "board/level/puzzle_board.h"
#include "platform/engine/node.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens_test.h"
#include "ui/victory/victory_panel.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

// Records what the panel asks for. Everyone counts as a friend here, so whether a row offers a
// taunt turns on the scores and on whether one was already sent.
struct Host final : IVictoryHost {
    void LeaveLevel() override {
        ++left;
    }
    LeaderboardPlayer Player() const override {
        return {.pid = "p-me", .userID = "u-me", .profileName = "Me"};
    }
    bool IsFriend(const std::string&) const override {
        return true;
    }
    void ShowRewards(std::vector<RewardData> rewards, std::optional<Backpack> previous) override {
        shown.push_back(std::move(rewards));
        previousInventory = std::move(previous);
    }

    void SendTaunt(const LeaderboardData& row) override {
        taunted.push_back(row.PlayerID);
    }

    int left = 0;
    std::vector<std::string> taunted;
    std::vector<std::vector<RewardData>> shown;
    std::optional<Backpack> previousInventory;
};

/// The victory panel under a screen controller, with a view, three stars and a button row, and a level of
/// thresholds 100, 200 and 300.
struct Victory : ScreensTest {
    // Loads the controller's templates first, wires the panel before the first Step after it is
    // made, and starts the board last, once the level has its ID and thresholds.
    Victory() {
        Node& screens = AddNode("Screens");
        controller = screens.Add<ScreenController>();
        EXPECT_TRUE(StepUntil([this] { return controller->HasLoadedTemplates(); }));

        Node& node = AddNode("Victory");
        panel = node.Add<VictoryPanel>(*controller, host, nullptr, nullptr, nullptr);
        panel->victoryView = node.AddChild("View");
        BuildLeaderboard(node.AddChild("Leaderboard"));
        panel->buttonRow = node.AddChild("Buttons");
        Node& score = node.AddChild("Score");
        auto& display = score.Add<VictoryScoreDisplay>();
        for (const char* star : {"Star1", "Star2", "Star3"})
            display.starFills.emplace_back(score.AddChild(star));
        // Short next to the two-second waits in the tests, so a panel still hidden after such a
        // wait lacks a score and is not merely counting.
        display.scoreAnimationDuration = 0.5f;
        panel->scoreDisplay = display;
        Step();

        level->oid = "level-7";
        level->data.puzzleGoal.scoreThreshold = {100, 200, 300};
        StartBoard();
    }

    void BuildLeaderboard(Node& board) {
        leaderboard = board.Add<VictoryLeaderboardDisplay>();
        const TemplateRef row("Row", [](Node& made) {
            auto& entry = made.Add<VictoryLeaderboard_Entry>();
            entry.tauntButton = made.AddChild("Taunt");
        });
        leaderboard->AboveAnchor = {board.AddChild("Above"), row};
        leaderboard->BelowAnchor = {board.AddChild("Below"), row};
        Node& you = board.AddChild("You");
        leaderboard->PlayerEntry = you.Add<VictoryLeaderboard_Entry>();
        leaderboard->PlayerEntry->tauntButton = you.AddChild("Taunt");
        Node& taunt = board.AddChild("Confirmation");
        confirmation = taunt.Add<TauntConfirmation>(host, nullptr);
        confirmation->confirmation = taunt;
        confirmation->confirmPrompt = taunt.AddChild("Ask");
        confirmation->sentPrompt = taunt.AddChild("Told");
        // Starts closed, so that the taunt test can tell an opened prompt from one that was there
        // all along.
        confirmation->Dismiss();
        leaderboard->tauntConfirmation = confirmation;
        panel->leaderboardDisplay = leaderboard;
    }

    /// The row of that player, above or below the player's own.
    VictoryLeaderboard_Entry* Row(const std::string& playerID) const {
        for (const auto* list : {&leaderboard->AboveAnchor, &leaderboard->BelowAnchor}) {
            for (const auto& entry : list->Entries()) {
                // An inactive entry is passed over even when its ID matches, so a null result
                // means no visible row for that player.
                if (entry && entry->GetNode().IsActive() && entry->Data().PlayerID == playerID)
                    return entry.Get();
            }
        }
        return nullptr;
    }

    void StartBoard() {
        MessageCenter::QueueMessage<MessageID::BoardStarted>(level);
        Step();
    }

    // Queues the score and the leaderboard before one Step. The player is rank 2 whatever the
    // score, so pass one between p-wren's 40 and p-bo's 900 to keep ranks and scores in agreement.
    void Report(std::int64_t score, std::vector<RewardResult> rewards = {}) {
        MessageCenter::QueueMessage<MessageID::PlayerReceivedReward>(ScoreResultMessage{
            .previousInventory = {.items = std::vector<InventoryItem>{{"hammer", 1}}},
            .scoreResult = {.id = "level-7", .score = score, .stars = 1, .rewards = std::move(rewards)}});
        MessageCenter::QueueMessage<MessageID::LeaderboardReceived>(
            LevelLeaderboard{.id = "level-7",
                             .leaderboard = {{.player = "p-bo", .score = 900, .rank = 1},
                                             {.player = "p-me", .score = score, .rank = 2},
                                             {.player = "p-wren", .name = "Wren", .score = 40, .rank = 3}}});
        Step();
    }

    void Present() {
        MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::Victory);
        Step(2);
    }

    bool ButtonsShown() const {
        return panel->buttonRow->IsActive();
    }

    int StarsShown() const {
        int shown = 0;
        for (const auto& star : panel->scoreDisplay->starFills)
            shown += star->IsActive() ? 1 : 0;
        return shown;
    }

    Host host;
    Handle<ScreenController> controller;
    Handle<VictoryPanel> panel;
    Handle<VictoryLeaderboardDisplay> leaderboard;
    Handle<TauntConfirmation> confirmation;
    std::shared_ptr<PuzzleBoard> level = std::make_shared<PuzzleBoard>();
    // Recording starts with the members, before the constructor body starts the board, so the
    // counts in the tests also cover messages sent during setup.
    const std::vector<bool>& quits = Record<MessageID::BoardQuit>();
    const std::vector<bool>& resets = Record<MessageID::ResetPuzzle>();
};

TEST_F(Victory, ThePanelWaitsForTheScoreThenFillsTheStarsItEarnsAndShowsItsButtons) {
    Present();
    EXPECT_TRUE(panel->GetNode().IsActive());
    StepSeconds(2);
    EXPECT_FALSE(panel->victoryView->IsActive());
    EXPECT_FALSE(ButtonsShown());

    Report(200);
    EXPECT_TRUE(panel->victoryView->IsActive());
    // Next does nothing while the score counts up.
    panel->OnNextButtonPressed();
    EXPECT_TRUE(quits.empty());

    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    // 200 reaches the thresholds 100 and 200 but not 300. The message itself says one star, so the
    // two shown come from the score.
    EXPECT_EQ(StarsShown(), 2);
    EXPECT_EQ(panel->LeaderboardRows().above.size(), 1u);

    // A win with no box to open leaves the level at once.
    panel->OnNextButtonPressed();
    // One quit in total, so the press made during the count was dropped and not saved for later.
    EXPECT_EQ(quits.size(), 1u);
    EXPECT_EQ(host.left, 1);
}

TEST_F(Victory, NextOpensTheBoxWithTheInventoryFromBeforeTheWin) {
    // The score arrives before the panel opens and is kept for it. At 50 points it reaches no
    // threshold, yet Next still opens the box.
    Report(50, {{.type = "BonusItem", .id = "hammer", .quantity = 2},
                {.type = "CurrencyData", .id = "gems", .quantity = 5}});
    Present();
    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    EXPECT_EQ(StarsShown(), 0);

    panel->OnNextButtonPressed();
    ASSERT_EQ(host.shown.size(), 1u);
    ASSERT_EQ(host.shown[0].size(), 1u) << "currencies fly to the wallet, not into the box";
    EXPECT_EQ(host.shown[0][0].RewardID, "hammer");
    ASSERT_TRUE(host.previousInventory);
    // One hammer is the count before the win; with the two just won it would be three.
    EXPECT_EQ(host.previousInventory->items->at(0).count, 1u);
}

TEST_F(Victory, RetryAndEveryNewBoardForgetTheLastResult) {
    Report(300);
    Present();
    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    panel->RetryPuzzle();
    Step();
    EXPECT_EQ(resets.size(), 1u);

    Present();
    StepSeconds(2);
    EXPECT_FALSE(ButtonsShown()) << "waits for a fresh score";

    // The board starts after this score, so the panel opened next has none to show and keeps
    // waiting. With the two swapped, the buttons would appear.
    Report(300);
    panel->Dismiss();
    StartBoard();
    Present();
    StepSeconds(2);
    EXPECT_FALSE(ButtonsShown()) << "a result from before the board started is not this board's";
}

TEST_F(Victory, OnlyABeatenFriendCanBeTauntedAndOnlyOnceThePlayerConfirms) {
    const auto& sent = Record<MessageID::TauntSent>();
    Report(200);
    Present();
    ASSERT_TRUE(StepUntil([this] { return ButtonsShown(); }));
    EXPECT_EQ(leaderboard->PlayerEntry->Data().PlayerName, "$Leaderboard_Label_You");
    EXPECT_FALSE(leaderboard->PlayerEntry->tauntButton->IsActive());
    VictoryLeaderboard_Entry* bo = Row("p-bo");
    VictoryLeaderboard_Entry* wren = Row("p-wren");
    ASSERT_TRUE(bo && wren);
    EXPECT_FALSE(bo->tauntButton->IsActive()) << "Bo scored more";
    ASSERT_TRUE(wren->tauntButton->IsActive());
    EXPECT_FALSE(confirmation->IsShown());

    // The row's own call just opens the prompt. The host hears of the taunt once the
    // confirmation's SendTaunt is called below.
    wren->SendTaunt();
    Step();
    EXPECT_TRUE(confirmation->IsShown());
    EXPECT_TRUE(confirmation->confirmPrompt->IsActive());
    EXPECT_TRUE(host.taunted.empty());

    confirmation->SendTaunt();
    Step();
    EXPECT_EQ(host.taunted, std::vector<std::string>{"p-wren"});
    ASSERT_EQ(sent.size(), 1u);
    // The player's 200 less the 40 of p-wren.
    EXPECT_EQ(sent[0].ScoreDifference, 160);
    EXPECT_TRUE(confirmation->sentPrompt->IsActive());
    EXPECT_FALSE(confirmation->confirmPrompt->IsActive());
    EXPECT_FALSE(wren->tauntButton->IsActive()) << "a friend is taunted once";
}

} // namespace
} // namespace varelon

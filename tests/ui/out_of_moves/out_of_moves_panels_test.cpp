/*
 * Tests the panel that offers more moves and the defeat panel, using a real grid, goal keeper and
 * screen controller with fake ads, wallet, hearts and settings. A test sets the fakes, starts a
 * level where continue limits matter, builds a panel and presents it; the player's choices come
 * back as messages, which Record or a listener gathers. The offer is read when the panel is
 * presented, so a changed setting is followed by a new Present. Queued messages need a Step before
 * their effect can be checked.
 */
#include "ads/ad_fakes.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "ui/out_of_moves/defeat_panel.h"
#include "ui/out_of_moves/out_of_moves_panel.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// Keeps the balance in memory. A listener is told the balance as soon as it registers and again
// when Arrive is called, but SpendCurrency tells no one.
struct FakeWallet final : IWalletHandler {
    Wallet GetData() const override {
        return wallet;
    }
    void RegisterListener(Handle<IDataListener<Wallet>> listener) override {
        listeners.push_back(listener);
        listener->DataUpdated(wallet);
    }
    void UnregisterListener(Handle<IDataListener<Wallet>>) override {}
    bool SpendCurrency(std::uint64_t price) override {
        // Refuses before subtracting: 4 against a price of 10 returns false and stays 4.
        if (wallet.basicCurrency < price) return false;
        wallet.basicCurrency -= price;
        return true;
    }
    bool SpendTickets(std::uint64_t) override {
        return false;
    }
    bool IncreaseTickets(std::uint64_t) override {
        return true;
    }
    void Arrive(std::uint64_t gems) {
        wallet.basicCurrency = gems;
        for (auto& listener : listeners) {
            // UnregisterListener removes nothing, so handles of listeners that are gone may still
            // be in the list and are skipped.
            if (listener) listener->DataUpdated(wallet);
        }
    }

    Wallet wallet{.basicCurrency = 100};
    std::vector<Handle<IDataListener<Wallet>>> listeners;
};

struct FakeSettings final : ISettingsHandler {
    ClientSettings GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<ClientSettings>>) override {}
    void UnregisterListener(Handle<IDataListener<ClientSettings>>) override {}
    OutOfMovesSettings GetOutOfMovesSettings() const override {
        return settings;
    }

    OutOfMovesSettings settings;
};

// The tasks hand back the count unchanged, so no heart is spent or restored by them; tests set the
// number directly.
struct FakeHearts final : IPlayerHeartHandler {
    PlayerHearts GetData() const override {
        return hearts;
    }
    void RegisterListener(Handle<IDataListener<PlayerHearts>>) override {}
    void UnregisterListener(Handle<IDataListener<PlayerHearts>>) override {}
    Task<PlayerHearts> ConsumeHeart() override {
        co_return hearts;
    }
    Task<PlayerHearts> RestoreHeart() override {
        co_return hearts;
    }
    Task<PlayerHearts> UpdateHearts() override {
        co_return hearts;
    }

    PlayerHearts hearts{.hearts = 3};
};

/// Both panels in a board scene whose level allows two continues of each kind.
struct Panels : ScreensTest {
    Panels()
        : grid(AddNode("Board").Add<PuzzleGrid>(PuzzleGrid::Settings{})),
          goals(grid),
          keeper(goals, nullptr, nullptr, nullptr) {
        keeper.Init();
        controller = AddNode("Screens").Add<ScreenController>();
        EXPECT_TRUE(StepUntil([this] { return controller->HasLoadedTemplates(); }));
    }

    // Sets the same limit for gem and ad continues; 0 stands for no limit. The board goes out as a
    // queued message, hence the Step.
    void StartLevel(int continues) {
        auto board = std::make_shared<PuzzleBoard>();
        board->MaxContinuesWithAd = continues;
        board->MaxContinuesWithGems = continues;
        board->data.puzzleGoal.turnCount = 5;
        MessageCenter::QueueMessage<MessageID::BoardStarted>(board);
        Step();
    }

    OutOfMovesPanel& OutOfMoves() {
        Node& node = AddNode("OutOfMoves");
        auto& panel = node.Add<OutOfMovesPanel>(keeper, ads, wallet, *controller, settings, config);
        panel.panelMusic = "music-tense";
        panel.payGemsButton = node.AddChild("Pay").Add<Button>();
        panel.watchAdButton = node.AddChild("Watch").Add<Button>();
        panel.gemCostLabel = node.AddChild("Cost").Add<Label>();
        panel.gemContinuesLeft = node.AddChild("GemsLeft").Add<Label>();
        panel.adContinuesLeft = node.AddChild("AdsLeft").Add<Label>();
        Step();
        return panel;
    }

    DefeatPanel& Defeat() {
        Node& node = AddNode("Defeat");
        auto& panel = node.Add<DefeatPanel>(*controller, hearts, config, ads);
        panel.panelMusic = "music-sad";
        panel.TryAgainButton = node.AddChild("TryAgain").Add<Button>();
        panel.AdRetryButton = node.AddChild("AdRetry").Add<Button>();
        panel.loadToMenuWithAd = [this] { ++mapLoads; };
        Step();
        return panel;
    }

    // Makes the remote settings available; while config.ready is false the panel goes without
    // them. Doubled braces are fmt's escape for a literal one, so (3, 8, 2) yields
    // {"valid":true,"maxRetry":2,"adMoveCount":3,"gemMoveCount":8,"movesOnNextRetry":2}.
    void RemoteRetry(int adMoves, int gemMoves, int nextRetry) {
        config.ready = true;
        config.values["retryConfig"] = fmt::format(
            R"({{"valid":true,"maxRetry":2,"adMoveCount":{},"gemMoveCount":{},"movesOnNextRetry":{}}})",
            adMoves, gemMoves, nextRetry);
    }

    // Only queues the result; a Step must follow before a panel reacts.
    static void Engaged(AdSource source, AdResult result) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(
            AdVideoEngagement{.source = source, .result = result});
    }

    // Members are built in the order they are declared: goals takes the grid and keeper takes
    // goals, so these three must stay in this order.
    PuzzleGrid& grid;
    GoalFactory goals;
    PuzzleGoalKeeper keeper;
    Handle<ScreenController> controller;
    FakeAdHandler ads;
    FakeWallet wallet;
    FakeSettings settings;
    FakeHearts hearts;
    FakeRemoteConfig config;
    int mapLoads = 0;
};

// Present reads the offer anew, even on an open panel. The remote configuration replaces the moves
// (6 and 4 become 3 and 8) but has no price, so the cost stays at 15. With neither source the
// offer is 10 gems or a video, for 5 moves each.
TEST_F(Panels, PriceComesFromTheClientSettingsAndMovesMayComeFromTheRemoteOnes) {
    StartLevel(2);
    // The cost of 99 belongs to the ad offer and must not turn up on the gem label.
    settings.settings.ad = {.cost = 99, .moves = 6, .valid = true};
    settings.settings.gem = {.cost = 15, .moves = 4, .valid = true};
    OutOfMovesPanel& panel = OutOfMoves();
    EXPECT_FALSE(panel.GetNode().IsActive()) << "hidden until the goal keeper asks for it";

    panel.Present();
    EXPECT_EQ(panel.gemCostLabel->Text(), "-15");
    EXPECT_EQ(panel.WatchAdTurns(), 6);
    EXPECT_EQ(panel.PayGemTurns(), 4);
    EXPECT_EQ(panel.gemContinuesLeft->Text(), "2");
    EXPECT_TRUE(panel.payGemsButton->IsInteractable());
    EXPECT_TRUE(panel.watchAdButton->IsInteractable());

    RemoteRetry(3, 8, 2);
    panel.Present();
    EXPECT_EQ(panel.gemCostLabel->Text(), "-15");
    EXPECT_EQ(panel.WatchAdTurns(), 3);
    EXPECT_EQ(panel.PayGemTurns(), 8);

    settings.settings = {};
    config.ready = false;
    panel.Present();
    EXPECT_EQ(panel.gemCostLabel->Text(), "-10") << "missing settings fall back to the usual offer";
    EXPECT_EQ(panel.WatchAdTurns(), 5);
    EXPECT_EQ(panel.PayGemTurns(), 5);
}

// The wallet's 100 gems are enough for the price of 10, so paying is open, while the video button
// depends on an ad being ready.
TEST_F(Panels, UnlimitedContinuesShowInfinityAndTheVideoStillNeedsAnAd) {
    StartLevel(0);
    ads.videoReady = false;
    OutOfMovesPanel& panel = OutOfMoves();
    panel.Present();
    EXPECT_EQ(panel.gemContinuesLeft->Text(), "∞");
    EXPECT_EQ(panel.adContinuesLeft->Text(), "∞");
    EXPECT_TRUE(panel.payGemsButton->IsInteractable());
    EXPECT_FALSE(panel.watchAdButton->IsInteractable());
}

TEST_F(Panels, PayingSpendsGemsOnlyWhenThereAreEnough) {
    StartLevel(1);
    const auto& choices = Record<MessageID::OutOfMovesChoice>();
    wallet.wallet.basicCurrency = 4;
    OutOfMovesPanel& panel = OutOfMoves();
    panel.Present();
    EXPECT_FALSE(panel.payGemsButton->IsInteractable());

    // Called directly, past the disabled button, so the payment itself has to be refused: 4 gems
    // do not cover the fallback price of 10.
    panel.PayForMoreTurns();
    Step();
    EXPECT_THAT(choices, IsEmpty()) << "a refused payment changes nothing";
    EXPECT_TRUE(panel.GetNode().IsActive());

    // The open panel hears of the new balance and turns the button on without another Present.
    // Paying 10 out of 30 leaves 20.
    wallet.Arrive(30);
    EXPECT_TRUE(panel.payGemsButton->IsInteractable());
    panel.PayForMoreTurns();
    Step();
    ASSERT_THAT(choices, SizeIs(1));
    EXPECT_EQ(choices[0].Choice, OutOfMovesChoiceType::PaidGemsForTurns);
    EXPECT_EQ(choices[0].TurnsMod, 5);
    EXPECT_EQ(wallet.wallet.basicCurrency, 20u);
    EXPECT_FALSE(panel.GetNode().IsActive());
}

TEST_F(Panels, GemsArrivingAfterTheLastContinueStillBuyMoves) {
    StartLevel(1);
    // Uses up the level's single gem continue, so the keeper counts 0. Recording starts after
    // this, which is why the list below holds the purchase alone.
    MessageCenter::QueueMessage<MessageID::OutOfMovesChoice>(
        OutOfMovesChoice{OutOfMovesChoiceType::PaidGemsForTurns, 5});
    Step();
    ASSERT_EQ(keeper.ContinuesWithGems(), 0);
    const auto& choices = Record<MessageID::OutOfMovesChoice>();
    wallet.wallet.basicCurrency = 0;
    OutOfMovesPanel& panel = OutOfMoves();
    panel.Present();
    EXPECT_FALSE(panel.payGemsButton->IsInteractable());

    // Here the button follows the balance, though no counted continue is left: 50 gems turn it on,
    // and the purchase leaves 40.
    wallet.Arrive(50);
    EXPECT_TRUE(panel.payGemsButton->IsInteractable());
    panel.PayForMoreTurns();
    Step();
    ASSERT_THAT(choices, SizeIs(1));
    EXPECT_EQ(wallet.wallet.basicCurrency, 40u);
}

// A result counts only if it names this panel as its source and is not Busy. Even Failed grants
// the 5 moves, and with no video ready they come without asking for one, so the list of videos
// stays at one.
TEST_F(Panels, EveryVideoOutcomeButBusyGrantsTheMoves) {
    StartLevel(2);
    const auto& choices = Record<MessageID::OutOfMovesChoice>();
    OutOfMovesPanel& panel = OutOfMoves();

    panel.Present();
    panel.WatchAdForMoreTurns();
    EXPECT_THAT(ads.videos, ElementsAre(AdSource::AlmostLossPanel));
    Engaged(AdSource::AlmostLossPanel, AdResult::Busy);
    Engaged(AdSource::DefeatPanel, AdResult::Complete);
    Step(2);
    EXPECT_THAT(choices, IsEmpty());
    EXPECT_TRUE(panel.GetNode().IsActive());

    Engaged(AdSource::AlmostLossPanel, AdResult::Failed);
    Step(2);
    ASSERT_THAT(choices, SizeIs(1));
    EXPECT_EQ(choices[0].Choice, OutOfMovesChoiceType::WatchedAdForTurns);
    EXPECT_EQ(choices[0].TurnsMod, 5);
    EXPECT_FALSE(panel.GetNode().IsActive());

    ads.videoReady = false;
    panel.Present();
    panel.WatchAdForMoreTurns();
    Step();
    EXPECT_THAT(choices, SizeIs(2)) << "with no video ready the moves come at once";
    EXPECT_THAT(ads.videos, SizeIs(1));

    panel.Present();
    panel.ConfirmLose();
    Step();
    ASSERT_THAT(choices, SizeIs(3));
    EXPECT_EQ(choices[2].Choice, OutOfMovesChoiceType::ConfirmDefeat);
    EXPECT_EQ(choices[2].TurnsMod, 0);
}

TEST_F(Panels, ThePanelsPlayTheirMusicAndGiveTheOtherBack) {
    const auto& music = Record<MessageID::SetBGM>();
    OutOfMovesPanel& panel = OutOfMoves();
    // The board's music has to be announced before the panel presents, as that is what comes back
    // on Dismiss.
    MessageCenter::QueueMessage<MessageID::SetBGM>(std::string("music-board"));
    Step();
    panel.Present();
    Step();
    panel.Dismiss();
    Step();
    EXPECT_THAT(music, ElementsAre("music-board", "music-tense", "music-board"));
}

TEST_F(Panels, DefeatOffersTheVideoRetryWithoutHeartsAndItsBonusComesFirst) {
    // No hearts and 3 bonus moves on the next retry: together these swap the plain retry button
    // for the video one.
    hearts.hearts.hearts = 0;
    RemoteRetry(5, 5, 3);
    // Both listeners write to one list, which shows the order between two kinds of message: the
    // bonus has to go out before the reset.
    std::vector<std::string> order;
    MessageCenter::AddListener<MessageID::AddBonusTurns>(
        owner, [&order](int turns) { order.push_back(fmt::format("bonus {}", turns)); });
    MessageCenter::AddListener<MessageID::ResetPuzzle>(owner,
                                                       [&order](bool) { order.emplace_back("reset"); });
    DefeatPanel& panel = Defeat();
    panel.Present();
    EXPECT_FALSE(panel.TryAgainButton->GetNode().IsActive());
    EXPECT_TRUE(panel.AdRetryButton->GetNode().IsActive());
    EXPECT_TRUE(panel.AdRetryButton->IsInteractable());

    panel.WatchAdForBonusMoves();
    Engaged(AdSource::AlmostLossPanel, AdResult::Complete);
    Step(2);
    EXPECT_THAT(order, IsEmpty()) << "another panel's video is not ours";

    Engaged(AdSource::DefeatPanel, AdResult::Failed);
    Step(2);
    EXPECT_THAT(order, ElementsAre("bonus 3", "reset"));
    EXPECT_FALSE(panel.GetNode().IsActive());

    // The earlier result ended the wait, so a further one without a new video is ignored.
    Engaged(AdSource::DefeatPanel, AdResult::Complete);
    Step(2);
    EXPECT_THAT(order, SizeIs(2)) << "one video, one retry";
}

TEST_F(Panels, DefeatRetriesOrLeavesForTheMap) {
    // Three hearts, the fake's default, and 0 bonus moves leave the plain retry as the offer.
    RemoteRetry(5, 5, 0);
    const auto& resets = Record<MessageID::ResetPuzzle>();
    const auto& quits = Record<MessageID::BoardQuit>();
    DefeatPanel& panel = Defeat();
    panel.Present();
    EXPECT_TRUE(panel.TryAgainButton->GetNode().IsActive());
    EXPECT_FALSE(panel.AdRetryButton->GetNode().IsActive()) << "no bonus moves, no video retry";

    ads.videoReady = false;
    panel.WatchAdForBonusMoves();
    EXPECT_THAT(ads.videos, IsEmpty());

    panel.RetryPuzzle();
    Step();
    EXPECT_THAT(resets, ElementsAre(true));

    panel.Present();
    panel.ExitPuzzle();
    // Checked with no Step before it, so BoardQuit must be delivered within ExitPuzzle;
    // ResetPuzzle above is given a Step first.
    EXPECT_THAT(quits, ElementsAre(true)) << "the board hears of it at once";
    EXPECT_EQ(mapLoads, 1);
    EXPECT_FALSE(panel.GetNode().IsActive());
}

} // namespace
} // namespace varelon

/*
 * Checks the bot that plays boards by itself: its statistics, its replacement by a newer bot, its
 * state changes and its portrait. The bot and its strategy are reachable through static accessors,
 * so at most one bot is current and its teardown must clear them without harming a successor.
 * State changes are followed through the running bot, whereas the autoplay tests build a state by
 * hand, set its flags and call Resolve directly, which lets them choose the turn, the lock and the
 * hints.
 */
#include "board/board_fixture.h"
#include "board/hints/puzzle_strategy.h"
#include "devtools/quibbot.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/render/textures/texture.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class QuibbotTest : public BoardTest {
protected:
    // Loads the board first, because the bot is built on the grid and added to the grid's scene.
    // The step lets the bot start before the test uses it.
    Quibbot& MakeBot(const std::string& name = "Bot") {
        Load({"RGKR", "GRGG", "KGRK"});
        Quibbot& bot = grid->GetNode().GetScene().Root().AddChild(name).Add<Quibbot>(*grid, strategy);
        Step();
        return bot;
    }

    PuzzleStrategy strategy;
};

Quibbot::Results Played(std::string level, bool won, std::uint64_t score, int moves, int shuffles) {
    // The record holds shuffles before moves, the reverse of the parameters. Both are numbers, so
    // a mix-up would still compile.
    return {std::move(level), won, score, shuffles, moves};
}

TEST_F(QuibbotTest, TheStatisticsOfALevelCoverAllItsRuns) {
    Quibbot& bot = MakeBot();
    EXPECT_EQ(bot.GetResultsOutput("Orchard2"), std::nullopt);

    bot.AddResults(Played("Orchard2", true, 900, 10, 0));
    EXPECT_EQ(bot.GetResultsOutput("Orchard2"),
              "Orchard2\nPlayed: 1 times\nWins: 1\nScore: 900-900\nAverageMoves: 10\nMostShuffles: 0\n");

    bot.AddResults(Played("Orchard2", false, 100, 5, 2));
    bot.AddResults(Played("Orchard3", true, 5, 1, 7));
    // Moves average (10 + 5) / 2 = 7.5, the score range spans both runs, and shuffles show the
    // maximum. The 7 shuffles of Orchard3 must not appear here.
    EXPECT_EQ(bot.GetResultsOutput("Orchard2"),
              "Orchard2\nPlayed: 2 times\nWins: 1\nScore: 100-900\nAverageMoves: 7.5\nMostShuffles: 2\n");
}

TEST_F(QuibbotTest, ANewerBotReplacesTheOlderAndKeepsTheStrategy) {
    Quibbot& first = MakeBot("First");
    // The handle turns false when its bot is destroyed, so it can be tested later where the plain
    // reference could not.
    const Handle<Quibbot> older(first);
    Node& second = grid->GetNode().GetScene().Root().AddChild("Second");
    Quibbot& newer = second.Add<Quibbot>(*grid, strategy);
    Step(2);
    EXPECT_FALSE(older) << "the older bot's object is gone";
    EXPECT_EQ(Quibbot::Bot(), &newer);
    // Both bots were given the same strategy object, so this check is about the static pointer
    // surviving the older bot's teardown.
    EXPECT_EQ(Quibbot::Strategy(), &strategy) << "the older bot took the newer one's strategy with it";

    second.Destroy();
    Step();
    // With no successor, the last bot's teardown clears both pointers.
    EXPECT_EQ(Quibbot::Bot(), nullptr);
    EXPECT_EQ(Quibbot::Strategy(), nullptr);
}

TEST_F(QuibbotTest, TheFirstRequestOfAFrameStandsAndEachChangeTakesBothPhases) {
    Quibbot& bot = MakeBot();
    ASSERT_TRUE(StepUntil([&] { return bot.Phase() == Quibbot::StateResolveType::Ready; }));
    EXPECT_EQ(bot.CurrentState()->DefaultOutput, "Do you want me to play the current puzzle for you?");

    bot.TransitionToState(Quibbot::IdleState("first"));
    // Requested in the same frame as the one above, this state is dropped and not queued.
    bot.TransitionToState(Quibbot::IdleState("second"));
    Step();
    // One step after the request the old state is still leaving; the new one must be entered
    // before the bot is ready again.
    EXPECT_EQ(bot.Phase(), Quibbot::StateResolveType::ExitingState);
    ASSERT_TRUE(StepUntil([&] { return bot.Phase() == Quibbot::StateResolveType::Ready; }));
    EXPECT_EQ(bot.CurrentState()->DefaultOutput, "first");
    ASSERT_TRUE(bot.CurrentState()->OptionA.has_value());
    EXPECT_EQ(bot.CurrentState()->OptionA->Title, "Continue");
    EXPECT_FALSE(bot.CurrentState()->OptionB.has_value());
}

TEST_F(QuibbotTest, WhileInputIsLockedTheBotNeitherSwapsNorGrowsImpatient) {
    MakeBot();
    Quibbot::AutoPlayState state;
    std::string text;
    state.IsInputLocked = true;
    state.IsReadyToSwap = true;
    state.IsPlayerTurn = true;
    // These 300 frames are more than the 200 allowed for the unlocked state below, so it is the
    // lock, not a lack of time, that keeps the bot patient.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        EXPECT_FALSE(state.Resolve(Quibbot::StateResolveType::Ready, text));
    }
    EXPECT_EQ(state.StateTime, 0);
    EXPECT_TRUE(state.IsReadyToSwap);

    // Unlocked with no hints it says so, and asks the board to resolve once the limit has passed.
    state.IsInputLocked = false;
    state.Resolve(Quibbot::StateResolveType::Ready, text);
    EXPECT_EQ(text, "I'm stuck! Can you help me find a match?");
    bool impatient = false;
    // Stops at the first sight of the message, since a later call may replace the text.
    for (int frame = 0; frame < 200 && !impatient; ++frame) {
        Step();
        state.Resolve(Quibbot::StateResolveType::Ready, text);
        impatient = text == "Having some difficulty...";
    }
    EXPECT_TRUE(impatient);
    EXPECT_EQ(state.MaxStateTime, 3);
}

TEST_F(QuibbotTest, ASwapWaitsForTheTurnToOpen) {
    MakeBot();
    Quibbot::AutoPlayState state;
    state.grid = grid;
    // One hint is enough; with an empty list the state would report that it is stuck.
    state.hints = {MatchHint{.swapTarget = {0, 0}, .swapDestination = {1, 0}}};
    state.IsReadyToSwap = true;
    std::string text;
    state.Resolve(Quibbot::StateResolveType::Ready, text);
    EXPECT_TRUE(state.IsReadyToSwap) << "outside the player's turn the swap is kept for later";
    EXPECT_EQ(text, "");

    state.IsPlayerTurn = true;
    state.Resolve(Quibbot::StateResolveType::Ready, text);
    EXPECT_FALSE(state.IsReadyToSwap);
    // rfind with position 0 tests for a prefix, so the rest of the sentence is free to vary.
    EXPECT_EQ(text.rfind("Playing the game", 0), 0u) << text;
}

TEST_F(QuibbotTest, ThePortraitIsThePatternWithItsTopRowFirst) {
    const auto pattern = Quibbot::QuibbotPattern::GetDefaultPattern();
    ASSERT_EQ(pattern.size(), 289u);
    const auto texture = Quibbot::QuibbotPattern::Default();
    ASSERT_NE(texture, nullptr);
    // Point filtering keeps the pixels hard-edged when the portrait is enlarged.
    EXPECT_EQ(texture->Filter(), TextureFilter::Point);
    const PixelImage& image = texture->Image();
    EXPECT_EQ(image.At(0, 0).a, 0) << "the top row starts clear";
    EXPECT_EQ(image.At(6, 0).a, 255);
    EXPECT_EQ(image.At(0, 6).a, 255) << "row 7 reaches the edge";
    // A missing pattern yields no texture and no exception.
    EXPECT_EQ(Quibbot::QuibbotPattern::GetTexture(nullptr), nullptr);
}

} // namespace
} // namespace varelon

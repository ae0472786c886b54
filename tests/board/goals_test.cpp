/*
 * Checks how puzzle goals are made from a threshold, how they count what is left on the board and
 * which messages they send as it goes. A goal is initialised against a running board and given one
 * step before a test looks at it. Board pictures are written top row first while cells count from
 * the bottom left, so {2, 0} is the third letter of the last row.
 */
#include "board/board_fixture.h"
#include "board/goals/goals.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class Goals : public BoardTest {
public:
    // Needs a running board, since counting goals take their number from what lies there. The
    // caller owns the goal.
    std::unique_ptr<IPuzzleGoal> Start(PuzzleObjective objective, std::uint32_t goalValue = 0) {
        const GoalThreshold threshold{.objective = objective, .goalValue = goalValue};
        auto goal = factory.CreateGoalFromType(threshold);
        goal->Init(threshold);
        Step();
        return goal;
    }

    /// What the view sends when the tile's break plays.
    static void ShowBreak(IPuzzleTile& tile) {
        MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(TileScore(tile, {}, 30));
    }

    GoalFactory factory{*grid};
};

const Legend kKinds = {{'I', Tile(TileColor::Obstacle, TileType::IceCream)},
                       {'H', Tile(TileColor::Obstacle, TileType::Homework)},
                       {'l', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Lockbox, 1)},
                       {'j', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)}};

TEST_F(Goals, ACountingGoalCountsItsExactKindOnly) {
    Load({"GKPI", "KGjH", "PlGK", "KPIP"}, kKinds);
    EXPECT_EQ(Start(PuzzleObjective::IceCream)->Required(), 2u);
    EXPECT_EQ(Start(PuzzleObjective::Homework)->Required(), 1u) << "homework is a kind of its own";
    EXPECT_EQ(Start(PuzzleObjective::Jailbreak)->Required(), 1u) << "a jail is not a lockbox";
    EXPECT_TRUE(Start(PuzzleObjective::ItemDrop)->IsComplete()) << "nothing to bring down";
    EXPECT_TRUE(Start(PuzzleObjective::None)->IsComplete());
    EXPECT_FALSE(Start(PuzzleObjective::Score, 0)->IsComplete()) << "a score of 0 is never reached";
}

TEST_F(Goals, AnIceCreamThatBreaksFliesToItsGoalAndTheLastCompletesIt) {
    Load({"GKPG", "KGKP", "PKGK", "KPIP"}, kKinds);
    const auto& effects = Record<MessageID::GoalEffect>();
    const auto& progress = Record<MessageID::GoalProgress>();
    const auto& complete = Record<MessageID::GoalComplete>();
    auto goal = Start(PuzzleObjective::IceCream);
    ASSERT_EQ(goal->Required(), 1u);

    IPuzzleTile& iceCream = *grid->GetTileAtPoint({2, 0});
    ShowBreak(*grid->GetTileAtPoint({0, 0}));
    Step();
    EXPECT_TRUE(effects.empty());

    // The tile is marked broken before its break is shown. One step brings the effect and takes
    // Required from 1 to 0; completion follows on the next step.
    iceCream.SetBroken(true);
    ShowBreak(iceCream);
    Step();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(effects[0].triggeringTile.Is(&iceCream));
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(goal->Required(), 0u);
    Step();
    EXPECT_EQ(complete.size(), 1u);
}

TEST_F(Goals, AGlazeGoalCountsWhatIsLeftAfterEachBreak) {
    PuzzleBoard& board = Make({"GKP", "KGK", "RRK", "KPR"});
    // Barriers go in between Make and Run, because Run builds the grid from initialSpawns.
    for (const Int2 cell : {Int2{0, 1}, Int2{1, 1}, Int2{0, 3}}) {
        GridTileSlot slot;
        slot.x = static_cast<std::uint8_t>(cell.x);
        slot.y = static_cast<std::uint8_t>(cell.y);
        slot.decorator = {GridDecoratorType::Barrier, 1};
        board.data.initialSpawns.push_back(slot);
    }
    Run();
    auto goal = Start(PuzzleObjective::Glaze);
    ASSERT_EQ(goal->Required(), 3u);

    // The R of (2, 0) moves up and completes R R R in row 1. That break clears the barriers at (0,
    // 1) and (1, 1) but not the one at (0, 3), so 3 becomes 1.
    ASSERT_TRUE(Swap({2, 0}, {2, 1}));
    EXPECT_EQ(goal->Required(), 1u);
    EXPECT_EQ(goal->Current(), 0u);
}

} // namespace
} // namespace varelon

/*
 * Runs simulated puzzles in which an enemy ability or a charm effect acts through its Simulate
 * method. Asset data goes through a SetupSimulation factory, whose product is handed to
 * RunSimulation together with a level and a seed. The effects defined here count what they do, and
 * the tests keep a pointer to them to read the counts after a run. The later tests compare whole
 * outcomes, since the same seed must give the same run, also when runs on several threads share
 * one battle or one charm factory.
 */
#include "battle/abilities/ability_simulation.h"
#include "battle/abilities/special_ability.h"
#include "battle/charms/charm_effect.h"
#include "battle/charms/families/special_making_charm_effects.h"
#include "battle/charms/simulation_jewel_tracker.h"
#include "battle/charms/special_spawn_charm_effects.h"
#include "battle/enemy/abilities/mixed_blocker_abilities.h"
#include "board/text_board.h"
#include "content/entities/charm_data.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"
#include "core/collections/list_utils.h"
#include "simulator/run/puzzle_grid_simulation.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

namespace varelon {
namespace {

/// A twin that glazes the bottom-left cell each time it acts.
class Glazer final : public EnemyAbility {
public:
    void Simulate(SimulatedGrid& /*grid*/, SimulatedGridDecorators& gridDecorators) override {
        // The object is shared with the test, so this count can be read once the run is over.
        ++actions;
        gridDecorators.AddDecorator({0, 0}, GridDecoratorType::Barrier, 1);
    }

    int actions = 0;
};

TEST(AbilitySimulation, ASimulatedBattleTakesTheEnemysTwinAndTheHerosColour) {
    const auto ability = std::make_shared<Glazer>();
    EnemyData enemy;
    // The link shares the ability with the test; no copy is made here.
    enemy.data.abilityData = AssetLink<SpecialAbility>(ability);
    FriendlyData hero;
    hero.AffinityColor = TileColor::Purple;
    BattleInfo info;
    info.turnCounter = 2;
    info.enemyHealth = 100000;

    const SimulatedBattle battle = EnemyAbilityFactory::SetupSimulation(hero, enemy, info);
    EXPECT_EQ(battle.targetColor, TileColor::Purple);
    EXPECT_EQ(battle.turnCounter, 2);

    PuzzleData level(7, 7);
    level.puzzleGoal.turnCount = 6;
    level.puzzleGoal.primaryGoal.objective = PuzzleObjective::EnemyBattle;
    // A decoy: the run takes the enemy's health from the battle in its place, as the check for
    // 100000 shows.
    level.puzzleGoal.primaryGoal.goalValue = 5;
    PuzzleGridSimulation simulation;
    simulation.RunSimulation(level, 3, battle);
    EXPECT_EQ(simulation.goalKeeper.primary->Required, 100000u);
    // The enemy acts on every second move, so six moves give three actions.
    EXPECT_EQ(ability->actions, 3);
    EXPECT_EQ(simulation.gridDecorators.GetDecoratorAtPoint({0, 0}).decoratorType,
              GridDecoratorType::Barrier);

    // An enemy without an ability gets no simulation at all.
    EXPECT_EQ(EnemyAbilityFactory::CreateSimulationForData(EnemyData{}), nullptr);
}

/// A charm's twin that breaks every red tile it can see through the tracker.
class RedSweep final : public CharmEffect {
public:
    void Simulate(SimulationJewelTracker& tracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override {
        ++firings;
        // Makes a fresh list whatever was handed in. With no red tile on the board the list is
        // present but empty, which differs from no list.
        tilesToBreak.emplace();
        for (const TilePos& pos :
             tracker.QueryGrid([](const TilePos& p) { return p.IsColor(TileColor::Red); })) {
            tilesToBreak->push_back(tracker.GetTile(pos));
        }
        // Keeps the count of the latest firing alone; it shows that the tracker can find matches
        // on the run's board.
        moves = tracker.GetHintMatchs().size();
    }

    int firings = 0;
    std::size_t moves = 0;
};

TEST(AbilitySimulation, ASimulatedCharmChargesFromItsColourAndFiresItsTwinOnTheRunsBoard) {
    const auto effect = std::make_shared<RedSweep>();
    // A low fill lets the charm charge within the fifteen moves.
    effect->RequiredFill = 4;
    auto charm = std::make_shared<CharmData>();
    charm->AffinityColor = TileColor::Red;
    charm->Effects = {AssetLink<CharmEffect>(effect)};

    PuzzleData level(8, 8);
    level.puzzleGoal.turnCount = 15;
    level.puzzleGoal.primaryGoal.objective = PuzzleObjective::Score;
    // Set far out of reach, so that the run is not cut short by meeting its goal.
    level.puzzleGoal.primaryGoal.goalValue = 100000000;
    PuzzleGridSimulation simulation;
    const SimulationResult result =
        simulation.RunSimulation(level, 11, {}, PlayerAbilityFactory::SetupSimulation(charm, 0));
    EXPECT_GT(effect->firings, 0);
    // The run counts one use for each time the effect fires.
    EXPECT_EQ(result.jewelUses, static_cast<std::uint32_t>(effect->firings));
    EXPECT_GT(result.pointsFromJewel, 0);
    EXPECT_GT(effect->moves, 0u);

    // Without a charm the factory is empty, so a caller can test it like a pointer.
    EXPECT_FALSE(PlayerAbilityFactory::SetupSimulation(nullptr, 0));
}

/// What a run's charm did, as far as its draws decide it.
std::tuple<std::int64_t, std::uint32_t, std::uint16_t, std::uint32_t>
Outcome(const SimulationResult& result) {
    // The order matters to the tests: position 1 is the number of charm uses.
    return {result.totalScore, result.jewelUses, result.matchDoubleSpecials, result.totalBreaks};
}

/// A charm's twin that breaks two tiles picked at random with the list picks, as the charms' twins pick.
class RandomBreak final : public CharmEffect {
public:
    void Simulate(SimulationJewelTracker& tracker,
                  std::optional<std::vector<SimulatedTile>>& tilesToBreak) override {
        const std::vector<TilePos> all = tracker.QueryGrid([](const TilePos&) { return true; });
        // A braced list is evaluated from left to right, so the two draws keep their order and a
        // seed repeats. Both may pick the same tile.
        tilesToBreak = {tracker.GetTile(ListUtils::Random(all)), tracker.GetTile(ListUtils::Random(all))};
    }
};

TEST(AbilitySimulation, RunsOfACharmThatDrawsRepeatSeedBySeedAlsoSideBySide) {
    PuzzleData level(8, 8);
    level.puzzleGoal.turnCount = 12;
    level.puzzleGoal.primaryGoal.objective = PuzzleObjective::Score;
    level.puzzleGoal.primaryGoal.goalValue = 100000000;

    // One effect from the program and one made here, so that repeatable draws do not hang on how a
    // single effect picks.
    for (const std::shared_ptr<CharmEffect>& effect :
         {std::shared_ptr<CharmEffect>(std::make_shared<SpotwingCharmEffectC>()),
          std::shared_ptr<CharmEffect>(std::make_shared<RandomBreak>())}) {
        effect->RequiredFill = 3;
        auto charm = std::make_shared<CharmData>();
        charm->AffinityColor = TileColor::Yellow;
        charm->Effects = {AssetLink<CharmEffect>(effect)};
        // Made once and used by all runs below, including those on threads; whatever a run left
        // behind in it would show as a different outcome.
        const SimulatedCharmFactory factory = PlayerAbilityFactory::SetupSimulation(charm, 2);
        // A new simulation for each call, so that runs have nothing in common but the factory and
        // the level.
        const auto play = [&](int seed) {
            PuzzleGridSimulation simulation;
            return Outcome(simulation.RunSimulation(level, seed, {}, factory));
        };

        constexpr int kRuns = 4;
        std::array<decltype(play(0)), kRuns> alone{};
        for (int i = 0; i < kRuns; ++i) {
            alone[static_cast<std::size_t>(i)] = play(20 + i);
            // The charm must have fired; otherwise equal outcomes would say nothing about its
            // draws.
            EXPECT_GT(std::get<1>(alone[static_cast<std::size_t>(i)]), 0u);
        }
        // The program's own draws in between change nothing of a run.
        ListUtils::Generator().Next(7);
        EXPECT_EQ(play(20), alone[0]);

        std::array<decltype(play(0)), kRuns> together{};
        {
            // The threads join when this list is destroyed, so the block must close before the
            // outcomes are compared.
            std::vector<std::jthread> threads;
            for (int i = 0; i < kRuns; ++i) {
                // The index is captured by value because the loop goes on changing it. Each thread
                // writes to a slot of its own, so no lock is needed.
                threads.emplace_back([&, i] { together[static_cast<std::size_t>(i)] = play(20 + i); });
            }
        }
        EXPECT_EQ(together, alone);
    }
}

/// A charm twin that counts how many times it is made for a run.
class CountingSimulation final : public IPlayerAbilitySimulation {
public:
    // Each call makes a new handler around the same effect, so firings add up in one place
    // whichever handler is used.
    std::unique_ptr<IPlayerAbility> CreateAbility() override {
        ++made;
        return std::make_unique<PlayerAbilityHandler>(ability);
    }

    std::shared_ptr<RedSweep> ability = std::make_shared<RedSweep>();
    int made = 0;
};

TEST(AbilitySimulation, TheRunsCharmMakesItsTwinWhenItIsInitialized) {
    // Two cells, one red and one green, so the sweep must find exactly one tile.
    SimulatedGrid cells(2, 1);
    cells.At(0, 0) = SimulatedTile(Tile(TileColor::Red), {0, 0});
    cells.At(1, 0) = SimulatedTile(Tile(TileColor::Green), {1, 0});
    SimulatedGridDecorators decorators;
    SimulationJewelTracker tracker(cells, decorators, PuzzleData());

    const auto simulation = std::make_shared<CountingSimulation>();
    SimulationPlayerAbility charm(TileColor::Red, simulation);
    // Starts as a list that is present, to show that an action before initialization takes it away
    // and does not merely leave it alone.
    std::optional<std::vector<SimulatedTile>> tiles = std::vector<SimulatedTile>();
    charm.ExecuteAction(tracker, tiles);
    EXPECT_FALSE(tiles.has_value());
    EXPECT_EQ(simulation->ability->firings, 0);

    // Called twice on purpose: each call makes a handler anew, and the count of 2 shows that none
    // is kept from before.
    charm.InitializeAbility();
    charm.InitializeAbility();
    EXPECT_EQ(simulation->made, 2);
    charm.ExecuteAction(tracker, tiles);
    ASSERT_TRUE(tiles.has_value());
    ASSERT_EQ(tiles->size(), 1u);
    EXPECT_EQ(tiles->front().position, (Int2{0, 0}));
    EXPECT_EQ(charm.AffinityColor(), TileColor::Red);

    // A level that the charm lacks plays its first effect; a charm without effects has no twin.
    CharmData data;
    data.Effects = {AssetLink<CharmEffect>(simulation->ability)};
    // Cast to the concrete type to reach the effect inside. It must be the very object of the
    // asset, not a copy.
    const auto first = std::dynamic_pointer_cast<PlayerAbilitySimulation>(
        PlayerAbilityFactory::CreateSimulationForData(data, 3));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ability, simulation->ability);
    EXPECT_EQ(PlayerAbilityFactory::CreateSimulationForData(CharmData{}, 0), nullptr);
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

/// A simulated battle against one enemy that acts every `turnCounter` moves and is never worn down.
SimulatedBattle BattleAgainst(const std::shared_ptr<EnemyAbility>& ability, int turnCounter) {
    EnemyData enemy;
    enemy.data.abilityData = AssetLink<SpecialAbility>(ability);
    BattleInfo info;
    // Moves between two actions: with 2, a level of 12 moves leaves room for six.
    info.turnCounter = turnCounter;
    info.enemyHealth = 100000;
    return EnemyAbilityFactory::SetupSimulation(FriendlyData{}, enemy, info);
}

/// A square battle level of `turns` moves.
PuzzleData BattleLevel(int size, int turns, std::uint32_t enemyHealth) {
    PuzzleData level(size, size);
    level.puzzleGoal.turnCount = turns;
    level.puzzleGoal.primaryGoal.objective = PuzzleObjective::EnemyBattle;
    // A battle passed to the run puts its own enemy health in place of this number, so the small
    // values used below do not shorten a battle.
    level.puzzleGoal.primaryGoal.goalValue = enemyHealth;
    return level;
}

TEST(AbilitySimulation, ABattleWhoseEnemyDrawsRepeatsFromItsSeed) {
    const auto ability = std::make_shared<InkmaulAbility>();
    // Several types to choose from, so that the enemy's draws have something to decide.
    ability->PossibleTypes = {InkmaulAbility::TargetTileType::Plate, InkmaulAbility::TargetTileType::Fog,
                              InkmaulAbility::TargetTileType::Jail};
    const SimulatedBattle battle = BattleAgainst(ability, 2);
    const PuzzleData level = BattleLevel(7, 12, 5);
    const auto run = [&](int seed) {
        PuzzleGridSimulation simulation;
        const SimulationResult result = simulation.RunSimulation(level, seed, battle);
        // The grid decorators are compared in full, because totals alone could agree while the fog
        // lies on other cells.
        return std::tuple(result.totalScore, result.totalBreaks, result.tileCounts,
                          result.gridDecoratorCounts, simulation.gridDecorators.decorators);
    };
    EXPECT_EQ(run(11), run(11));
    // Guards against an outcome that ignores the seed, which would pass the check for equal runs
    // above.
    EXPECT_NE(std::get<4>(run(11)), std::get<4>(run(12)))
        << "the enemy's fog falls elsewhere on another seed";
}

TEST(AbilitySimulation, EachRunCyclesACopyOfAnEnemyThatKeepsStateAndLeavesTheAssetAsItWas) {
    const auto silento = std::make_shared<SilentoAbility>();
    silento->blockerType = SilentoAbility::BlockerType::Jail;
    // Acting on every move, the enemy has up to five turns to advance its cycle in one run.
    const SimulatedBattle battle = BattleAgainst(silento, 1);
    const PuzzleData level = BattleLevel(6, 5, 5);
    const auto run = [&] {
        PuzzleGridSimulation simulation;
        const SimulationResult result = simulation.RunSimulation(level, 4, battle);
        return std::tuple(result.totalScore, result.tileCounts, result.decoratorCounts);
    };
    EXPECT_EQ(run(), run()) << "the second run starts its cycle where the first did";
    // Had a run worked on the asset itself, the type could have moved on, and the next run would
    // have begun elsewhere.
    EXPECT_EQ(silento->blockerType, SilentoAbility::BlockerType::Jail);
}

TEST(AbilitySimulation, ABattleWithACharmPlaysTheSameOnManyThreadsAsOnOne) {
    // A charm that pairs what it picks and an enemy that draws its groups: both work out their choice
    // afresh in each firing, on the shared assets, so runs side by side must not see one another's.
    const auto charmEffect = std::make_shared<HummexCharmEffectC>();
    // Low enough to have the charm fire in sixteen moves; a check below makes sure that it did.
    charmEffect->RequiredFill = 4;
    auto charm = std::make_shared<CharmData>();
    charm->AffinityColor = TileColor::Red;
    charm->Effects = {AssetLink<CharmEffect>(charmEffect)};
    const SimulatedCharmFactory factory = PlayerAbilityFactory::SetupSimulation(charm, 2);

    const auto inkmaul = std::make_shared<InkmaulAbility>();
    inkmaul->PossibleTypes = {InkmaulAbility::TargetTileType::Plate, InkmaulAbility::TargetTileType::Fog,
                              InkmaulAbility::TargetTileType::Jail, InkmaulAbility::TargetTileType::Trash};
    // The battle and the charm factory are the same objects for all threads; each run brings only
    // its own simulation.
    const SimulatedBattle battle = BattleAgainst(inkmaul, 2);
    const PuzzleData level = BattleLevel(8, 16, 100000);
    const auto play = [&](int seed) {
        PuzzleGridSimulation simulation;
        const SimulationResult result = simulation.RunSimulation(level, seed, battle, factory);
        return std::tuple(result.totalScore, result.jewelUses, result.totalBreaks, result.tileCounts,
                          result.decoratorCounts, simulation.gridDecorators.decorators);
    };

    // 6 seeds in 2 rounds make 12 threads with 6 runs each, 72 runs in all beside the six played
    // alone.
    constexpr int kSeeds = 6;
    constexpr int kRounds = 2;
    std::vector<decltype(play(0))> alone;
    for (int seed = 0; seed < kSeeds; ++seed)
        alone.push_back(play(40 + seed));
    EXPECT_GT(std::get<1>(alone.front()), 0u) << "the charm fires";
    // Different boards for different seeds make a result that strayed into another run noticeable.
    EXPECT_NE(std::get<5>(alone[0]), std::get<5>(alone[1])) << "the enemy's fog falls by the seed";

    // Each thread plays every seed in its own order, so that different runs overlap.
    std::vector<std::vector<decltype(play(0))>> together(kSeeds * kRounds,
                                                         std::vector<decltype(play(0))>(kSeeds));
    {
        // The result table has its full size before the first thread starts, so it never moves
        // while they write, and each thread fills its own row.
        std::vector<std::jthread> threads;
        for (std::size_t t = 0; t < together.size(); ++t) {
            threads.emplace_back([&, t] {
                for (std::size_t k = 0; k < kSeeds; ++k) {
                    // Thread 0 plays 0 to 5, while thread 8 starts at (8 + 0) % 6 = 2 and plays 2,
                    // 3, 4, 5, 0, 1.
                    const std::size_t seed = (t + k) % kSeeds;
                    // Stored by seed and not by turn, so that each row lines up with the runs
                    // played alone.
                    together[t][seed] = play(40 + static_cast<int>(seed));
                }
            });
        }
    }
    // Reached after the block above has joined the threads, so the rows are complete and read
    // without a lock.
    for (const auto& results : together)
        EXPECT_EQ(results, alone);
}

} // namespace
} // namespace varelon

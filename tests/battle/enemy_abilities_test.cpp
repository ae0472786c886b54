/*
 * Runs the enemies' attacks on small boards in three ways: directly on the live grid, through the
 * loader and goal that carry out an enemy's turn, and as twins on a simulated grid. A live attack
 * needs Load, Initialize and Activate in that order, then steps for its projectiles, and Cleanup
 * before the same ability goes to another board. Twins draw from a generator lent for a scope, so
 * runs with equal seeds can be compared. One list of tuned enemies and one of awkward boards feed
 * the sweeps through all three.
 */
#include "battle/abilities/grid_target.h"
#include "battle/abilities/special_ability.h"
#include "battle/battle_fixture.h"
#include "battle/enemy/abilities/blocking_abilities.h"
#include "battle/enemy/abilities/mixed_blocker_abilities.h"
#include "battle/enemy/abilities/moving_abilities.h"
#include "battle/enemy/enemy_ability_loader.h"
#include "battle/enemy/enemy_goal.h"
#include "board_view/vfx/vfx_path.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "platform/engine/node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace varelon {
namespace {

// A projectile that lands in a few frames.
const TemplateRef kBullet("test-bullet", [](Node& node) {
    // Flight and hit last 0.05 s each; their sum of 0.1 s is what EffectDuration returns for
    // attacks that use this projectile.
    auto& path = node.Add<VFXPath>();
    path.Duration = 0.05f;
    path.HitDuration = 0.05f;
});

// The small letters r, k and p are jailed tiles of the colour that has the same capital letter.
// '2' is a plate with life 2, so an expected board can tell it from the plain plate '#'.
const Legend kKinds = {
    {'#', Tile(TileColor::Obstacle, TileType::PlateObstacle)},
    {'2', Tile(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, 2)},
    {'T', Tile(TileColor::Obstacle, TileType::TrashObstacle)},
    {'m', Tile(TileColor::Obstacle, TileType::Multiplier)},
    {'r', Tile(TileColor::Red, TileType::Basic, TileDecoratorType::Jail, 1)},
    {'k', Tile(TileColor::Black, TileType::Basic, TileDecoratorType::Jail, 1)},
    {'p', Tile(TileColor::Purple, TileType::Basic, TileDecoratorType::Jail, 1)},
    {'s', Tile(TileColor::Red, TileType::ColumnClear)},
};

using Make = std::function<std::shared_ptr<EnemyAbility>()>;

template <class T>
Make With(std::function<void(T&)> tune) {
    // Each call makes a new ability, so no state such as Silento's kind passes from one case to
    // another. The tuning function is captured by copy, because the parameter is gone once With
    // has returned.
    return [tune] {
        auto ability = std::make_shared<T>();
        tune(*ability);
        return ability;
    };
}

class EnemyAbilities : public BoardTest {
public:
    /// Starts the board, fires the ability once and lets every projectile land and the board settle.
    std::vector<Int2> Fire(EnemyAbility& ability, const std::vector<std::string>& rows) {
        // Load comes first because Initialize takes the grid it has set up. Cleanup is left to the
        // caller, who may still want to read EffectDuration or the kind an ability holds.
        Load(rows, kKinds);
        ability.Initialize(*grid);
        // Activate writes the struck cells here. They are returned after the steps, so a caller
        // can compare them with the settled board.
        std::vector<Int2> targets;
        ability.Activate(targets);
        Step(60);
        return targets;
    }
};

// One attack with a board of its own: after is what Rows prints once the board has settled. Both
// boards start with the top row.
struct Case {
    const char* name;
    Make ability;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

TEST_F(EnemyAbilities, EachAttackChangesTheBoardInItsOwnWay) {
    // Each board leaves its attack a single outcome, so a random choice cannot make a case fail:
    // Fizzwick wants three targets but finds one free plain tile. In Gravolith's result the
    // cleared cells under the plate print as a space, those of the other columns as a dot.
    const Case cases[] = {
        {"Fizzwick jails a free plain tile, never a jailed one",
         With<FizzwickAbility>([](auto& a) { a.TargetCount = 3, a.BubbleBullet = kBullet; }),
         {"#R#", "r##"},
         {"#r#", "r##"}},
        {"Sabrath's count excludes its upper bound: a count of 2 makes one multiplier",
         With<SabrathAbility>([](auto& a) { a.TargetCount = 2, a.AttackBullet = kBullet; }),
         {"#R#", "#r#"},
         {"#m#", "#r#"}},
        {"Mordarro trashes the one tile of its colour",
         With<MordarroAbility>(
             [](auto& a) { a.PossibleColors = {TileColor::Red}, a.AttackBullet = kBullet; }),
         {"KRG"},
         {"KTG"}},
        {"Dreadmire lays a strip of three plates of its life across the row",
         With<DreadmireAbility>([](auto& a) { a.TargetCount = 1, a.AttackBullet = kBullet; }),
         {"KRG", "#2#"},
         {"222", "#2#"}},
        {"Mr Coovet trashes the plain tiles of the 3 × 3 area",
         With<MrCoovetAbility>([](auto& a) { a.BirdBullet = kBullet; }),
         {"#R#", "#K#", "###"},
         {"#T#", "#T#", "###"}},
        {"Sandkhan makes a plate",
         With<SandkhanAbility>([](auto& a) { a.AttackBullet = kBullet; }),
         {"#R#"},
         {"###"}},
        {"Patrolex jails a whole column",
         With<PatrolexAbility>([](auto& a) { a.RedBullet = kBullet, a.BlueBullet = kBullet; }),
         {"R", "K", "P"},
         {"r", "k", "p"}},
        {"Gravolith's rematch makes multipliers on both sides",
         With<GravolithRematchAbility>([](auto& a) {
             // One plain tile stands on each side of the plate, so one target per side is all this
             // board can give.
             a.MinimumTargetsPerSide = 1, a.MaximumTargetsPerSide = 2, a.AttackBullet = kBullet;
         }),
         {"R#K"},
         {"m#m"}},
        {"Inkmaul gives its group its kind",
         With<InkmaulAbility>([](auto& a) {
             // Trash is the only kind offered and a single plain tile is free, so the maxima of 2
             // still give one trash tile.
             a.PossibleTypes = {InkmaulAbility::TargetTileType::Trash}, a.MaxTypes = 2, a.MaxCountPerType = 2,
             a.AttackBullet = kBullet;
         }),
         {"#R#"},
         {"#T#"}},
        {"Silento turns every blocker into the kind after the one it holds",
         With<SilentoAbility>(
             [](auto& a) { a.blockerType = SilentoAbility::BlockerType::Jail, a.AttackBullet = kBullet; }),
         {"#RT", "KrG"},
         {"mRm", "KmG"}},
        {"Gravolith breaks the 5 × 5 area, leaving its obstacles",
         With<GravolithAbility>([](auto& a) { a.AttackBullet = kBullet; }),
         {"#KGPO", "KGPOR", "GPORK", "PORKG", "ORKGP"},
         {"#....", " ....", " ....", " ....", " ...."}},
        {"Clockrend absorbs the one special", With<ClockrendAbility>([](auto&) {}), {"RsK"}, {"R.K"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<EnemyAbility> ability = c.ability();
        Fire(*ability, c.before);
        EXPECT_EQ(Rows(), c.after);
        // Comes after the comparison, so the board compared is the one the attack left, before the
        // ability takes anything down.
        ability->Cleanup();
    }
}

TEST_F(EnemyAbilities, PicksTakeEveryOtherCandidateAndCountsKeepTheirBounds) {
    FizzwickAbility fizzwick;
    fizzwick.TargetCount = 3;
    fizzwick.BubbleBullet = kBullet;
    // Four candidates give two jails, six give three.
    EXPECT_EQ(Fire(fizzwick, {"RKGP"}).size(), 2u);
    fizzwick.Cleanup();
    EXPECT_EQ(Fire(fizzwick, {"RKG", "GRK"}).size(), 3u);
    fizzwick.Cleanup();

    MordarroAbility mordarro;
    mordarro.PossibleColors = {TileColor::Red};
    mordarro.AttackBullet = kBullet;
    // The rows hold 4 + 3 = 7 reds. Taking every other one gives 7 / 2 = 3, so the odd tile out is
    // not struck.
    EXPECT_EQ(Fire(mordarro, {"RKRKRKR", "KRKRKRK"}).size(), 3u) << "half of seven, rounded down";
    mordarro.Cleanup();

    PerfuminaAbility perfumina;
    perfumina.AttackBullet = kBullet;
    // The round is repeated because one random draw could miss the outer columns by luck. On four
    // columns only x = 1 and x = 2 are allowed.
    for (int i = 0; i < 8; ++i) {
        for (const Int2 cell : Fire(perfumina, {"KRGP", "GPKR"})) {
            EXPECT_GT(cell.x, 0) << "never the outer columns";
            EXPECT_LT(cell.x, 3);
            EXPECT_EQ(grid->GetGridDecoratorTypeAtPosition(cell), GridDecoratorType::Fog);
        }
        perfumina.Cleanup();
    }

    SilentoAbility silento;
    silento.AttackBullet = kBullet;
    EXPECT_EQ(Fire(silento, {"RKGP", "GPKR"}).size(), 5u) << "no blockers: it makes five";
    // The kind has moved on from the one a new Silento holds, so a test that needs a certain kind
    // has to set it before the attack.
    EXPECT_EQ(silento.blockerType, SilentoAbility::BlockerType::Jail);
    for (const Int2 cell :
         std::vector<Int2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}) {
        // A cell can be without a tile, so the pointer is tested first. For the jails that are
        // found, the tile inside must still have life.
        const IPuzzleTile* tile = grid->GetTileAtPoint(cell);
        if (tile && tile->DecoratorType() == TileDecoratorType::Jail) EXPECT_GE(tile->TileLife(), 1);
    }
    silento.Cleanup();
}

TEST_F(EnemyAbilities, AnAttackWithNothingToStrikeStillWaitsForItsProjectile) {
    // The test projectile plays out in 0.1 s; abilities without one take a second.
    FizzwickAbility fizzwick;
    fizzwick.BubbleBullet = kBullet;
    EXPECT_TRUE(Fire(fizzwick, {"###"}).empty());
    // 0.05 s of flight plus 0.05 s of hit, even though the board holds nothing but plates and no
    // target was returned.
    EXPECT_FLOAT_EQ(fizzwick.EffectDuration(), 0.1f);
    fizzwick.Cleanup();

    PatrolexAbility patrolex;
    // The blue projectile stays unset, so the duration has to come from the red one alone.
    patrolex.RedBullet = kBullet;
    EXPECT_TRUE(Fire(patrolex, {"#"}).empty());
    EXPECT_FLOAT_EQ(patrolex.EffectDuration(), 0.1f) << "its red projectile sets the time";
    patrolex.Cleanup();

    ClockrendAbility clockrend;
    clockrend.AbsorbBullet = kBullet;
    Fire(clockrend, {"RsK"});
    // Had the absorbing projectile counted, this would be 0.1 as above; 1 is the time used when no
    // attack projectile is set.
    EXPECT_FLOAT_EQ(clockrend.EffectDuration(), 1) << "the absorbing flight is not the attack's";
    clockrend.Cleanup();
}

TEST_F(EnemyAbilities, GravolithsRematchStrikesALoneColumnOfMultipliersFromOneSide) {
    GravolithRematchAbility rematch;
    rematch.MinimumTargetsPerSide = 2;
    rematch.MaximumTargetsPerSide = 3;
    rematch.AttackBullet = kBullet;
    // The multipliers fill the middle column and plates the rest, so both sides would aim at the
    // same two cells. At least two targets per side would ask for four, yet each cell may appear
    // only once.
    std::vector<Int2> targets = Fire(rematch, {"#m#", "#m#"});
    // Sorted because the order of the targets is not part of the check. Comparing y is enough, as
    // both cells have x = 1.
    std::ranges::sort(targets, [](Int2 a, Int2 b) { return a.y < b.y; });
    EXPECT_EQ(targets, (std::vector<Int2>{{1, 0}, {1, 1}}));
    rematch.Cleanup();
}

TEST_F(EnemyAbilities, MirraxSwapsForTheEnemyWithoutAPlayerMove) {
    MirraxAbility mirrax;
    mirrax.AttackBullet = kBullet;
    // The steps of Fire are written out here, because the hint has to be set between Initialize
    // and Activate.
    Load({"RRKR"}, kKinds);
    mirrax.Initialize(*grid);
    MatchHint hint;
    hint.swapTarget = {2, 0};
    hint.swapDestination = {3, 0};
    mirrax.matchHints = std::vector<MatchHint>{hint};
    // Recording starts before Activate, so a move message sent at any point of the swap would be
    // caught.
    const auto& moves = Record<MessageID::TileMoved>();
    std::vector<Int2> targets;
    mirrax.Activate(targets);
    Step(60);
    EXPECT_EQ(targets, (std::vector<Int2>{{2, 0}, {3, 0}}));
    // The swap makes RRRK; the three reds match and break, and the K stays at x = 3.
    EXPECT_EQ(Rows(), std::vector<std::string>{"...K"});
    EXPECT_TRUE(moves.empty());
    mirrax.Cleanup();
}

TEST(GridTarget, CountsBlockersTheirHitsGoalsAndSpecials) {
    // The lives come last, in the order tile, decorator, cover. Left out, they mean one life for
    // the tile and none for the other two.
    const auto cell = [](TileColor color, TileType type,
                         TileDecoratorType decorator = TileDecoratorType::None,
                         GridDecoratorType cover = GridDecoratorType::None, std::uint8_t life = 1,
                         std::uint8_t decoratorLife = 0, std::uint8_t coverLife = 0) {
        TilePos tile;
        tile.color = color;
        tile.type = type;
        tile.decoratorType = decorator;
        tile.gridDecoratorType = cover;
        tile.tileLife = life;
        tile.decoratorLife = decoratorLife;
        tile.gridDecoratorLife = coverLife;
        return tile;
    };
    const std::vector<TilePos> tiles = {
        // A fogged plate of one life under a fog of two: two blockers, three hits.
        cell(TileColor::Obstacle, TileType::PlateObstacle, TileDecoratorType::None, GridDecoratorType::Fog, 1,
             0, 2),
        // An item to bring down is no blocker.
        cell(TileColor::Obstacle, TileType::Dropstacle),
        // A lockbox is not counted; a barrier adds hits only.
        cell(TileColor::Red, TileType::Basic, TileDecoratorType::Lockbox, GridDecoratorType::Barrier, 1, 2,
             1),
        cell(TileColor::Green, TileType::Basic, TileDecoratorType::Jail, GridDecoratorType::None, 1, 3),
        cell(TileColor::Red, TileType::BoxClear),
        // No tile: nothing counts, not even its fog.
        cell(TileColor::None, TileType::Empty, TileDecoratorType::None, GridDecoratorType::Fog, 0, 0, 1),
    };
    const auto red = [](const TilePos& tile) { return tile.IsColor(TileColor::Red); };
    const auto basic = [](const TilePos& tile) { return tile.IsType(TileType::Basic); };
    const GridTarget target({4, 4}, tiles, red, basic);
    // The plate and its fog make two, and the jail is the third.
    EXPECT_EQ(target.BlockerCount, 3);
    // The plate gives 1 and its fog 2, the barrier 1 and the jail 3, which makes 7. The 2 of the
    // lockbox is left out.
    EXPECT_EQ(target.HealthCount, 3 + 1 + 3);
    // The red lockbox counts for both goals, the red box and the green jail for one each.
    EXPECT_EQ(target.GoalCount, 4);
    EXPECT_EQ(target.SpecialCount, 1);
    EXPECT_EQ(target.Position, (Int2{4, 4}));
}

} // namespace
} // namespace varelon

namespace varelon {
namespace {

/// Every enemy, tuned to act, with its projectiles.
std::vector<std::shared_ptr<EnemyAbility>> EveryEnemy() {
    // Each call builds new abilities, so a test does not start with state left by another, though
    // a sweep uses one instance for all its boards. An ability takes part in the sweeps only if it
    // is also in the list returned at the end.
    auto fizzwick = std::make_shared<FizzwickAbility>();
    fizzwick->TargetCount = 3;
    fizzwick->TargetType = TileType::Basic;
    fizzwick->BubbleBullet = kBullet;
    auto sabrath = std::make_shared<SabrathAbility>();
    sabrath->TargetType = TileType::Basic;
    sabrath->AttackBullet = kBullet;
    auto mordarro = std::make_shared<MordarroAbility>();
    mordarro->PossibleColors = {TileColor::Red, TileColor::Black};
    mordarro->AttackBullet = kBullet;
    auto dreadmire = std::make_shared<DreadmireAbility>();
    dreadmire->TargetCount = 2;
    dreadmire->TargetType = TileType::Basic;
    dreadmire->AttackBullet = kBullet;
    auto coovet = std::make_shared<MrCoovetAbility>();
    coovet->BirdBullet = kBullet;
    auto sandkhan = std::make_shared<SandkhanAbility>();
    sandkhan->ObstaclesToSpawn = 3;
    sandkhan->AttackBullet = kBullet;
    auto perfumina = std::make_shared<PerfuminaAbility>();
    perfumina->AttackBullet = kBullet;
    auto patrolex = std::make_shared<PatrolexAbility>();
    patrolex->RedBullet = kBullet;
    patrolex->BlueBullet = kBullet;
    auto rematch = std::make_shared<GravolithRematchAbility>();
    rematch->AttackBullet = kBullet;
    auto inkmaul = std::make_shared<InkmaulAbility>();
    // Several kinds are offered, so the sweeps are not tied to one. Fog differs from the rest in
    // that it covers the cell instead of changing its tile.
    inkmaul->PossibleTypes = {InkmaulAbility::TargetTileType::Plate, InkmaulAbility::TargetTileType::Jail,
                              InkmaulAbility::TargetTileType::Fog, InkmaulAbility::TargetTileType::Multiplier,
                              InkmaulAbility::TargetTileType::Trash};
    inkmaul->AttackBullet = kBullet;
    auto silento = std::make_shared<SilentoAbility>();
    silento->AttackBullet = kBullet;
    auto mirrax = std::make_shared<MirraxAbility>();
    mirrax->AttackBullet = kBullet;
    auto signara = std::make_shared<SignaraAbility>();
    signara->AttackBullet = kBullet;
    auto galethra = std::make_shared<GalethraWeatherAbility>();
    // Both directions have a chance, 1 for a column and 3 for a row, so either can come up in the
    // sweeps.
    galethra->effectChances = {{GalethraWeatherTarget::Column, 1}, {GalethraWeatherTarget::Row, 3}};
    auto gravolith = std::make_shared<GravolithAbility>();
    gravolith->AttackBullet = kBullet;
    auto clockrend = std::make_shared<ClockrendAbility>();
    clockrend->AbsorbBullet = kBullet;
    clockrend->AbsorbBoxBullet = kBullet;
    return {fizzwick, sabrath, mordarro, dreadmire, coovet,  sandkhan, perfumina, patrolex,
            rematch,  inkmaul, silento,  mirrax,    signara, galethra, gravolith, clockrend};
}

// The letters are those of kKinds and the plain tiles, with '.' for a hole. The last board is five
// by five and plain but for one column clear, which gives room to the 3 × 3 and 5 × 5 areas and
// offers a live special.
const std::vector<std::vector<std::string>> kAwkwardBoards = {
    {"###", "#T#", "###"},          // nothing to aim at
    {"R.K", "...", "G.P"},          // mostly holes
    {"rkp", "mTm", "222"},          // all blockers
    {"R", "K", "G", "P", "R", "K"}, // one column
    {"RKGPO", "KsPOR", "GPORK", "PORKG", "ORKGP"},
};

TEST_F(EnemyAbilities, EveryAttackOnAwkwardBoardsEndsAndLeavesABoardThatSettles) {
    for (const std::shared_ptr<EnemyAbility>& ability : EveryEnemy()) {
        // One ability goes through all the boards, so each round has to end with Cleanup before
        // the next one initializes it on another grid.
        for (const std::vector<std::string>& rows : kAwkwardBoards) {
            SCOPED_TRACE(rows.front());
            const std::vector<Int2> targets = Fire(*ability, rows);
            // Fire has loaded this round's board, so the bounds are read from the grid each time;
            // the sizes run from one column of six to five by five.
            for (const Int2 cell : targets) {
                EXPECT_TRUE(cell.x >= 0 && cell.x < grid->GridWidth() && cell.y >= 0 &&
                            cell.y < grid->GridHeight());
            }
            // Must hold on the board of blockers as well, where an attack may find nothing to
            // strike: a length of zero would leave no time to wait for.
            EXPECT_GT(ability->EffectDuration(), 0);
            ability->Cleanup();
        }
    }
}

/// A battle level on the board, whose enemy acts in its phase through the game's runtime.
class EnemyTurns : public EnemyAbilities {
public:
    /// The enemy acts once on a fresh board of these rows; true when its phase was handed back.
    bool TakeTurn(const std::shared_ptr<EnemyAbility>& ability, const std::vector<std::string>& rows) {
        // The ability is reached through two keys: the goal looks up "battle", whose data names
        // "enemy", whose data links the ability under test.
        auto battle = std::make_shared<EnemyBattle>();
        battle->data = {.EnemyData = "enemy", .enemyHealth = 50, .turnCounter = 3, .startTurn = 0};
        auto enemy = std::make_shared<EnemyData>();
        enemy->data.abilityData = AssetLink<SpecialAbility>(ability);
        // Both sources are declared before the goal that is given them, so they are destroyed
        // after it.
        FakeDataSource<EnemyBattle> battles;
        FakeDataSource<EnemyData> enemies;
        battles.assets["battle"] = battle;
        enemies.assets["enemy"] = enemy;

        Load(rows, kKinds);
        auto& actor = AddNode("Enemy").Add<EnemyAbilityLoader>();
        // The recorders are in place before the messages of the turn are queued, so none of the
        // answers is missed.
        const auto& phases = Record<MessageID::GridPhaseUpdated>();
        const auto& completions = Record<MessageID::EnemyActionComplete>();
        const auto& locks = Record<MessageID::LockGridInput>();
        EnemyGoal goal(*grid, battles, enemies);
        GoalThreshold threshold;
        threshold.objective = PuzzleObjective::EnemyBattle;
        threshold.enemyBattle = "battle";
        goal.Init(threshold);
        MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
        // The enemy is not told to act until the goal is ready. If that does not happen, the turn
        // counts as not handed back.
        if (!StepUntil([&goal] { return goal.Ready(); })) return false;

        // The action is queued before its phase, which goes out with false because it only begins.
        // The answer looked for is the same phase with true.
        MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
        MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(
            GridPhase{GridPhaseType::EnemyAbility, false});
        const GridPhase done{GridPhaseType::EnemyAbility, true};
        // Both signs are needed, the completed action and the finished phase, and they may come in
        // either order.
        const bool handedBack = StepUntil(
            [&] { return !completions.empty() && std::ranges::find(phases, done) != phases.end(); });
        // More steps after the hand-back let the board come to rest and late lock messages arrive,
        // since the last of them decides whether the input is open.
        Step(30);
        // An empty record fails as well, so a turn that never touched the input lock does not pass
        // for one that opened it again.
        const bool unlocked = !locks.empty() && !locks.back();
        // The results are already in local variables, so messages sent while the loader, goal and
        // ability are taken down cannot change the answer. The last Step still runs with the data
        // sources in scope.
        actor.GetNode().Destroy();
        goal.Cleanup();
        ability->Cleanup();
        Step();
        return handedBack && unlocked;
    }
};

TEST_F(EnemyTurns, EveryAttackOnAwkwardBoardsHandsTheTurnBackWithTheInputOpen) {
    for (const std::shared_ptr<EnemyAbility>& ability : EveryEnemy()) {
        for (const std::vector<std::string>& rows : kAwkwardBoards) {
            SCOPED_TRACE(rows.front());
            EXPECT_TRUE(TakeTurn(ability, rows));
        }
    }
}

/// The simulated board of these rows, and its fog.
struct SimulatedRows {
    // The first row sets the width for the whole grid, so there must be at least one row and the
    // others must be as long.
    explicit SimulatedRows(const std::vector<std::string>& rows)
        : grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())) {
        const Legend legend = WithPlainTiles(kKinds);
        for (int y = 0; y < grid.Height(); ++y) {
            for (int x = 0; x < grid.Width(); ++x) {
                // The text starts with the top row but y = 0 is the bottom one. With the two rows
                // "#R#" and "KRG", y = 0 reads index 2 - 1 - 0 = 1, which is "KRG".
                const char symbol =
                    rows[rows.size() - 1 - static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                // The lookup comes before the test for a hole, so '.' needs an entry in the legend
                // too.
                const TileData data = legend.at(symbol);
                // A hole becomes an Empty tile without life, whatever the legend holds for '.'.
                // That keeps a gap in the board's shape apart from a tile that was broken.
                grid.At(x, y) = symbol == '.' ? SimulatedTile(TileData(TileColor::None, TileType::Empty,
                                                                       TileDecoratorType::None, 0),
                                                              {x, y})
                                              : SimulatedTile(data, {x, y});
            }
        }
    }

    /// Every tile, as a count by its packed data.
    std::map<std::uint32_t, int> Census() const {
        // Positions are left out, so two boards with the same tiles in other places have equal
        // counts. This suits a shuffle, where tiles move but none may vanish or double.
        std::map<std::uint32_t, int> census;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y)
                ++census[grid.At(x, y).tileData.PackTileData()];
        }
        return census;
    }

    SimulatedGrid grid;
    // The covers of the cells are kept apart from the tiles, so Census does not see them and a
    // test has to compare them separately.
    SimulatedGridDecorators decorators;
};

TEST(EnemyTwins, EveryTwinActsOnAwkwardBoardsAndRepeatsFromItsSeed) {
    for (const std::shared_ptr<EnemyAbility>& ability : EveryEnemy()) {
        for (const std::vector<std::string>& rows : kAwkwardBoards) {
            // Two equal boards and two generators with the same seed: a twin that drew numbers
            // from elsewhere could end with different boards.
            SimulatedRows first(rows);
            SimulatedRows second(rows);
            Random a(7);
            Random b(7);
            {
                // The loan ends with the block, so the second run draws from b and does not go on
                // where the first run left a.
                const TwinRandom::Scope lent(a);
                ability->Simulate(first.grid, first.decorators);
            }
            {
                const TwinRandom::Scope lent(b);
                ability->Simulate(second.grid, second.decorators);
            }
            // Silento's kind moves on with each use, so its second run differs by design.
            if (std::dynamic_pointer_cast<SilentoAbility>(ability)) continue;
            EXPECT_EQ(first.Census(), second.Census()) << rows.front();
            EXPECT_EQ(first.decorators.decorators, second.decorators.decorators);
        }
    }
}

TEST(EnemyTwins, EachTwinChangesTheSimulatedCellsInItsOwnWay) {
    Random random(5);
    // The generator stays lent until the test ends, since the twins below may each draw from it.
    const TwinRandom::Scope lent(random);
    const auto at = [](const SimulatedRows& board, Int2 cell) { return board.grid.At(cell); };

    DreadmireAbility dreadmire;
    dreadmire.TargetType = TileType::Basic;
    dreadmire.TargetCount = 1;
    // The strip replaces the K, R and G of the bottom row with plates of life 2, the same change
    // the live attack makes.
    SimulatedRows strip({"#R#", "KRG"});
    dreadmire.Simulate(strip.grid, strip.decorators);
    for (const int x : {0, 1, 2}) {
        EXPECT_EQ(at(strip, {x, 0}).type(), TileType::PlateObstacle);
        EXPECT_EQ(at(strip, {x, 0}).tileLife, 2);
    }
    EXPECT_EQ(at(strip, {1, 1}).type(), TileType::Basic) << "the row above is left alone";

    SilentoAbility silento;
    silento.blockerType = SilentoAbility::BlockerType::Jail;
    // From the same setting the live attack makes multipliers, the kind after Jail, while the twin
    // makes jails. The plate becomes a purple tile in a jail, and the free R between the two
    // blockers is left alone.
    SimulatedRows blockers({"#RT"});
    silento.Simulate(blockers.grid, blockers.decorators);
    // The twin applies the kind it holds, before it moves on.
    EXPECT_EQ(at(blockers, {0, 0}).color(), TileColor::Purple);
    EXPECT_EQ(at(blockers, {0, 0}).decoratorType(), TileDecoratorType::Jail);
    EXPECT_EQ(at(blockers, {1, 0}).decoratorType(), TileDecoratorType::None);
    EXPECT_EQ(at(blockers, {2, 0}).decoratorType(), TileDecoratorType::Jail);
    EXPECT_EQ(silento.blockerType, SilentoAbility::BlockerType::Multiplier);

    ClockrendAbility clockrend;
    SimulatedRows special({"RsK"});
    clockrend.Simulate(special.grid, special.decorators);
    // An absorbed special stays in the grid as a broken Basic tile. It does not turn into an Empty
    // one, which would be a gap in the board's shape.
    EXPECT_EQ(at(special, {1, 0}).type(), TileType::Basic);
    EXPECT_TRUE(at(special, {1, 0}).IsBroken());
    EXPECT_FALSE(at(special, {0, 0}).IsBroken()) << "only the special is absorbed";

    // No live special: a 3 × 3 box is absorbed, its holes with it, so the hole a line clear left is a plain
    // one; a gap in the board's shape stays a gap.
    ClockrendAbility box;
    SimulatedRows gapped({".s", "RR"});
    // With its life at 0 the column clear is no longer a live special, so the twin turns to the
    // box instead.
    gapped.grid.At(1, 1).tileLife = 0;
    box.Simulate(gapped.grid, gapped.decorators);
    EXPECT_TRUE(at(gapped, {0, 1}).IsEmpty());
    EXPECT_EQ(at(gapped, {1, 1}).type(), TileType::Basic);
    for (const Int2 cell : {Int2{1, 1}, Int2{0, 0}, Int2{1, 0}})
        EXPECT_TRUE(at(gapped, cell).IsBroken());

    MirraxAbility mirrax;
    // No hint is set, unlike in the live test: the twin has to find the swap of (2, 0) and (3, 0)
    // by itself.
    SimulatedRows pair({"RRKR"});
    mirrax.Simulate(pair.grid, pair.decorators);
    EXPECT_EQ(at(pair, {2, 0}).color(), TileColor::Red) << "the one swap that matches";
    EXPECT_EQ(at(pair, {3, 0}).color(), TileColor::Black);
    // A simulated tile carries its own cell, which has to follow the swap. Exchanging the tiles
    // alone would leave (2, 0) in this one.
    EXPECT_EQ(at(pair, {3, 0}).position, (Int2{3, 0}));
}

TEST(EnemyTwins, ShufflingTwinsNeitherLoseNorDoubleATile) {
    SignaraAbility signara;
    GalethraWeatherAbility galethra;
    // Only Row has a chance, so the draw cannot end in the column effect.
    galethra.effectChances = {{GalethraWeatherTarget::Row, 1}};
    // Counted from the bottom row, the plate is at (1, 2) and the jailed red at (2, 1).
    const std::vector<std::string> rows = {"RKGPO", "K#POR", "GPrRK", "PORKG"};
    // The list type is spelled out because the two addresses have different types, from which no
    // common one would be deduced.
    for (EnemyAbility* ability : std::initializer_list<EnemyAbility*>{&signara, &galethra}) {
        // Each ability gets a new board and a new generator with the same seed, so the first
        // shuffle has no influence on the second.
        SimulatedRows board(rows);
        const auto before = board.Census();
        Random random(3);
        const TwinRandom::Scope lent(random);
        ability->Simulate(board.grid, board.decorators);
        // A tile lost, doubled or altered in its packed data would change the counts; one that
        // only moved does not.
        EXPECT_EQ(board.Census(), before);
        // The census cannot see a blocker that moved along with the tiles, so the plate and the
        // jail are looked up in their own cells.
        EXPECT_EQ(board.grid.At(1, 2).type(), TileType::PlateObstacle) << "the plate stays";
        EXPECT_EQ(board.grid.At(2, 1).decoratorType(), TileDecoratorType::Jail) << "the jail stays";
    }
}

} // namespace
} // namespace varelon

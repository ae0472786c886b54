#pragma once

#include "backend/caches/record_handlers.h"
#include "battle/abilities/special_ability.h"
#include "battle/charms/charm_effect.h"
#include "battle/charms/charm_effect_loader.h"
#include "battle/data/battle_data_source.h"
#include "battle/enemy/enemy_goal.h"
#include "board/board_fixture.h"
#include "board/breaking/tile_break_records.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace varelon {

/// Data assets made in the test. A load takes a frame, and finds only what the test has put in.
template <class T>
class FakeDataSource final : public IBattleDataSource<T> {
public:
    std::shared_ptr<T> FindById(std::string_view guid) const override {
        const auto found = assets.find(std::string(guid));
        return found != assets.end() && loaded.contains(found->first) ? found->second : nullptr;
    }

    Sequence Load(std::string guid) override {
        co_await NextFrame();
        ++loads;
        if (assets.contains(guid)) loaded.insert(guid);
    }

    void Release(const std::vector<std::string>& guids) override {
        released.insert(released.end(), guids.begin(), guids.end());
    }

    std::map<std::string, std::shared_ptr<T>> assets;
    std::set<std::string> loaded;
    std::vector<std::string> released;
    int loads = 0;
};

/// The battle and enemy assets that a test puts in, and the goal that fights that battle on its board.
/// A fixture destroys `goal` before its engine.
struct EnemyBattleAssets {
    /// Makes the goal of that battle on the grid and says that the playfield is ready. The goal is ready
    /// once it has loaded the battle and its enemy.
    void BeginBattle(PuzzleGrid& grid, const std::string& battle) {
        goal = std::make_unique<EnemyGoal>(grid, battles, enemies);
        GoalThreshold threshold;
        threshold.objective = PuzzleObjective::EnemyBattle;
        threshold.enemyBattle = battle;
        goal->Init(threshold);
        MessageCenter::QueueMessage<MessageID::PlayfieldReady>(true);
    }

    FakeDataSource<EnemyBattle> battles;
    FakeDataSource<EnemyData> enemies;
    std::unique_ptr<EnemyGoal> goal;
};

/// A board on which the player fights the battle `kBattle`.
class EnemyBattleTest : public BoardTest, public EnemyBattleAssets {
public:
    static inline const std::string kBattle = "battle";

    ~EnemyBattleTest() override {
        goal.reset();
        engine.reset();
    }

    /// Starts a battle level of these rows, and steps until its enemy is in.
    void StartBattle(const std::vector<std::string>& rows) {
        Load(rows);
        BeginBattle(*grid, kBattle);
        ASSERT_TRUE(StepUntil([this] { return goal->Ready(); }));
        Step();
    }

    /// A player's move, and the end of its animations.
    void Move() {
        MessageCenter::QueueMessage<MessageID::TileMoved>(1);
        Step();
        MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(true);
        Step();
    }
};

/// A charm effect that aims at the cells it is given and breaks what it was announced.
class PickEffect final : public CharmEffect {
public:
    void Activate(CharmEffectLoader& loader) override {
        AnnounceTargets(loader);
    }

    std::vector<TilePos> GetTargets(IPlayerAbilityTracker& tracker) override {
        return tracker.QueryGrid(
            [this](const TilePos& tile) { return std::ranges::find(cells, tile.pos) != cells.end(); });
    }

    void ApplyEffects(PuzzleGrid& grid, const std::vector<TileHandle>& tiles) override {
        applied.push_back(tiles);
        std::vector<IPuzzleTile*> live;
        for (const TileHandle& tile : tiles) {
            if (IPuzzleTile* present = tile.Get()) live.push_back(present);
        }
        grid.BreakTiles(live);
    }

    std::vector<Int2> cells;
    std::vector<std::vector<TileHandle>> applied;
};

/// A board with the charm runtime on it, and a charm that the player has chosen.
class CharmTest : public BoardTest, public ICharmSelection, public ITeamHandler {
public:
    static inline const std::string kCharm = "charm";

    CharmTest();
    /// The runtime gives its charm back as the run ends, so the run ends before the charms go.
    ~CharmTest() override;

    std::string GetSelectedCharmID() const override {
        return kCharm;
    }

    // The charm roster: every charm at the level that the test sets.
    std::uint16_t GetCharmLevel(const std::string& /*charmID*/) const override {
        return charmLevel;
    }

    bool Has(const std::string& /*charID*/) const override {
        return true;
    }

    void AddCharm(std::span<const std::string> /*charIDs*/) override {}

    Team GetData() const override {
        return {};
    }

    void RegisterListener(Handle<IDataListener<Team>> /*listener*/) override {}
    void UnregisterListener(Handle<IDataListener<Team>> /*listener*/) override {}

    /// Starts a level of these rows with the charm, and waits until the charm is set.
    void Start(const std::vector<std::string>& rows, const Legend& extra = {});
    /// What the view sends when a tile of that colour breaks.
    static void Break(TileColor color, std::uint32_t score = 10);
    static void BeginPhase(GridPhaseType type);

    std::shared_ptr<PickEffect> effect = std::make_shared<PickEffect>();
    std::shared_ptr<CharmData> charm = std::make_shared<CharmData>();
    FakeDataSource<CharmData> charms;
    std::uint16_t charmLevel = 0;
    CharmEffectLoader* loader = nullptr;
};

} // namespace varelon

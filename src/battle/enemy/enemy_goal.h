#pragma once

#include "battle/data/battle_data_source.h"
#include "board/goals/goals.h"
#include "board/tiles/puzzle_tile.h"
#include "platform/engine/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace varelon {

class EnemyBattle;
class EnemyData;
struct TileChain;
struct TileScore;

/// The goal of a battle level: the enemy's health is what it requires, the damage dealt is what it has. It
/// counts the player's moves towards the enemy's turn and announces each of its actions, takes damage each
/// time the board shows a tile or a decorator breaking, and is complete when the enemy has no health left.
/// It also loads the battle and the enemy and binds the enemy's ability to the board.
///
/// When the battle or the enemy cannot be loaded, the level cannot be played: the goal says so in the log,
/// takes down the loading overlay and quits the level.
class EnemyGoal final : public GoalBase {
public:
    EnemyGoal(PuzzleGrid& grid, IBattleDataSource<EnemyBattle>& battleDataLoader,
              IBattleDataSource<EnemyData>& enemyDataLoader);
    bool UseAffinityColor() const override {
        return true;
    }

    void Init(const GoalThreshold& threshold) override;
    void Cleanup() override;

    /// What is left of the enemy's health.
    std::uint32_t EnemyHealth() const {
        return required - current;
    }

    /// None until the enemy has loaded.
    const std::shared_ptr<EnemyData>& Enemy() const {
        return enemyData;
    }

    std::uint8_t ActionCount() const {
        return actionCount;
    }

    /// The moves between two of the enemy's actions.
    std::uint8_t TurnCounter() const {
        return turnCounter;
    }

    /// The moves counted towards the next action.
    std::uint8_t CurrentTurnCount() const {
        return currentTurnCount;
    }

    /// The count that the HUD shows: it follows the moves once their animations are over.
    std::uint8_t VisualTurnCount() const {
        return visualTurnCount;
    }

    /// Takes the damage of every tile of one break pass at once. The goal follows the breaks that the board
    /// shows instead, so nothing calls this.
    void AttackMade(const TileChain& chain);

private:
    void OnBattleLoaded();
    void OnEnemyLoaded();
    Sequence LoadBattle();
    Sequence LoadEnemy();
    Sequence FinishLoading();
    /// The level cannot be played without its enemy.
    void FailToLoad(const std::string& what, const std::string& guid);

    void OnTileMoved();
    void OnEnemyActionComplete();
    void OnTileBreakAnimation(const TileScore& score);
    void TakeDamage(std::uint32_t damage);
    void OnGridAnimationComplete();
    void StopListening();

    IBattleDataSource<EnemyBattle>& battleDataLoader;
    IBattleDataSource<EnemyData>& enemyDataLoader;
    std::string battleID;
    std::string enemyDataId;
    std::shared_ptr<EnemyData> enemyData;
    std::uint8_t actionCount = 0;
    std::uint8_t turnCounter = 0;
    std::uint8_t currentTurnCount = 0;
    std::uint8_t visualTurnCount = 0;
    bool waitingForPlayfield = true;
    /// The loading overlay's waits that this goal has not taken down yet.
    int loadingDependencies = 0;
    /// The battle was loaded for this goal, and is given back at its clean-up.
    bool holdsBattle = false;
    bool listeningForAnimation = false;
    SequenceHandle loading;
    SequenceHandle finishing;
};

/// A hit on the enemy, as a presentation would show it. Nothing makes one yet.
struct EnemyDamagePresentation {
    TileHandle source;
    std::uint32_t damage = 0;
};

/// Marks where a scene shows the enemy. It does nothing of its own.
class EnemyBattleGraphic final : public Component {};

} // namespace varelon

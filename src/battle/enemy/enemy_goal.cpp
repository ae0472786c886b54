/*
 * Runs a battle level's goal by chaining two loads and then reacting to board messages. Init leads
 * through OnBattleLoaded and OnEnemyLoaded to FinishLoading, with a load sequence only for data
 * that FindById does not return yet. From then on moves raise currentTurnCount until an
 * EnemyAction goes out, EnemyActionComplete sets the count back to zero, and breaking tiles raise
 * current towards required. Cleanup ends the subscriptions and sequences and gives back a battle
 * loaded here.
 */
#include "battle/enemy/enemy_goal.h"

#include "battle/abilities/special_ability.h"
#include "board/breaking/tile_break_records.h"
#include "board/scoring/tile_score_utils.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

#include <algorithm>

namespace varelon {

EnemyGoal::EnemyGoal(PuzzleGrid& grid, IBattleDataSource<EnemyBattle>& battleDataLoader,
                     IBattleDataSource<EnemyData>& enemyDataLoader)
    : GoalBase(grid), battleDataLoader(battleDataLoader), enemyDataLoader(enemyDataLoader) {}

void EnemyGoal::Init(const GoalThreshold& threshold) {
    required = threshold.goalValue;
    MessageCenter::AddListener<MessageID::TileMoved>(*this, &EnemyGoal::OnTileMoved);
    MessageCenter::AddListener<MessageID::EnemyActionComplete>(*this, &EnemyGoal::OnEnemyActionComplete);
    MessageCenter::AddListener<MessageID::TileBreakAnimation>(*this, &EnemyGoal::OnTileBreakAnimation);
    MessageCenter::AddListener<MessageID::PlayfieldReady>(
        *this, [this](bool ready) { waitingForPlayfield = !ready; });

    // One wait for the battle, one for the enemy.
    loadingDependencies = 2;
    MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(loadingDependencies);
    waitingForPlayfield = true;
    battleID = threshold.enemyBattle;

    // A battle that is already present is used as it is. holdsBattle then stays false, so Cleanup
    // does not release a load that this goal did not ask for.
    if (battleDataLoader.FindById(battleID)) {
        OnBattleLoaded();
    } else {
        RestartSequence(*this, loading, LoadBattle());
    }
}

Sequence EnemyGoal::LoadBattle() {
    // Set before the wait, so that a Cleanup in the middle of the load still releases the battle.
    holdsBattle = true;
    co_await battleDataLoader.Load(battleID);
    OnBattleLoaded();
}

void EnemyGoal::OnBattleLoaded() {
    // Counted down before the check, so a missing battle leaves one wait for FailToLoad. A missing
    // enemy leaves one too, because OnEnemyLoaded counts down after its check. Either way two
    // dismissals answer the two waits presented.
    --loadingDependencies;
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);

    const std::shared_ptr<EnemyBattle> battle = battleDataLoader.FindById(battleID);
    if (!battle) return FailToLoad("battle", battleID);

    const BattleInfo& info = battle->Object();
    actionCount = 0;
    turnCounter = info.turnCounter;
    currentTurnCount = info.startTurn;
    visualTurnCount = info.startTurn;
    required = info.enemyHealth;
    current = 0;

    enemyDataId = info.EnemyData;
    if (enemyDataLoader.FindById(enemyDataId)) {
        OnEnemyLoaded();
    } else {
        RestartSequence(*this, loading, LoadEnemy());
    }
}

Sequence EnemyGoal::LoadEnemy() {
    co_await enemyDataLoader.Load(enemyDataId);
    OnEnemyLoaded();
}

void EnemyGoal::OnEnemyLoaded() {
    enemyData = enemyDataLoader.FindById(enemyDataId);
    if (!enemyData) return FailToLoad("enemy", enemyDataId);

    if (const std::shared_ptr<SpecialAbility> ability = enemyData->Object().abilityData.Get()) {
        ability->Initialize(puzzleGrid);
    }
    Log::Info("ENEMY READY:  {}", enemyData->Name());

    MessageCenter::QueueMessage<MessageID::EnemyInitialized>(Handle<EnemyGoal>(*this));
    --loadingDependencies;
    MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1);
    RestartSequence(*this, finishing, FinishLoading());
}

void EnemyGoal::FailToLoad(const std::string& what, const std::string& guid) {
    Log::Error("[EnemyGoal] The {} \"{}\" of this battle level could not be loaded, so the level is left. "
               "Check the level's battle and the battle's enemy.",
               what, guid);
    if (loadingDependencies > 0) {
        MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(std::exchange(loadingDependencies, 0));
    }
    MessageCenter::QueueMessage<MessageID::BoardQuit>(true);
}

Sequence EnemyGoal::FinishLoading() {
    SetReady(true);
    // A battle that starts on its counter opens with the enemy's action.
    if (currentTurnCount == turnCounter) {
        // OnTileMoved compares only after counting, so it cannot catch this case: with a counter
        // of 3 and a start of 3, the first move would give 4 and pass the counter by.
        ++actionCount;
        MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
        co_await Until([this] { return !waitingForPlayfield; });
    }
    MessageCenter::QueueMessage<MessageID::EnemyHealthChanged>(Handle<EnemyGoal>(*this));
    MessageCenter::QueueMessage<MessageID::EnemyTurnsChanged>(Handle<EnemyGoal>(*this));
    SendReady();
}

void EnemyGoal::OnTileMoved() {
    if (required != current) {
        ++currentTurnCount;
        // Equality announces the action once. With a counter of 3 and a count of 1, the second
        // move announces it; a further move before EnemyActionComplete gives 4 and announces
        // nothing.
        if (currentTurnCount == turnCounter) {
            ++actionCount;
            MessageCenter::QueueMessage<MessageID::EnemyAction>(1);
        }
    }
    // Several moves made before the animations end share one subscription, and the visual count
    // then jumps straight to the latest value.
    if (listeningForAnimation) return;
    listeningForAnimation = true;
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(*this, &EnemyGoal::OnGridAnimationComplete);
}

void EnemyGoal::OnGridAnimationComplete() {
    listeningForAnimation = false;
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this,
                                                                    &EnemyGoal::OnGridAnimationComplete);
    visualTurnCount = currentTurnCount;
    MessageCenter::QueueMessage<MessageID::EnemyTurnsChanged>(Handle<EnemyGoal>(*this));
}

void EnemyGoal::OnEnemyActionComplete() {
    currentTurnCount = 0;
    visualTurnCount = 0;
    MessageCenter::QueueMessage<MessageID::EnemyTurnsChanged>(Handle<EnemyGoal>(*this));
}

void EnemyGoal::OnTileBreakAnimation(const TileScore& score) {
    // Breaks that play after the enemy's defeat are ignored, which also keeps TakeDamage from
    // calling Complete a second time.
    if (current >= required) return;
    TakeDamage(TileScoreUtils::CalculateDamageFromTile(score.Data, score.Score));
}

void EnemyGoal::AttackMade(const TileChain& chain) {
    if (current >= required) return;
    TakeDamage(TileScoreUtils::CalculateDamageFromTileChain(chain));
}

void EnemyGoal::TakeDamage(std::uint32_t damage) {
    // The sum is made in 64 bits so that it cannot wrap, then capped at required, which keeps
    // EnemyHealth from going below zero: 90 of 100 plus 25 gives 100, not 115.
    current = static_cast<std::uint32_t>(std::min<std::uint64_t>(required, std::uint64_t{current} + damage));
    MessageCenter::QueueMessage<MessageID::EnemyHealthChanged>(Handle<EnemyGoal>(*this));
    SendProgress(current);
    if (current >= required) Complete();
}

void EnemyGoal::Cleanup() {
    SetReady(false);
    StopListening();
    // Only what this goal runs: the sequences of the rest of the board go on.
    loading.Stop();
    finishing.Stop();
    // The exchange clears the flag, so a second Cleanup does not release the battle again.
    if (std::exchange(holdsBattle, false)) battleDataLoader.Release({battleID});
}

void EnemyGoal::StopListening() {
    MessageCenter::RemoveListener<MessageID::TileMoved>(*this);
    MessageCenter::RemoveListener<MessageID::EnemyActionComplete>(*this);
    MessageCenter::RemoveListener<MessageID::TileBreakAnimation>(*this);
    MessageCenter::RemoveListener<MessageID::PlayfieldReady>(*this);
    // A move may still be waiting for its animation here. The flag is cleared along with the
    // listener, or later moves would never subscribe again.
    MessageCenter::RemoveListener<MessageID::GridAnimationComplete>(*this);
    listeningForAnimation = false;
}

} // namespace varelon

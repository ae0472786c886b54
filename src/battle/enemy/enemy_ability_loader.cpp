/*
 * Runs an enemy's ability as one step of the turn. Messages drive it: they set the flags that
 * UseAbility waits on, bring the enemy whose ability is kept, and start the sequence. UseAbility
 * then locks the input, activates the ability, waits until its effects are over, and queues the
 * targets, the unlock and the closing of the phase, in that order. The flags live on the loader
 * and not in the sequence, so messages that come before the action count too.
 */
#include "battle/enemy/enemy_ability_loader.h"

#include "battle/abilities/special_ability.h"
#include "battle/enemy/enemy_goal.h"
#include "board/scoring/tile_score_utils.h"
#include "content/entities/enemy_data.h"
#include "core/messages/message_center.h"
#include "platform/library/log.h"

#include <utility>

namespace varelon {

void EnemyAbilityLoader::SetTurnDisplay(Handle<IEnemyTurnDisplay> display) {
    turnDisplay = std::move(display);
}

void EnemyAbilityLoader::OnCreate() {
    MessageCenter::AddListener<MessageID::PlayfieldReady>(
        *this, [this](bool ready) { waitingForPlayfield = !ready; });
    MessageCenter::AddListener<MessageID::EnemyInitialized>(*this, &EnemyAbilityLoader::OnEnemyInitialized);
    MessageCenter::AddListener<MessageID::EnemyAction>(*this, &EnemyAbilityLoader::OnEnemyAction);
    MessageCenter::AddListener<MessageID::GridAnimationBegan>(*this, [this](bool skipped) {
        if (!skipped) waitingForGridAnimationComplete = true;
    });
    MessageCenter::AddListener<MessageID::GridAnimationComplete>(
        *this, [this] { waitingForGridAnimationComplete = false; });
    MessageCenter::AddListener<MessageID::PlayfieldAnimationBegan>(
        *this, [this] { waitingForPlayfieldAnimation = true; });
    MessageCenter::AddListener<MessageID::PlayfieldAnimationComplete>(
        *this, [this] { waitingForPlayfieldAnimation = false; });
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, &EnemyAbilityLoader::OnGridPhaseUpdated);
    MessageCenter::AddListener<MessageID::BoardComplete>(*this, &EnemyAbilityLoader::OnBoardComplete);
}

void EnemyAbilityLoader::OnDestroy() {
    enemyAbilitySequence.Stop();
}

void EnemyAbilityLoader::OnEnemyInitialized(const Handle<EnemyGoal>& goal) {
    enemyInitialized = true;
    enemyAbility = nullptr;
    const EnemyGoal* enemy = goal.Get();
    if (!enemy || !enemy->Enemy()) return;
    // An ability of another class casts to null, and UseAbility then treats the enemy as having
    // none.
    enemyAbility = std::dynamic_pointer_cast<EnemyAbility>(enemy->Enemy()->Object().abilityData.Get());
}

void EnemyAbilityLoader::OnEnemyAction() {
    // An action that comes while another waits starts again from the beginning.
    RestartSequence(enemyAbilitySequence, UseAbility());
}

void EnemyAbilityLoader::OnGridPhaseUpdated(const GridPhase& phase) {
    if (phase.Type != GridPhaseType::EnemyAbility) {
        waitingForGridPhase = true;
        return;
    }
    // With no action running nothing here would close the phase later, so it is closed at once.
    // ClosePhase's own message comes back to this handler with IsCompleted set, which keeps it
    // from closing again.
    if (!phase.IsCompleted && !enemyAbilitySequence.IsRunning()) ClosePhase();
    waitingForGridPhase = false;
}

void EnemyAbilityLoader::OnBoardComplete() {
    enemyAbilitySequence.Stop();
    // The next board starts with its input open.
    inputLocked = false;
    enemyInitialized = false;
    enemyAbility = nullptr;
}

void EnemyAbilityLoader::ClosePhase() {
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{GridPhaseType::EnemyAbility, true});
}

Sequence EnemyAbilityLoader::UseAbility() {
    co_await Until([this] { return enemyInitialized; });
    co_await Until([this] { return !waitingForPlayfield; });
    co_await Until([this] { return !waitingForGridPhase; });
    co_await Until([this] { return !waitingForGridAnimationComplete; });

    // An enemy that has nothing to use lets the turn go on.
    if (!enemyAbility) {
        Log::Warning("[EnemyAbilityLoader] The enemy has no ability, so its action does nothing.");
        // The turn still gets its completion and its closed phase; the empty list says that no
        // cell was hit.
        MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::vector<Int2>());
        ClosePhase();
        co_return;
    }

    // The ability may go while it acts, with its level.
    const std::shared_ptr<EnemyAbility> ability = enemyAbility;
    // The board counts its locks: an action that restarts one which had locked the input keeps that lock,
    // and gives it back once.
    if (!std::exchange(inputLocked, true)) MessageCenter::QueueMessage<MessageID::LockGridInput>(true);
    TileScoreUtils::SetScoreOverride(0);
    ability->SetTurnDisplay(turnDisplay);
    ability->SetEnemyPosition(VfxPosition);
    // Starts empty for each use: Silento and Gravolith index it in step with lists of their own.
    std::vector<Int2> targets;
    ability->Activate(targets);

    // The duration is counted in real seconds; board movement still going on after it is caught by
    // the two waits below, so the targets and the unlock go out after both.
    co_await RealSeconds(ability->EffectDuration());
    co_await Until([this] { return !waitingForGridAnimationComplete; });
    co_await Until([this] { return !waitingForPlayfieldAnimation; });

    MessageCenter::QueueMessage<MessageID::EnemyActionComplete>(std::move(targets));
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    inputLocked = false;
    ClosePhase();
}

} // namespace varelon

/*
 * Drives the turn by answering each completed phase with the announcement of the next. A started
 * board first waits in `WaitForStart` for its enemy, art theme and playfield; the listeners clear
 * those flags, and the cycle then begins.
 */
#include "board/phases/grid_phase_manager.h"

#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"

namespace varelon {

void GridPhaseManager::Start() {
    MessageCenter::AddListener<MessageID::GridPhaseUpdated>(*this, &GridPhaseManager::OnGridPhaseUpdated);
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &GridPhaseManager::OnBoardStarted);
    MessageCenter::AddListener<MessageID::ArtThemeChanged>(*this, [this] { OnArtThemeChanged(); });
    MessageCenter::AddListener<MessageID::EnemyInitialized>(*this, [this] { OnEnemyInitialized(); });
    MessageCenter::AddListener<MessageID::PlayfieldReady>(*this, &GridPhaseManager::SetPlayfieldReady);
}

void GridPhaseManager::OnDestroy() {
    MessageCenter::RemoveListener<MessageID::GridPhaseUpdated>(*this);
    MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
    MessageCenter::RemoveListener<MessageID::ArtThemeChanged>(*this);
    MessageCenter::RemoveListener<MessageID::EnemyInitialized>(*this);
    MessageCenter::RemoveListener<MessageID::PlayfieldReady>(*this);
}

void GridPhaseManager::OnGridPhaseUpdated(const GridPhase& phase) {
    // Taken from every message, so a restart sent by `GridInput` moves the state back to
    // `EnemyAbility`.
    currentState = phase;
    // The manager also hears its own announcements; they are not completed, so they stop here
    // instead of advancing again.
    if (!phase.IsCompleted || phase.Type == GridPhaseType::LevelEnded) return;

    // Relies on the enum's consecutive values: `EnemyAbility` (1) completed announces
    // `PlayerAbility` (2).
    currentState = {static_cast<GridPhaseType>(static_cast<int>(phase.Type) + 1), false};
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(currentState);
}

void GridPhaseManager::OnArtThemeChanged() {
    waitingForArtTheme = false;
}

void GridPhaseManager::OnEnemyInitialized() {
    waitingForEnemy = false;
}

void GridPhaseManager::SetPlayfieldReady(bool ready) {
    waitingForPlayfield = !ready;
}

void GridPhaseManager::OnBoardStarted(const std::shared_ptr<PuzzleBoard>& board) {
    // Without a boss battle, or without a board, there is no enemy to wait for.
    waitingForEnemy = board && board->IsBossBattle();
    waitingForArtTheme = true;
    waitingForPlayfield = true;
    currentState = {GridPhaseType::Initialize, false};
    // Ends a wait left from an earlier board, which could otherwise start the cycle as well.
    StopAllSequences();
    StartSequence(WaitForStart());
}

Sequence GridPhaseManager::WaitForStart() {
    co_await Until([this] { return !waitingForEnemy; });
    co_await Until([this] { return !waitingForArtTheme; });
    co_await Until([this] { return !waitingForPlayfield; });
    // Skips the start if a phase message has already moved the state on.
    if (currentState == GridPhase{GridPhaseType::Initialize, false}) {
        OnGridPhaseUpdated({GridPhaseType::Initialize, true});
    }
}

} // namespace varelon

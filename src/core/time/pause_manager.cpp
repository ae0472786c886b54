/*
 * Keeps one mask of paused kinds for the run and queues a message with the result after each pause
 * or unpause, even when no bit changed.
 */
#include "core/time/pause_manager.h"

#include "core/messages/message_center.h"
#include "platform/library/run_state.h"

namespace varelon::PauseManager {
namespace {

struct State {
    EntityMask pausedEntities = EntityMask::None;
    bool canPause = true;
};

} // namespace

void PauseEntities(EntityMask entities) {
    PausedEntities() |= entities;
    MessageCenter::QueueMessage<MessageID::PauseChanged>(PausedEntities());
}

void UnpauseEntities(EntityMask entities) {
    // Pauses are bits and are not counted, so one unpause undoes several pauses. Pausing Player
    // (3) and unpausing PlayerInput (2) leaves PlayerAnimation (1).
    PausedEntities() &= ~entities;
    MessageCenter::QueueMessage<MessageID::PauseChanged>(PausedEntities());
}

void PauseAll() {
    PauseEntities(EntityMask::All);
}

void UnpauseAll() {
    UnpauseEntities(EntityMask::All);
}

bool IsPaused(EntityMask entities) {
    return HasAny(PausedEntities(), entities);
}

bool AnyPaused() {
    return IsPaused(EntityMask::All);
}

EntityMask& PausedEntities() {
    return RunState<State>().pausedEntities;
}

bool& CanPause() {
    return RunState<State>().canPause;
}

} // namespace varelon::PauseManager

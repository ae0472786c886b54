/*
 * Keeps the client's heart record in step with the server and works out the wait from it. New
 * records arrive through `DataUpdated` and replace the copy whole; the count is never changed
 * locally. Ticks and board starts are listened to only between a player update and a logout, so no
 * heart is spent or recounted while nobody is signed in.
 */
#include "flow/hearts/player_heart_tracker.h"

#include "backend/caches/record_handlers.h"
#include "core/messages/message_center.h"
#include "core/time/time_manager.h"
#include "platform/library/log.h"

namespace varelon {

PlayerHeartTracker::PlayerHeartTracker(const TimeManager& timeManager, IPlayerHeartHandler& heartHandler)
    : timeManager(timeManager), heartHandler(heartHandler) {}

void PlayerHeartTracker::Init() {
    heartTime = kTicksPerHeart;
    heartHandler.RegisterListener(*this);
    MessageCenter::AddListener<MessageID::PlayerUpdated>(*this, &PlayerHeartTracker::OnPlayerUpdated);
    MessageCenter::AddListener<MessageID::PlayerLoggedOut>(*this, &PlayerHeartTracker::OnLoggedOut);
}

void PlayerHeartTracker::Dispose() {
    heartHandler.UnregisterListener(*this);
    MessageCenter::RemoveListener<MessageID::PlayerUpdated>(*this);
    MessageCenter::RemoveListener<MessageID::PlayerLoggedOut>(*this);
    ListenWhileSignedIn(false);
}

Duration PlayerHeartTracker::TimeToNextHeart() const {
    if (currentHearts.hearts == kMaxHearts) return Duration::zero();
    // With the last change at 10:00 and the time now 10:12, 30 minus 12 leaves 18 minutes. At
    // 10:40 the result would be minus 10, which the next line turns into zero.
    const Duration left = heartTime - (timeManager.CurrentTime() - currentHearts.LastHeartChanged());
    return left < Duration::zero() ? Duration::zero() : left;
}

void PlayerHeartTracker::DataUpdated(PlayerHearts record) {
    currentHearts = record;
}

void PlayerHeartTracker::OnPlayerUpdated() {
    // The player record changes often; this keeps exactly one registration of each.
    ListenWhileSignedIn(false);
    ListenWhileSignedIn(true);
}

void PlayerHeartTracker::OnLoggedOut() {
    ListenWhileSignedIn(false);
    // Dropping the copy keeps one player's hearts from showing for the next.
    currentHearts = {};
    waiting = false;
}

// Removal must be harmless when nothing is registered, since the first player update removes
// before anything was added.
void PlayerHeartTracker::ListenWhileSignedIn(bool listen) {
    if (!listen) {
        MessageCenter::RemoveListener<MessageID::Tick>(*this);
        MessageCenter::RemoveListener<MessageID::BoardStarted>(*this);
        return;
    }
    MessageCenter::AddListener<MessageID::Tick>(*this, &PlayerHeartTracker::OnTick);
    MessageCenter::AddListener<MessageID::BoardStarted>(*this, &PlayerHeartTracker::OnBoardStarted);
}

void PlayerHeartTracker::OnBoardStarted() {
    // The answer comes back as the record; nothing waits for it here.
    static_cast<void>(heartHandler.ConsumeHeart());
}

void PlayerHeartTracker::OnTick() {
    // While a recount is under way, further ticks must not send another request.
    if (waiting || currentHearts.hearts >= kMaxHearts) return;
    // A heart last changed at 10:00 is not due at 10:29, but is due at exactly 10:30.
    if (currentHearts.LastHeartChanged() + kTicksPerHeart > timeManager.CurrentTime()) return;

    waiting = true;
    heartHandler.UpdateHearts().Then(*this, [this](const Task<PlayerHearts>& answer) {
        // Failed or not, the next tick asks again while a heart is still due.
        waiting = false;
        if (answer.Fault()) Log::Warning("The hearts could not be counted again; trying at the next tick.");
    });
}

} // namespace varelon

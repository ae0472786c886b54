/*
 * Derives the current time from the last server answer plus the real time since, or from the
 * device until there is one. Sign-in and later resumes send a request through Refresh, and
 * OnServerTime stores the answer for the following Updates.
 */
#include "core/time/time_manager.h"

#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/library/log.h"
#include "platform/library/text/format.h"

namespace varelon {

TimeManager::TimeManager(IServerClock* server) : server(server), currentTime(Clock::UtcNow()) {
    MessageCenter::AddListener<MessageID::UserLoginSuccess>(*this, &TimeManager::OnLogin);
}

void TimeManager::Update() {
    // An answer of 12:00:00 that arrived at real time 50 gives 12:00:15 at 65.
    currentTime =
        anchor ? anchor->serverTime + FromSeconds(Clock::RealTime() - anchor->timeOffset) : Clock::UtcNow();
}

void TimeManager::OnPause(bool paused) {
    // Resuming before sign-in asks nothing.
    if (!paused && ready) Refresh();
}

void TimeManager::OnLogin() {
    ready = true;
    Refresh();
}

void TimeManager::Refresh() {
    if (!server) return;
    Log::CatchAll("asking for the server's time",
                  [this] { server->GetTime().Then(*this, &TimeManager::OnServerTime); });
}

void TimeManager::OnServerTime(const Task<DateTime>& answer) {
    try {
        // Result throws for a failed request before anything is assigned, so the earlier anchor
        // stays in use.
        anchor = Anchor{answer.Result(), Clock::RealTime()};
        Log::Info("{}", Format("[TimeManager] The Current Time is {0:u}", currentTime));
    } catch (const std::exception& failure) {
        Log::Warning("[TimeManager] Server time failed to update: {}", failure.what());
    }
}

} // namespace varelon

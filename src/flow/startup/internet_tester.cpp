/*
 * Probes the backend in a loop until one probe succeeds. `Start` and a return from the background
 * both start the loop, and `running` keeps a second loop from working beside the first.
 * `connectionError` limits an outage to one dialog and keeps its button locked until a later probe
 * succeeds.
 */
#include "flow/startup/internet_tester.h"

#include "backend/api/api_handlers.h"
#include "content/localization/localizer.h"
#include "core/notifications/notification_builder.h"
#include "platform/engine/async/waits.h"
#include "platform/engine/clock.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

namespace varelon {
namespace {

struct Connection {
    bool seen = false;
};

} // namespace

// Call this only for a probe that has not succeeded: a finished one is then sure to have a fault
// to read.
std::string InternetTester::Unanswered(const Task<DateTime>& probe) {
    if (probe.IsDone()) return MessageOf(probe.Fault());

    // A late answer is of no more use, and its failure is no news.
    probe.Then(*this, [](const Task<DateTime>& late) { static_cast<void>(late.Fault()); });
    return "timed out";
}

InternetTester::InternetTester(const Localizer& localizer, IUtilityAPIHandler& backend)
    : localizer(localizer), backend(backend) {}

bool& InternetTester::HasConnection() {
    return RunState<Connection>().seen;
}

void InternetTester::Start() {
    StartSequence(ProbeLoop());
}

void InternetTester::OnPause(bool paused) {
    if (paused) {
        StopAllSequences();
        // A stopped sequence never reaches its own reset of `running`, and the loop started on
        // return would end at once.
        running = false;
        return;
    }
    StartSequence(ProbeLoop());
}

Sequence InternetTester::ProbeLoop() {
    while (!running && !HasConnection()) {
        running = true;
        // The dialog needs translated texts, so no probe is sent before they can be had.
        co_await Until([this] { return localizer.IsReady(); });

        const Task<DateTime> probe = backend.GetTime();
        // A probe sent at 10.0 seconds is given up at 14.0, even if the task is still under way.
        const double giveUpAt = Clock::RealTime() + kTimeoutSeconds;
        co_await Until([&probe, giveUpAt] { return probe.IsDone() || Clock::RealTime() >= giveUpAt; });

        if (probe.Succeeded()) {
            if (connectionError) Log::Info("[Internet Test] Responded {0}: {1}", 200, "OK");
            connectionError = false;
            HasConnection() = true;
        } else if (const std::string reason = Unanswered(probe); !connectionError) {
            Log::Info("[Internet Test] Responded {0}: {1}", 0, reason);
            ShowDialog();
            connectionError = true;
            HasConnection() = false;
        }

        co_await Seconds(testFrequency);
        // Lowered so that the loop's own condition holds for another round; after a success
        // `HasConnection` ends it instead.
        running = false;
    }
}

void InternetTester::ShowDialog() {
    NotificationBuilder()
        .SetHeader(localizer.GetLocalizedText("$Notification_NoInternet_Header"))
        .SetMessage(localizer.GetLocalizedText("$Notification_NoInternet_Description"))
        .AddOption(localizer.GetLocalizedText("$Notification_Connection_Continue"), nullptr,
                   {*this, [this] { return !connectionError; }})
        .Present();
}

} // namespace varelon

/*
 * Records what the game asks of a phone's services without passing it on to any system. Reminders
 * and push events live in the run's state, from which the static methods read and write; the
 * review flow keeps nothing and just lets a frame pass.
 */
#include "platform/device/phone_services.h"

#include "platform/engine/async/waits.h"
#include "platform/library/run_state.h"

#include <algorithm>

namespace varelon {
namespace {

struct Reminders {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotice> pending;
};

struct PushEvents {
    Event<const std::string&> tokenReceived;
    Event<const std::string&> messageReceived;
};

} // namespace

void NotificationScheduler::RegisterChannel(const NotificationChannel& channel) {
    auto& channels = RunState<Reminders>().channels;
    // The first registration of an id wins: a later one with the same id but another name or
    // importance is ignored.
    if (std::ranges::none_of(channels,
                             [&](const NotificationChannel& known) { return known.id == channel.id; })) {
        channels.push_back(channel);
    }
}

void NotificationScheduler::CancelAll() {
    // Clears the reminders only; the registered channels stay.
    RunState<Reminders>().pending.clear();
}

void NotificationScheduler::Send(const LocalNotice& notice, const std::string& /*channelID*/) {
    // Nothing is merged, so sending the same notice twice leaves two entries. The channel is not
    // recorded.
    RunState<Reminders>().pending.push_back(notice);
}

std::vector<LocalNotice> NotificationScheduler::Pending() {
    return RunState<Reminders>().pending;
}

std::vector<NotificationChannel> NotificationScheduler::Channels() {
    return RunState<Reminders>().channels;
}

Event<const std::string&>& PushMessaging::TokenReceived() {
    // Returned by reference so that listeners attach to the run's own event; nothing in these
    // methods raises it.
    return RunState<PushEvents>().tokenReceived;
}

Event<const std::string&>& PushMessaging::MessageReceived() {
    return RunState<PushEvents>().messageReceived;
}

Task<ReviewFlow::Handle> ReviewFlow::RequestReviewFlow() {
    // A desktop has no store sheet; the flow is one that the store chose not to show.
    co_await NextFrame();
    co_return Handle{"desktop"};
}

Task<> ReviewFlow::LaunchReviewFlow(Handle /*handle*/) {
    co_await NextFrame();
}

} // namespace varelon

#pragma once

#include "ads/ad_sources.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"

#include <utility>

namespace varelon {

/// What the kid-safe networks' handlers share: at most one pending reload after a failure, each later than
/// the one before, until a load succeeds.
class AdLoadRetry : public Owner {
public:
    explicit AdLoadRetry(Callback<> load) : load(std::move(load)) {}

    ~AdLoadRetry() override {
        Stop();
    }

    /// Schedules a reload, unless one is already waiting.
    void Schedule() {
        if (waiting) return;
        waiting = true;
        ++count;
        timer = Timer::CreatePersistentTimer(AdSourceBase::AdLoadRetryTime(count), {*this, [this] {
                                                                                        timer = nullptr;
                                                                                        load();
                                                                                    }});
    }

    /// A load has begun: a failure from here schedules the next reload.
    void OnLoad() {
        waiting = false;
    }

    /// An ad has loaded: the next failure waits the shortest time again.
    void OnLoaded() {
        count = 0;
    }

    /// Drops the waiting reload.
    void Stop() {
        waiting = false;
        if (timer) timer->Destroy();
        timer = nullptr;
    }

private:
    Callback<> load;
    int count = 0;
    bool waiting = false;
    Handle<Timer> timer;
};

/// The type an interstitial or video names in its reports.
inline const char* FullScreenAdType(AdFormat format) {
    return format == AdFormat::Video ? AdEvents::kAdTypeVideo.data() : AdEvents::kAdTypeInterstitial.data();
}

/// The callbacks of the interstitial or video on show; `Click` is what a click calls.
template <typename Click>
struct ShownAdCallbacks {
    Callback<> success;
    Callback<> failure;
    Click clicked;

    /// Ends the ad for the game and forgets its callbacks.
    void Clear() {
        MessageCenter::QueueMessage<MessageID::AdComplete>(true);
        success = nullptr;
        failure = nullptr;
        clicked = nullptr;
    }
};

} // namespace varelon

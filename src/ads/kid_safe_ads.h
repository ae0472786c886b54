#pragma once

#include "ads/ad_sources.h"
#include "ads/shown_ad_callbacks.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "platform/ad_networks/ad_networks.h"

#include <utility>

namespace varelon {

/// A kid-safe network, for age-restricted players. It takes no user id, age or privacy settings, and its
/// banners are not enabled: kid-safe players see no banners.
class KidSafeAdSource : public Owner, public AdSourceBase {
public:
    void EnableBanners() override {}
    void SetAge(std::int32_t /*age*/) override {}
    void SetPrivacyRestrictions(bool /*ageRestricted*/, bool /*allowCollection*/,
                                bool /*doNotSell*/) override {}
    void SetUserID(const std::string& /*userId*/) override {}
};

/// A kid-safe network's handler of interstitials or of videos: the two kinds behave alike, so one class
/// serves both, and a handler answers for its kind through either interface.
class FullScreenAdHandler : public IInterstitialSource, public IVideoSource {
public:
    bool InterstitialReady() const final {
        return ready;
    }
    bool VideoReady() const final {
        return ready;
    }
    void EnableInterstitials() final {
        Enable();
    }
    void EnableVideos() final {
        Enable();
    }

protected:
    virtual void Enable() = 0;

    bool ready = false;
};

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

} // namespace varelon

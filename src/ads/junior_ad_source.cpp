/*
 * Runs the interstitials, videos and banner of one kid-safe network through a cycle of loading,
 * showing and reacting to events. The source builds one handler per ad kind in Configure and
 * starts the network in Init. An enabled handler waits for that start, then registers its event
 * callback and asks for its first ad. From there the network's events set `ready`, call the stored
 * callbacks, queue messages and lead to the next load. Handlers therefore have to be built and
 * enabled before the network announces its start.
 */
#include "ads/junior_ad_source.h"

#include "ads/kid_safe_ads.h"
#include "core/device/screen_utils.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "platform/library/log.h"

namespace varelon {
namespace {

using Event = IJuniorNetwork::Event;

constexpr const char* kName = JuniorAdSource::kNetworkName;
// Error codes for the load reports; a successful load reports 0.
constexpr int kNoOffersCode = 204;
constexpr int kFailureCode = 400;

/// Interstitials and videos: a close counts as watched, and nothing reports a click.
class JuniorFullScreenHandler : public Owner, public FullScreenAdHandler {
public:
    JuniorFullScreenHandler(IJuniorNetwork& network, AdFormat format)
        : network(network), format(format), retry({*this, [this] { Load(); }}) {}

    void ShowInterstitial(const std::string& /*placementID*/, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> /*onClick*/) override {
        Show(std::move(onSuccess), std::move(onFailure), nullptr);
    }

    void ShowVideo(const std::string& /*placementID*/, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override {
        // Kept, though this network never reports a click.
        Show(std::move(onSuccess), std::move(onFailure), std::move(onClick));
    }

    // The callbacks of an ad on screen are dropped without being called. `ready` has to be cleared
    // before Load, which otherwise returns without asking for an ad.
    void Reset() override {
        retry.Stop();
        ready = false;
        shownAd.Clear();
        Load();
    }

private:
    const char* Type() const {
        return FullScreenAdType(format);
    }

    void Enable() override {
        // Set at once rather than at the network's start, so a Show in between reports a failure
        // instead of being ignored.
        enabled = true;
        network.SubscribeInitialized({*this, [this] {
                                          // Events are connected before the first load, so that
                                          // its result finds a listener.
                                          network.SetEvents(format,
                                                            {*this, &JuniorFullScreenHandler::OnEvent});
                                          Load();
                                      }});
    }

    void Load() {
        // Clears the retry's `waiting` flag. If it stayed set after a reload fired, the next
        // failure would schedule nothing and loading would stop.
        retry.OnLoad();
        if (ready) return;
        Log::Info("[JuniorAds] Loading {}", Type());
        network.Load(format);
    }

    void Show(Callback<> onSuccess, Callback<> onFailure, Callback<void(std::string)> onClick) {
        // Before Enable the call ends here, and neither callback is called.
        if (!enabled) return;
        // Without a ready ad the caller hears of the failure at once. Schedule does nothing while
        // a reload is waiting, so repeated calls add no timers.
        if (!ready) {
            onFailure();
            retry.Schedule();
            return;
        }
        // Stored before the network shows the ad, because the Close and NoOffers events take them
        // from here.
        shownAd.success = std::move(onSuccess);
        shownAd.failure = std::move(onFailure);
        shownAd.clicked = std::move(onClick);
        network.Show(format);
        ready = false;
    }

    void Report(MessageID message, const std::string& text, int errorCode) const {
        AdSourceBase::ReportAdResult(message, text, kName, kName, Type(), errorCode);
    }

    void OnEvent(Event event, std::string text) {
        Log::Info("[JuniorAds] {} event {}: {}", Type(), static_cast<int>(event), text);
        switch (event) {
        case Event::Ready:
            // Resets the back-off: after failures 1, 2 and 3, a success makes the next failure
            // count as 1 again.
            retry.OnLoaded();
            ready = true;
            Report(MessageID::AdLoadEvent, text, 0);
            // Availability is announced for videos only; an interstitial has to be asked through
            // InterstitialReady.
            if (format == AdFormat::Video)
                MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
            break;
        case Event::Open:
            MessageCenter::QueueMessage<MessageID::AdBegan>(true);
            break;
        case Event::NoOffers: {
            ready = false;
            // The callback is taken out and the rest cleared before it is called, so `shownAd`
            // holds nothing of the old ad while the caller's code runs. `ready` is already false,
            // so a Show made from inside it fails at once and schedules the reload itself, which
            // leaves the Schedule below nothing to do.
            const auto failed = std::exchange(shownAd.failure, nullptr);
            shownAd.Clear();
            failed();
            retry.Schedule();
            Report(MessageID::AdLoadEvent, text, kNoOffersCode);
            break;
        }
        case Event::LoadFailed:
            // The stored callbacks stay untouched, since this event ends a load and not a showing.
            retry.Schedule();
            ready = false;
            Report(MessageID::AdLoadEvent, text, kFailureCode);
            break;
        case Event::Close: {
            // Any close counts as watched on this network.
            const auto done = std::exchange(shownAd.success, nullptr);
            done();
            shownAd.Clear();
            MessageCenter::QueueMessage<MessageID::AdComplete>(true);
            // Show has cleared `ready`, so this asks for the next ad right away, without a
            // back-off.
            Load();
            break;
        }
        case Event::Started:
        case Event::Done:
            break;
        }
    }

    IJuniorNetwork& network;
    AdFormat format;
    bool enabled = false;
    ShownAdCallbacks<Callback<void(std::string)>> shownAd;
    // Declared last, so it is destroyed first and its waiting timer stops while the members that
    // Load uses still exist.
    AdLoadRetry retry;
};

class JuniorInterstitialHandler final : public JuniorFullScreenHandler {
public:
    explicit JuniorInterstitialHandler(IJuniorNetwork& network)
        : JuniorFullScreenHandler(network, AdFormat::Interstitial) {}
};

class JuniorVideoHandler final : public JuniorFullScreenHandler {
public:
    explicit JuniorVideoHandler(IJuniorNetwork& network)
        : JuniorFullScreenHandler(network, AdFormat::Video) {}
};

/// The banner, built but never enabled by the source. A banner asked for before it loaded shows when it
/// loads, unless it was closed in between.
class JuniorBannerHandler final : public Owner, public IBannerSource {
public:
    explicit JuniorBannerHandler(IJuniorNetwork& network) : network(network) {}

    bool BannerReady() const override {
        return ready;
    }
    Vec2 BannerSize() const override {
        // With a scale factor of 2 the banner measures 640 by 100.
        return Vec2(320, 50) * ScreenUtils::ScreenScaleFactor();
    }
    bool BannerShown() const override {
        return shown;
    }

    void EnableBanners() override {
        enabled = true;
        network.SubscribeInitialized({*this, [this] {
                                          network.SetEvents(AdFormat::Banner,
                                                            {*this, &JuniorBannerHandler::OnEvent});
                                          Load();
                                      }});
    }

    void ShowBanner(BannerSource source, BannerAdPosition /*position*/) override {
        if (!enabled) return;
        // Recorded before the `ready` check, so the Ready event can carry out a request that came
        // too early.
        wantsBanner = true;
        if (!ready) return;
        Log::Info("[JuniorAds] Showing the {} banner", source == BannerSource::Game ? "game" : "menu");
        network.Show(AdFormat::Banner);
        shown = true;
        MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
    }

    void HideBanner() override {
        if (!enabled) return;
        // Withdraws a request still waiting for its load; otherwise Ready would show a banner that
        // had since been hidden.
        wantsBanner = false;
        network.HideBanner();
        shown = false;
        MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(false);
    }

    void CloseBanner() override {
        HideBanner();
    }

    void Reset() override {
        // Only a banner on screen is closed; a request still waiting for its load survives the
        // reset.
        if (enabled && shown) CloseBanner();
    }

private:
    void Load() {
        if (ready) return;
        Log::Info("[JuniorAds] Loading a banner");
        network.Load(AdFormat::Banner);
    }

    void OnEvent(Event event, std::string text) {
        Log::Info("[JuniorAds] banner event {}: {}", static_cast<int>(event), text);
        switch (event) {
        case Event::LoadFailed:
        case Event::NoOffers:
            ready = false;
            // Counted before the delay is worked out, so the first failure uses AdLoadRetryTime(1)
            // and the second AdLoadRetryTime(2), until Ready sets the count back to 0.
            ++retryCount;
            Timer::CreatePersistentTimer(AdSourceBase::AdLoadRetryTime(retryCount),
                                         {*this, &JuniorBannerHandler::Load});
            break;
        case Event::Ready:
            retryCount = 0;
            ready = true;
            MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(
                std::string(AdEvents::kAdTypeBanner));
            // The source only changes the log text and the position is ignored, so the arguments
            // of the earlier request need not be kept.
            if (wantsBanner) ShowBanner(BannerSource::Game, BannerAdPosition::BottomCenter);
            break;
        case Event::Close:
            // `wantsBanner` is left as it is, so a banner still wanted is shown again when the new
            // one loads.
            ready = false;
            Load();
            break;
        default:
            break;
        }
    }

    IJuniorNetwork& network;
    bool enabled = false;
    bool ready = false;
    bool shown = false;
    bool wantsBanner = false;
    int retryCount = 0;
};

} // namespace

JuniorAdSource::JuniorAdSource(IJuniorNetwork& network) : network(network) {}

void JuniorAdSource::Configure(const AdIDConfig& /*adConfig*/) {
    // A later call keeps the existing handlers, along with their state and registered events.
    if (!bannerHandler) bannerHandler = std::make_unique<JuniorBannerHandler>(network);
    if (!interstitialHandler) interstitialHandler = std::make_unique<JuniorInterstitialHandler>(network);
    if (!videoHandler) videoHandler = std::make_unique<JuniorVideoHandler>(network);
}

void JuniorAdSource::Init(const std::string& apiKey) {
    if (isInitialized) return;
    network.Start(kDeveloperId, apiKey);
    network.SubscribeInitializationError(
        {*this, [](std::string error) { Log::Warning("[JuniorAds] The network did not start: {}", error); }});
    // Records that Start was called, not that the network is running; the handlers learn that
    // through SubscribeInitialized.
    isInitialized = true;
}

} // namespace varelon

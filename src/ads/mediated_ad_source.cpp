/*
 * Loads and shows banners, interstitials and rewarded videos through a mediation network, and
 * reports how loads and playbacks end. The source builds the handlers, notes which ad kinds are
 * wanted and starts the network. Once the network has started, the source sets `sdkReady`, which
 * the handlers read by reference, and enables the wanted kinds. A handler then registers its
 * events and loads; a failed load is repeated through MediatedReload. Showing an interstitial or
 * video stores the caller's callbacks for the events to call, and Clear then drops them and loads
 * the next ad. Configure and the Enable calls have to precede the network's start.
 */
#include "ads/mediated_ad_source.h"

#include "core/device/screen_utils.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "platform/library/log.h"

namespace varelon {
namespace {

constexpr const char* kMediator = MediatedAdSource::kKey;

/// The network that served an ad, or the mediation network itself when it does not say.
std::string Served(const std::string& network) {
    return network.empty() ? kMediator : network;
}

// Logs and reports a failed load, and asks the network for another after the back-off.
void LoadFailed(MediatedReload& reload, Callback<> load, std::string_view kind, const std::string& type,
                const std::string& unit, int errorCode) {
    // Scheduled first, because the log line names the delay it returns.
    const float delay = reload.Schedule(std::move(load));
    Log::Info("[MediatedAds] {} failed to load with error {}; trying again in {} s", kind, errorCode, delay);
    // No network served an ad, so the mediator fills both places in the report.
    AdSourceBase::ReportAdResult(MessageID::AdLoadEvent, unit, kMediator, kMediator, type, errorCode);
}

} // namespace

float MediatedReload::Schedule(Callback<> load) {
    // Counted before the delay is worked out: the first failure after a success uses
    // AdLoadRetryTime(1), the next AdLoadRetryTime(2).
    ++failures;
    const float delay = AdSourceBase::AdLoadRetryTime(failures);
    // The old timer is destroyed before its handle is overwritten; otherwise both reloads could
    // fire.
    Stop();
    timer = Timer::CreatePersistentTimer(delay, std::move(load));
    return delay;
}

// The failure count is kept, so after a Reset the back-off continues where it was until a load
// succeeds.
void MediatedReload::Stop() {
    if (timer) timer->Destroy();
    timer = nullptr;
}

// Banners

MediatedBannerHandler::MediatedBannerHandler(IMediationNetwork& network, const AdIDConfig& config,
                                             const bool& sdkReady)
    : network(network), sdkReady(sdkReady), bannerID(config.banners) {
    // Records a placement's unit and, if the settings name no general one, makes the first unit
    // found the fallback. With `banners` and `gameBanners` empty and `mapBanners` "m", the menu
    // placement and `bannerID` both become "m".
    const auto map = [this](BannerSource source, const std::string& unit) {
        if (unit.empty()) return;
        bannerPlacements[source] = unit;
        if (bannerID.empty()) bannerID = unit;
    };
    map(BannerSource::Game, config.gameBanners);
    map(BannerSource::Menu, config.mapBanners);
    // Only placements count: with `banners` set but both the game and map units empty, banners
    // stay off.
    adsEnabled = !bannerPlacements.empty();
    Log::Info("[MediatedAds] Banner units: game \"{}\", map \"{}\"", config.gameBanners, config.mapBanners);
}

Vec2 MediatedBannerHandler::BannerSize() const {
    // With a scale factor of 2 this gives 1456 by 180 on a tablet and 640 by 100 elsewhere.
    const Vec2 size = network.IsTablet() ? Vec2(728, 90) : Vec2(320, 50);
    return size * ScreenUtils::ScreenScaleFactor();
}

void MediatedBannerHandler::EnableBanners() {
    // The source sets `sdkReady` before it calls this; a call made earlier does nothing and is not
    // remembered here.
    if (!sdkReady || !adsEnabled) return;
    Log::Info("[MediatedAds] Enabling banners.");
    network.SetEvents(AdFormat::Banner,
                      {.loaded = {*this, [this](std::string unit, std::string) { OnLoaded(unit); }},
                       .loadFailed = {*this, &MediatedBannerHandler::OnLoadFailed},
                       .clicked = {*this, [] {}}});
    Load();
}

void MediatedBannerHandler::Load() {
    // Each banner starts at the bottom centre, and ShowBanner moves it if asked. A reload goes
    // through all the placements again, whichever unit failed.
    for (const auto& [source, unit] : bannerPlacements)
        network.CreateBanner(unit, IMediationNetwork::BannerPosition::BottomCenter);
}

void MediatedBannerHandler::ShowBanner(BannerSource source, BannerAdPosition position) {
    const auto found = bannerPlacements.find(source);
    // A source without a unit of its own falls back to `bannerID`. The choice is kept because
    // HideBanner and CloseBanner act on it.
    activeBannerID = found != bannerPlacements.end() ? found->second : bannerID;
    if (position != BannerAdPosition::OFF) {
        // The cast needs both enums to give the same value to the same position. OFF skips the
        // move and leaves the banner where it was.
        network.MoveBanner(activeBannerID, static_cast<IMediationNetwork::BannerPosition>(position));
    }
    network.ShowBanner(activeBannerID);
    bannerShown = true;
    MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
}

void MediatedBannerHandler::HideBanner() {
    // `bannerShown` stays true and no message goes out, so a CloseBanner that follows still
    // announces the change.
    if (bannerShown) network.HideBanner(activeBannerID);
}

void MediatedBannerHandler::CloseBanner() {
    // Closing twice queues the message only once.
    if (!bannerShown) return;
    network.HideBanner(activeBannerID);
    bannerShown = false;
    MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(false);
}

void MediatedBannerHandler::OnLoaded(const std::string& unit) {
    Log::Info("[MediatedAds] Banner loaded: {}", unit);
    // All units share one back-off and one `bannerReady`: a load of any unit resets the count and
    // sets the flag, and a failure of any unit clears the flag.
    reload.Loaded();
    bannerReady = true;
    MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(std::string(AdEvents::kAdTypeBanner));
    AdSourceBase::ReportAdResult(MessageID::AdLoadEvent, unit, kMediator, kMediator,
                                 std::string(AdEvents::kAdTypeBanner), 0);
}

void MediatedBannerHandler::OnLoadFailed(const std::string& unit, int errorCode) {
    bannerReady = false;
    LoadFailed(reload, {*this, &MediatedBannerHandler::Load}, "Banner", std::string(AdEvents::kAdTypeBanner),
               unit, errorCode);
}

void MediatedBannerHandler::Reset() {
    if (!adsEnabled) return;
    CloseBanner();
    // Stopped before loading, or the waiting reload would later create the banners once more.
    reload.Stop();
    Load();
}

// Interstitials

MediatedInterstitialHandler::MediatedInterstitialHandler(IMediationNetwork& network, std::string unit,
                                                         const bool& sdkReady)
    : network(network), sdkReady(sdkReady), adsEnabled(!unit.empty()), interstitialID(std::move(unit)) {
    // The member is logged because `unit` has been moved from. `adsEnabled` tests `unit` before
    // that move only because it is declared ahead of `interstitialID`; swapping the two
    // declarations would break the test.
    Log::Info("[MediatedAds] Interstitial unit: \"{}\"", interstitialID);
}

void MediatedInterstitialHandler::EnableInterstitials() {
    // Without a configured unit no events are registered and nothing is loaded.
    if (!sdkReady || !adsEnabled) return;
    Log::Info("[MediatedAds] Enabling interstitials.");
    const std::string type(AdEvents::kAdTypeInterstitial);
    network.SetEvents(
        AdFormat::Interstitial,
        {.loaded = {*this,
                    [this, type](std::string unit, std::string served) {
                        Log::Info("[MediatedAds] Interstitial loaded: {}", unit);
                        reload.Loaded();
                        AdSourceBase::ReportAdResult(MessageID::AdLoadEvent, unit, kMediator, Served(served),
                                                     type, 0);
                        interstitialReady = true;
                    }},
         .loadFailed = {*this,
                        [this, type](std::string unit, int errorCode) {
                            LoadFailed(reload, {*this, &MediatedInterstitialHandler::Load}, "Interstitial",
                                       type, unit, errorCode);
                        }},
         .displayed = {*this,
                       [type](std::string unit, std::string served) {
                           Log::Info("[MediatedAds] Interstitial displayed: {}", unit);
                           MessageCenter::QueueMessage<MessageID::AdBegan>(true);
                           // An interstitial's playback is reported when it appears, a video's
                           // when it closes.
                           AdSourceBase::ReportAdResult(MessageID::AdPlaybackEvent, unit, kMediator,
                                                        Served(served), type, 0);
                       }},
         .displayFailed = {*this,
                           [this, type](std::string unit, int errorCode) {
                               Log::Warning("[MediatedAds] Interstitial failed to display with error {}",
                                            errorCode);
                               // Has to come before Clear, which empties the callbacks.
                               shown.failure();
                               Clear();
                               AdSourceBase::ReportAdResult(MessageID::AdPlaybackEvent, unit, kMediator,
                                                            kMediator, type, errorCode);
                           }},
         .hidden = {*this, [this] {
                        // The caller hears of success when the ad closes, not when it is
                        // displayed.
                        shown.success();
                        Clear();
                    }}});
    Load();
}

void MediatedInterstitialHandler::Load() {
    // Reset and a refused ShowInterstitial also end up here through Clear, so the check keeps them
    // from loading an empty unit.
    if (adsEnabled) network.LoadAd(AdFormat::Interstitial, interstitialID);
}

void MediatedInterstitialHandler::ShowInterstitial(const std::string& placementID, Callback<> onSuccess,
                                                   Callback<> onFailure, Callback<> onClick) {
    // The network itself is asked, since `interstitialReady` only records its last loaded event. A
    // refusal calls the caller's own `onFailure`, stores nothing of the request, and asks for a
    // load through Clear.
    if (!network.IsAdReady(AdFormat::Interstitial, interstitialID)) {
        onFailure();
        Clear();
        return;
    }
    interstitialReady = false;
    // Stored before ShowAd, so that the events of this showing find them.
    shown.success = std::move(onSuccess);
    shown.failure = std::move(onFailure);
    shown.clicked = std::move(onClick);
    network.ShowAd(AdFormat::Interstitial, interstitialID, placementID);
}

void MediatedInterstitialHandler::Clear() {
    // Emptied so that a later event cannot reach the caller of an ad that is over.
    shown.Clear();
    Load();
}

void MediatedInterstitialHandler::Reset() {
    // A reload left waiting would repeat the load that Clear asks for.
    reload.Stop();
    Clear();
}

// Videos

MediatedVideoHandler::MediatedVideoHandler(IMediationNetwork& network, std::string unit, const bool& sdkReady)
    : network(network), sdkReady(sdkReady), adsEnabled(!unit.empty()), videoID(std::move(unit)) {
    // As with the interstitial, `adsEnabled` has to stay declared ahead of `videoID`, which takes
    // the contents of `unit`.
    Log::Info("[MediatedAds] Video unit: \"{}\"", videoID);
}

void MediatedVideoHandler::EnableVideos() {
    if (!sdkReady || !adsEnabled) return;
    Log::Info("[MediatedAds] Enabling videos.");
    const std::string type(AdEvents::kAdTypeVideo);
    network.SetEvents(
        AdFormat::Video,
        {.loaded = {*this,
                    [this, type](std::string unit, std::string served) {
                        Log::Info("[MediatedAds] Video loaded: {}", unit);
                        reload.Loaded();
                        AdSourceBase::ReportAdResult(MessageID::AdLoadEvent, unit, kMediator, Served(served),
                                                     type, 0);
                        MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
                        videoReady = true;
                    }},
         .loadFailed = {*this,
                        [this, type](std::string unit, int errorCode) {
                            LoadFailed(reload, {*this, &MediatedVideoHandler::Load}, "Video", type, unit,
                                       errorCode);
                        }},
         .displayed = {*this,
                       [this](std::string, std::string served) {
                           // Kept because the hidden event brings only the unit, while the
                           // playback report made there names the serving network.
                           servedBy = Served(served);
                           MessageCenter::QueueMessage<MessageID::AdBegan>(true);
                       }},
         .displayFailed = {*this,
                           [this, type](std::string unit, int errorCode) {
                               Log::Warning("[MediatedAds] Video failed to display with error {}", errorCode);
                               shown.failure();
                               Clear();
                               AdSourceBase::ReportAdResult(MessageID::AdPlaybackEvent, unit, kMediator,
                                                            kMediator, type, errorCode);
                           }},
         .hidden = {*this,
                    [this, type](std::string unit) {
                        // With the reward received, success has already been called and only the
                        // report remains. Otherwise the caller is told of the failure here, and no
                        // playback is reported.
                        if (videoReward) {
                            AdSourceBase::ReportAdResult(MessageID::AdPlaybackEvent, unit, kMediator,
                                                         servedBy, type, 0);
                        } else {
                            // Closed before its reward.
                            shown.failure();
                        }
                        // Comes last, because it resets `videoReward` and empties the callbacks
                        // used above.
                        Clear();
                    }},
         .clicked = {*this, [this] { shown.clicked(videoID); }},
         .rewardReceived = {*this, [this] {
                                // A repeated reward event is ignored, so one showing cannot grant
                                // its reward twice.
                                if (videoReward) return;
                                videoReward = true;
                                shown.success();
                            }}});
    Load();
}

void MediatedVideoHandler::Load() {
    network.LoadAd(AdFormat::Video, videoID);
}

void MediatedVideoHandler::ShowVideo(const std::string& placementID, Callback<> onSuccess,
                                     Callback<> onFailure, Callback<void(std::string)> onClick) {
    // A refused video follows the interstitial's path: `onFailure` is called directly, and Clear
    // asks for another load.
    if (!network.IsAdReady(AdFormat::Video, videoID)) {
        onFailure();
        Clear();
        return;
    }
    videoReady = false;
    shown.success = std::move(onSuccess);
    shown.failure = std::move(onFailure);
    shown.clicked = std::move(onClick);
    network.ShowAd(AdFormat::Video, videoID, placementID);
}

void MediatedVideoHandler::Clear() {
    shown.Clear();
    // If this stayed true, the next video's reward would be ignored and closing it early would
    // count as a rewarded playback.
    videoReward = false;
    Load();
}

void MediatedVideoHandler::Reset() {
    reload.Stop();
    Clear();
}

// The source

MediatedAdSource::MediatedAdSource(IMediationNetwork& network) : network(network) {}

void MediatedAdSource::Configure(const AdIDConfig& adConfig) {
    // The handlers hold a reference to `sdkReady`, so they see it turn true later. They are built
    // once: a further call with other units leaves the existing ones as they are.
    if (!bannerHandler) bannerHandler = std::make_unique<MediatedBannerHandler>(network, adConfig, sdkReady);
    if (!interstitialHandler) {
        interstitialHandler =
            std::make_unique<MediatedInterstitialHandler>(network, adConfig.interstitial, sdkReady);
    }
    if (!videoHandler)
        videoHandler = std::make_unique<MediatedVideoHandler>(network, adConfig.video, sdkReady);
}

void MediatedAdSource::Init(const std::string& apiKey) {
    // Subscribed before Initialize, so the start cannot be announced without a listener.
    network.SubscribeInitialized({*this, &MediatedAdSource::Initialized});
    network.Initialize(apiKey);
}

void MediatedAdSource::Initialized() {
    // A repeated announcement would register the events and load the ads a second time.
    if (sdkReady) return;
    Log::Info("[MediatedAds] The network has started; enabling mediated ads.");
    // Has to be set before the calls below, which return at once while it is false.
    sdkReady = true;
    if (bannersEnabled && bannerHandler) bannerHandler->EnableBanners();
    if (interstitialsEnabled && interstitialHandler) interstitialHandler->EnableInterstitials();
    if (videosEnabled && videoHandler) videoHandler->EnableVideos();
}

void MediatedAdSource::EnableBanners() {
    // Only notes the wish. Initialized acts on it a single time, so it has to be set before the
    // network's start; the same holds for interstitials and videos.
    bannersEnabled = true;
}

void MediatedAdSource::EnableInterstitials() {
    interstitialsEnabled = true;
}

void MediatedAdSource::EnableVideos() {
    videosEnabled = true;
}

void MediatedAdSource::SetUserID(const std::string& userId) {
    network.SetUserId(userId);
}

void MediatedAdSource::SetAge(std::int32_t age) {
    // An age of 17 is restricted and 18 is not. SetPrivacyRestrictions writes the same setting, so
    // the later of the two calls holds.
    network.SetAgeRestrictedUser(age < 18);
}

void MediatedAdSource::SetPrivacyRestrictions(bool ageRestricted, bool allowCollection, bool doNotSell) {
    network.SetAgeRestrictedUser(ageRestricted);
    network.SetHasUserConsent(allowCollection);
    network.SetDoNotSell(doNotSell);
}

} // namespace varelon

/*
 * Builds an ordered list of usable ad sources and sends show requests to the first one that is
 * ready. Settings, player metadata and the remote configuration may arrive in any order; their
 * listeners lead to InitializeAdSources, which waits until it has all three. A video or
 * interstitial is recorded under a fresh serial before its source is asked to show it, and the
 * matching Finish method removes that record and queues the outcome. The mutex guards these
 * records and the serial counter, because callbacks may come from another thread; the source list
 * is used without it.
 */
#include "ads/ad_handler.h"

#include "backend/records/backend_records.h"
#include "backend/results/result.h"
#include "backend/services/db_service.h"
#include "backend/services/remote_game_config.h"
#include "core/messages/message_center.h"
#include "platform/library/json/json.h"
#include "platform/library/log.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

namespace varelon {

AdHandler::AdHandler(IAdProvider& provider, IDBHandler& dbHandler, IRemoteConfig& remoteConfig)
    : provider(provider), dbHandler(dbHandler), remoteConfig(remoteConfig) {}

void AdHandler::Init() {
    MessageCenter::AddListener<MessageID::ClientSettingsUpdated>(*this, &AdHandler::OnClientSettings);
    MessageCenter::AddListener<MessageID::NewSessionStarted>(*this, [this] { OnNewSession(); });
    MessageCenter::AddListener<MessageID::MetadataUpdated>(*this, &AdHandler::OnMetadata);
    MessageCenter::AddListener<MessageID::RemoteConfigInitialized>(*this, [this] { InitializeAdSources(); });
    MessageCenter::AddListener<MessageID::PlayerLoggedOut>(*this, [this] { OnLoggedOut(); });
}

void AdHandler::OnClientSettings(const ClientSettings& settings) {
    // Stored before the readiness check, because InitializeAdSources reads the settings from this
    // member and not from the message.
    monetizationSettings = settings.ads;
    if (remoteConfig.Ready()) {
        InitializeAdSources();
        return;
    }
    // This listener has an owner of its own, so that removing it leaves the listener that Init
    // added for the same message under the handler itself.
    MessageCenter::AddListener<MessageID::RemoteConfigInitialized>(awaitingRemoteConfig, [this] {
        MessageCenter::RemoveListener<MessageID::RemoteConfigInitialized>(awaitingRemoteConfig);
        InitializeAdSources();
    });
}

void AdHandler::OnMetadata(const PlayerMetadata& metadata) {
    privacyPreferences = metadata.privacy;
    // Unanswered preferences are stored too, but they start no build, and a list built earlier
    // stays as it is.
    if (privacyPreferences.didRespond) InitializeAdSources();
}

void AdHandler::OnNewSession() {
    for (IAdSource* source : adSources)
        source->Reset();

    // A reset drops the callbacks of an ad on screen, so its outcome would never come: it counts as failed.
    std::optional<PendingShow> video;
    std::vector<PendingShow> interstitials;
    {
        // The records are taken out under the lock and reported after it is released. A callback
        // that arrives later finds its serial gone and adds no second outcome.
        const std::scoped_lock lock(showsMutex);
        video = std::exchange(pendingVideo, std::nullopt);
        interstitials = std::exchange(pendingInterstitials, {});
    }
    if (video) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(AdVideoEngagement{
            .source = video->source, .result = AdResult::Failed, .placementID = video->placementID});
    }
    for (const PendingShow& shown : interstitials) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(AdInterstitialEngagement{
            .source = shown.source, .result = AdResult::Failed, .placementID = shown.placementID});
    }
}

void AdHandler::OnLoggedOut() {
    // Only the list of pointers is emptied; the provider still holds the sources. The monetization
    // settings stay, so the next player's answered metadata can start a build without new client
    // settings.
    adSources.clear();
    privacyPreferences = {};
}

void AdHandler::InitializeAdSources() {
    if (!privacyPreferences.didRespond || !monetizationSettings || !remoteConfig.Ready()) return;

    adSources.clear();
    const std::vector<std::string> priority = ReadPriority();
    Log::Info("Retrieved ad priority: {}", fmt::join(priority, ", "));

    // Settings without a source table leave this empty, and then no key in the loop finds a
    // configuration.
    const auto& configured = monetizationSettings->sources;
    for (const std::string& key : priority) {
        IAdSource* source = provider.GetSource(key);
        const AdConfig* config = configured ? configured->Find(key) : nullptr;
        // The two flags must be equal: an age-restricted player gets only child networks, and
        // another player gets none of them.
        if (!source || !config || config->childNetwork != privacyPreferences.ageRestricted) continue;

        Log::Info("Initializing ad source: {}", key);
        Prepare(*source, *config);
        // The order here is the order of preference, since the show methods take the first ready
        // source. If the priority is A, B, C and B has no settings entry, the list is A, C, and C
        // serves while A has nothing ready.
        adSources.push_back(source);
    }
    MessageCenter::QueueMessage<MessageID::AdsReady>(true);
}

std::vector<std::string> AdHandler::ReadPriority() const {
    try {
        // A configuration that has no priority gives an empty list, just as an unreadable one
        // does.
        return remoteConfig.GetConfig<AdSettingsConfig>(AdSettingsConfig::kConfigID)
            .priority.value_or(std::vector<std::string>{});
    } catch (const JsonError& error) {
        // Without a readable list there are no ads, and the start-up still goes on.
        Log::Warning("The ad priority could not be read: {}", error.what());
        return {};
    }
}

// Needs monetizationSettings to be set, which InitializeAdSources has checked. The player's
// details go in before Init starts the network. The Enable calls follow Configure, because an
// AdSourceBase adapter makes its handlers there and ignores an Enable call for a handler that does
// not exist yet.
void AdHandler::Prepare(IAdSource& source, const AdConfig& config) const {
    source.SetUserID(dbHandler.PlayerID().value_or(""));
    source.SetAge(privacyPreferences.age);
    source.SetPrivacyRestrictions(privacyPreferences.ageRestricted, privacyPreferences.allowCollection,
                                  privacyPreferences.doNotSell);
    source.Configure(config.ids.android);
    source.Init(config.apiKey.android);
    source.EnableVideos();
    if (monetizationSettings->interstitials) source.EnableInterstitials();
    if (monetizationSettings->banners) source.EnableBanners();
}

// Looks at videos only: an interstitial in progress does not make the handler busy.
bool AdHandler::InAd() const {
    const std::scoped_lock lock(showsMutex);
    return pendingVideo.has_value();
}

bool AdHandler::AdReady() const {
    if (InAd()) return false;
    return std::ranges::any_of(adSources, [](const IAdSource* source) { return source->VideoReady(); });
}

bool AdHandler::InterstitialReady() const {
    if (!monetizationSettings || !monetizationSettings->interstitials || InAd()) return false;
    return std::ranges::any_of(adSources,
                               [](const IAdSource* source) { return source->InterstitialReady(); });
}

bool AdHandler::BannerReady() const {
    if (!monetizationSettings || !monetizationSettings->banners) return false;
    return std::ranges::any_of(adSources, [](const IAdSource* source) { return source->BannerReady(); });
}

// Takes the size from the first source in the list, or a default Vec2 when the list is empty.
Vec2 AdHandler::BannerSize() const {
    return adSources.empty() ? Vec2{} : adSources.front()->BannerSize();
}

bool AdHandler::BannerShown() const {
    return std::ranges::any_of(adSources, [](const IAdSource* source) { return source->BannerShown(); });
}

void AdHandler::ShowVideo(AdSource source, const std::string& placementID) {
    // The source that shows a video is not ready meanwhile, so a second request is answered before any is
    // looked for.
    if (InAd()) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(
            AdVideoEngagement{.source = source, .result = AdResult::Busy, .placementID = placementID});
        return;
    }
    const auto ready =
        std::ranges::find_if(adSources, [](const IAdSource* each) { return each->VideoReady(); });
    // Thrown before anything is recorded, so a refused request leaves no pending show behind.
    if (ready == adSources.end()) throw APIException(ExceptionReason::AdsNotReady);

    std::uint64_t serial = 0;
    {
        // The record must exist before the source is called, because the source may report failure
        // from inside ShowVideo, as AdSourceBase does without a video handler. The lock must be
        // released by then, since FinishVideo takes the same non-recursive mutex.
        const std::scoped_lock lock(showsMutex);
        serial = ++lastSerial;
        pendingVideo = PendingShow{.serial = serial, .source = source, .placementID = placementID};
    }
    (*ready)->ShowVideo(placementID, {*this, [this, serial] { FinishVideo(serial, AdResult::Complete); }},
                        {*this, [this, serial] { FinishVideo(serial, AdResult::Failed); }},
                        {*this, [](std::string text) {
                             // A click only queues a message; the video stays pending until it
                             // completes or fails.
                             MessageCenter::QueueMessage<MessageID::AdClicked>(std::move(text));
                         }});
}

// The serial ties a callback to its own show. If video 1 was failed by a new session and video 2
// is now pending, a late callback with serial 1 does not match 2 and returns without touching it.
void AdHandler::FinishVideo(std::uint64_t serial, AdResult result) {
    PendingShow shown;
    {
        const std::scoped_lock lock(showsMutex);
        // A video that a new session already failed has no outcome left to report.
        if (!pendingVideo || pendingVideo->serial != serial) return;
        shown = *std::exchange(pendingVideo, std::nullopt);
    }
    MessageCenter::QueueMessage<MessageID::AdEngaged>(
        AdVideoEngagement{.source = shown.source, .result = result, .placementID = shown.placementID});
}

void AdHandler::ShowInterstitial(AdSource source, const std::string& placementID) {
    if (InAd()) {
        MessageCenter::QueueMessage<MessageID::AdEngaged>(
            AdInterstitialEngagement{.source = source, .result = AdResult::Busy, .placementID = placementID});
        return;
    }
    const auto ready =
        std::ranges::find_if(adSources, [](const IAdSource* each) { return each->InterstitialReady(); });
    if (ready == adSources.end()) throw APIException(ExceptionReason::AdsNotReady);

    std::uint64_t serial = 0;
    {
        const std::scoped_lock lock(showsMutex);
        serial = ++lastSerial;
        // A list and not a single slot, because a second interstitial may be requested while the
        // first still waits for its outcome.
        pendingInterstitials.push_back({.serial = serial, .source = source, .placementID = placementID});
    }
    (*ready)->ShowInterstitial(
        placementID, {*this, [this, serial] { FinishInterstitial(serial, AdResult::Complete); }},
        {*this, [this, serial] { FinishInterstitial(serial, AdResult::Failed); }},
        {*this, [] { MessageCenter::QueueMessage<MessageID::AdClicked>(std::string("interstitial")); }});
}

void AdHandler::FinishInterstitial(std::uint64_t serial, AdResult result) {
    PendingShow shown;
    {
        const std::scoped_lock lock(showsMutex);
        const auto pending = std::ranges::find(pendingInterstitials, serial, &PendingShow::serial);
        if (pending == pendingInterstitials.end()) return;
        // Moved out before the erase, which invalidates the iterator; the message is then queued
        // outside the lock.
        shown = std::move(*pending);
        pendingInterstitials.erase(pending);
    }
    MessageCenter::QueueMessage<MessageID::AdEngaged>(
        AdInterstitialEngagement{.source = shown.source, .result = result, .placementID = shown.placementID});
}

// Banners have no pending record and no outcome callback, so this also works while a video is in
// progress.
void AdHandler::ShowBanner(BannerSource source, BannerAdPosition position) {
    const auto ready =
        std::ranges::find_if(adSources, [](const IAdSource* each) { return each->BannerReady(); });
    if (ready == adSources.end()) throw APIException(ExceptionReason::AdsNotReady);
    (*ready)->ShowBanner(source, position);
}

// The handler does not remember which source showed the banner, so it passes the call to all of
// them. HideBanner does the same.
void AdHandler::CloseBanner() {
    for (IAdSource* source : adSources)
        source->CloseBanner();
}

void AdHandler::HideBanner() {
    for (IAdSource* source : adSources)
        source->HideBanner();
}

} // namespace varelon

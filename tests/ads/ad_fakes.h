/*
 * Stands in for the ad, remote config, database, metadata and map services in tests, with no
 * network or storage behind them. A test sets public fields to choose what the fakes answer, runs
 * the code under test, then reads the counters and lists they filled. Ad results do not come by
 * themselves: the ad source stores the callbacks of a show, and the test calls one to play out
 * success, failure or a click. Methods with empty bodies accept the call and leave no trace.
 */
#pragma once

#include "ads/ad_handler.h"
#include "ads/ad_sources.h"
#include "backend/caches/record_handlers.h"
#include "backend/results/result.h"
#include "backend/services/db_service.h"
#include "backend/services/remote_game_config.h"
#include "platform/library/text/enum_names.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace varelon {

/// The ad handler as panels and the cadence see it: each kind is ready when the test says, and each show is
/// kept. A video asked for while none is ready raises, as the real handler does.
struct FakeAdHandler final : IAdHandler {
    bool AdReady() const override {
        return videoReady;
    }
    bool InterstitialReady() const override {
        return interstitialReady;
    }
    // Never ready, and the banner methods below do nothing, so bannerShown changes only when a
    // test sets it.
    bool BannerReady() const override {
        return false;
    }
    Vec2 BannerSize() const override {
        return bannerSize;
    }
    bool BannerShown() const override {
        return bannerShown;
    }
    void ShowVideo(AdSource source, const std::string&) override {
        // Raised before the source is stored, so the list holds only videos that were really
        // shown.
        if (!videoReady) throw APIException(ExceptionReason::AdsNotReady);
        videos.push_back(source);
    }
    void ShowInterstitial(AdSource source, const std::string& placementID) override {
        // Stored whatever interstitialReady says; checking readiness first is left to the caller.
        interstitials.push_back(fmt::format("{} {}", EnumName(source), placementID));
    }
    void ShowBanner(BannerSource, BannerAdPosition) override {}
    void CloseBanner() override {}
    void HideBanner() override {}

    bool videoReady = true;
    bool interstitialReady = true;
    bool bannerShown = false;
    Vec2 bannerSize{};
    std::vector<AdSource> videos;
    /// "Source placement" for each interstitial shown.
    std::vector<std::string> interstitials;
};

/// An ad network whose ads are ready when the test says, and that keeps the callbacks of its last show.
struct FakeAdSource final : IAdSource {
    bool VideoReady() const override {
        return videoReady;
    }
    bool InterstitialReady() const override {
        return interstitialReady;
    }
    bool BannerReady() const override {
        return bannerReady;
    }
    Vec2 BannerSize() const override {
        return size;
    }
    bool BannerShown() const override {
        return bannerShown;
    }
    void EnableBanners() override {
        calls.emplace_back("EnableBanners");
    }
    // Counts the banner and marks it shown even when bannerReady is false.
    void ShowBanner(BannerSource, BannerAdPosition) override {
        ++bannersShown;
        bannerShown = true;
    }
    // Only logged: bannerShown stays as it was. CloseBanner is the reverse, clearing the flag
    // without a log entry.
    void HideBanner() override {
        calls.emplace_back("HideBanner");
    }
    void CloseBanner() override {
        bannerShown = false;
    }
    void EnableInterstitials() override {
        calls.emplace_back("EnableInterstitials");
    }
    // Keeps the callbacks without calling them, and a second show replaces those of the first.
    // Unlike a video, an interstitial stays ready after it is shown.
    void ShowInterstitial(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> onClick) override {
        ++interstitialsShown;
        shownPlacements.push_back(placementID);
        interstitialSuccess = std::move(onSuccess);
        interstitialFailure = std::move(onFailure);
        interstitialClick = std::move(onClick);
    }
    void EnableVideos() override {
        calls.emplace_back("EnableVideos");
    }
    void ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override {
        // As a network does: the ad that is shown is no longer loaded.
        videoReady = false;
        ++videosShown;
        shownPlacements.push_back(placementID);
        videoSuccess = std::move(onSuccess);
        videoFailure = std::move(onFailure);
        videoClick = std::move(onClick);
    }
    void Configure(const AdIDConfig& adConfig) override {
        // Only the video ID goes into the log, so a test cannot see the other fields of the config
        // here.
        calls.push_back("Configure " + adConfig.video);
    }
    void Init(const std::string& apiKey) override {
        calls.push_back("Init " + apiKey);
    }
    void Reset() override {
        ++resets;
    }
    void SetUserID(const std::string& userId) override {
        calls.push_back("SetUserID " + userId);
    }
    void SetAge(std::int32_t age) override {
        calls.push_back("SetAge " + std::to_string(age));
    }
    void SetPrivacyRestrictions(bool ageRestricted, bool allowCollection, bool doNotSell) override {
        // Flags are written as words in parameter order, for example "SetPrivacyRestrictions true
        // false true".
        calls.push_back(
            fmt::format("SetPrivacyRestrictions {} {} {}", ageRestricted, allowCollection, doNotSell));
    }

    // Needed again after each video if another is to be ready, since ShowVideo clears that flag.
    void MakeReady() {
        videoReady = interstitialReady = bannerReady = true;
    }

    // Nothing is ready at first, unlike in FakeAdHandler, where videos and interstitials start
    // ready.
    bool videoReady = false;
    bool interstitialReady = false;
    bool bannerReady = false;
    bool bannerShown = false;
    Vec2 size{};
    int videosShown = 0;
    int interstitialsShown = 0;
    int bannersShown = 0;
    int resets = 0;
    // Setup calls and HideBanner in the order they came, with their arguments as text. Shows and
    // resets are not here; they have their own counters.
    std::vector<std::string> calls;
    // Videos and interstitials share this list, in the order shown.
    std::vector<std::string> shownPlacements;
    // Empty until the first show of their kind. Calling one is how a test ends or clicks the ad.
    Callback<> videoSuccess, videoFailure, interstitialSuccess, interstitialFailure, interstitialClick;
    Callback<void(std::string)> videoClick;
};

// Looks up ad sources by name and answers null for a name the test did not add.
struct FakeAdProvider final : IAdProvider {
    IAdSource* GetSource(const std::string& sourceType) override {
        const auto found = sources.find(sourceType);
        return found == sources.end() ? nullptr : found->second;
    }

    // The pointers are not owned, so the sources must outlive their use through this provider.
    std::map<std::string, IAdSource*> sources;
};

/// Remote values as JSON texts, active once `ready` is set.
struct FakeRemoteConfig final : IRemoteConfig {
    bool Ready() const override {
        return ready;
    }
    void Initialize() override {}
    // Empty even when values are set; those are reached only one at a time, through ValueText.
    OrderedMap<std::string, BaseConfigValue> GetAllData() const override {
        return {};
    }

    bool ready = false;
    // The transparent comparison lets ValueText search with a string view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> values;

protected:
    // A missing id gives an empty text, the same as an id stored with an empty value. The lookup
    // itself does not check ready.
    std::string ValueText(std::string_view id) const override {
        const auto found = values.find(id);
        return found == values.end() ? std::string() : found->second;
    }
    std::string DefaultText(std::string_view) const override {
        return {};
    }
};

// A player who is always signed in and connected; signing out or going offline changes neither
// answer.
struct FakeDBHandler final : IDBHandler {
    std::optional<std::string> PlayerID() const override {
        return "player-7";
    }
    bool Connected() const override {
        return true;
    }
    void SignOut() override {}
    void SetOfflineMode(bool) override {}
    void Resume() override {}
    void Pause() override {}
};

/// The metadata record, changed in place at once.
struct FakeMetadataHandler final : IMetadataHandler {
    PlayerMetadata GetData() const override {
        return record;
    }
    // Holds one listener at a time, and a later one takes its place. The listener hears the
    // current record before this returns, so it must be valid and ready for the call.
    void RegisterListener(Handle<IDataListener<PlayerMetadata>> listener) override {
        this->listener = listener;
        listener->DataUpdated(record);
    }
    // Clears the stored listener without checking which one was passed.
    void UnregisterListener(Handle<IDataListener<PlayerMetadata>>) override {
        listener = nullptr;
    }
    // Changes the record without telling the listener, as the other setters here do; only Change
    // sends an update.
    void IncrementVictoryCount() override {
        ++record.victoryCount;
    }
    void SetVictoryCount(std::int32_t victoryCount) override {
        record.victoryCount = victoryCount;
    }
    void ReviewSubmitted() override {
        record.reviewSubmitted = true;
    }
    std::int32_t GetInterstitialCooldown() const override {
        return record.interstitialCooldown;
    }
    void SetInterstitialCooldown(std::int32_t cooldown) override {
        // Every write is kept, repeated values included, so a test can check how often the
        // cooldown was set as well as its last value.
        writes.push_back(cooldown);
        record.interstitialCooldown = cooldown;
    }
    MutePreferences GetMutePreferences() const override {
        return record.mute;
    }
    void UpdateMutes(MutePreferences) override {}
    PrivacyPreferences GetPrivacyPreferences() const override {
        return record.privacy;
    }
    void UpdatePrivacy(PrivacyPreferences) override {}

    // Replaces the whole record, as an update from outside would, and passes it on if someone is
    // listening.
    void Change(PlayerMetadata changed) {
        record = changed;
        if (listener) listener->DataUpdated(record);
    }

    PlayerMetadata record;
    std::vector<std::int32_t> writes;
    Handle<IDataListener<PlayerMetadata>> listener;
};

// Only the completed level count can be set; progress and level status are default values, and
// listeners are never called.
struct FakeMapHandler final : IMapHandler {
    MapProgress GetData() const override {
        return {};
    }
    void RegisterListener(Handle<IDataListener<MapProgress>>) override {}
    void UnregisterListener(Handle<IDataListener<MapProgress>>) override {}
    std::int32_t GetCompletedLevelCount() const override {
        return completed;
    }
    LevelStatus GetStatusForLevel(const std::string&) const override {
        return {};
    }
    void SetExpectedLevelCount(std::int32_t) override {}

    std::int32_t completed = 0;
};

} // namespace varelon

#include "ads/guarded_ad_source.h"

#include "ads/kid_safe_ads.h"
#include "core/device/screen_utils.h"
#include "core/messages/message_center.h"
#include "core/time/timer.h"
#include "platform/library/log.h"

#include <charconv>

namespace varelon {
namespace {

constexpr const char* kName = GuardedAdSource::kNetworkName;
constexpr int kNoFillCode = 204;
constexpr int kFailureCode = 400;

std::optional<std::int32_t> ParsePlacement(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// What the three kinds share: the placement, the set-up with the network and at most one pending retry.
class GuardedKind : public Owner {
public:
    GuardedKind(IGuardedNetwork& network, AdFormat format, const std::string& placementText, const char* kind)
        : network(network), format(format), retry({*this, [this] { Load(); }}) {
        if (const auto parsed = ParsePlacement(placementText)) {
            placementID = *parsed;
            adsEnabled = true;
            Log::Info("[GuardedAds] {} enabled with placement {}", kind, placementID);
        }
    }

protected:
    virtual void Load() = 0;

    void Report(MessageID message, const char* type, int errorCode) const {
        AdSourceBase::ReportAdResult(message, std::to_string(placementID), kName, kName, type, errorCode);
    }

    IGuardedNetwork& network;
    AdFormat format;
    bool adsEnabled = false;
    std::int32_t placementID = 0;
    bool isReady = false;
    AdLoadRetry retry;
};

/// Interstitials and videos differ only in what a click carries.
class GuardedFullScreenSource : public GuardedKind, public FullScreenAdHandler {
public:
    GuardedFullScreenSource(IGuardedNetwork& network, AdFormat format, const std::string& placementText)
        : GuardedKind(network, format, placementText,
                      format == AdFormat::Video ? "Videos" : "Interstitials") {}

    void ShowInterstitial(const std::string& /*placementID*/, Callback<> onSuccess, Callback<> onFailure,
                          Callback<> onClick) override {
        Show(std::move(onSuccess), std::move(onFailure), {*this, [click = std::move(onClick)] { click(); }});
    }

    void ShowVideo(const std::string& /*placementID*/, Callback<> onSuccess, Callback<> onFailure,
                   Callback<void(std::string)> onClick) override {
        // A click names the placement, so that AdClicked carries it.
        Show(std::move(onSuccess), std::move(onFailure),
             {*this, [this, click = std::move(onClick)] { click(std::to_string(placementID)); }});
    }

    void Reset() override {
        ready = false;
        retry.Stop();
        shownAd.Clear();
        Load();
    }

private:
    const char* Type() const {
        return FullScreenAdType(format);
    }

    void Enable() override {
        if (!isReady && adsEnabled) {
            network.SetEventCallback(format, {*this, &GuardedFullScreenSource::OnEvent});
            isReady = true;
        }
        if (isReady) Load();
    }

    void Load() override {
        retry.OnLoad();
        if (ready) return;
        Log::Info("[GuardedAds] Loading placement {}", placementID);
        network.Load(format, placementID);
    }

    void Show(Callback<> onSuccess, Callback<> onFailure, Callback<> onClick) {
        if (!ready) {
            onFailure();
            retry.Schedule();
            return;
        }
        Log::Info("[GuardedAds] Playing placement {}", placementID);
        shownAd.success = std::move(onSuccess);
        shownAd.failure = std::move(onFailure);
        shownAd.clicked = std::move(onClick);
        network.Play(format, placementID);
        ready = false;
    }

    void OnEvent(int event, std::int32_t /*placement*/) {
        Log::Info("[GuardedAds] Event {} for placement {}", event, placementID);
        switch (event) {
        case IGuardedNetwork::kLoaded:
            retry.OnLoaded();
            ready = true;
            Report(MessageID::AdLoadEvent, Type(), 0);
            if (format == AdFormat::Video)
                MessageCenter::QueueMessage<MessageID::AdAvailabilityChanged>(true);
            break;
        case IGuardedNetwork::kEmpty:
            ready = false;
            shownAd.failure();
            shownAd.Clear();
            retry.Schedule();
            Report(MessageID::AdLoadEvent, Type(), kNoFillCode);
            break;
        case IGuardedNetwork::kFailedToLoad:
            ready = false;
            retry.Schedule();
            Report(MessageID::AdLoadEvent, Type(), kFailureCode);
            break;
        case IGuardedNetwork::kShown:
            MessageCenter::QueueMessage<MessageID::AdBegan>(true);
            break;
        case IGuardedNetwork::kFailedToShow:
            ready = false;
            retry.Schedule();
            shownAd.failure();
            shownAd.Clear();
            Report(MessageID::AdPlaybackEvent, Type(), kFailureCode);
            break;
        case IGuardedNetwork::kClicked:
            shownAd.clicked();
            break;
        case IGuardedNetwork::kClosed: {
            MessageCenter::QueueMessage<MessageID::AdComplete>(true);
            // For this network a closed ad has been watched, however soon it was closed.
            const auto done = std::exchange(shownAd.success, nullptr);
            done();
            shownAd.Clear();
            Load();
            break;
        }
        default:
            break;
        }
    }

    ShownAdCallbacks<Callback<>> shownAd;
};

class GuardedInterstitialSource final : public GuardedFullScreenSource {
public:
    GuardedInterstitialSource(IGuardedNetwork& network, const std::string& placementText)
        : GuardedFullScreenSource(network, AdFormat::Interstitial, placementText) {}
};

class GuardedVideoSource final : public GuardedFullScreenSource {
public:
    GuardedVideoSource(IGuardedNetwork& network, const std::string& placementText)
        : GuardedFullScreenSource(network, AdFormat::Video, placementText) {}
};

/// The banner, built but never enabled by the source.
class GuardedBannerSource final : public GuardedKind, public IBannerSource {
public:
    GuardedBannerSource(IGuardedNetwork& network, const std::string& placementText)
        : GuardedKind(network, AdFormat::Banner, placementText, "Banners") {}

    bool BannerReady() const override {
        return ready;
    }
    Vec2 BannerSize() const override {
        return ScreenUtils::IsTablet() ? Vec2(728, 90) : Vec2(320, 50);
    }
    bool BannerShown() const override {
        return shown;
    }

    void EnableBanners() override {
        if (!isReady && adsEnabled) {
            network.SetEventCallback(format, {*this, &GuardedBannerSource::OnEvent});
            isReady = true;
        }
        Load();
    }

    void ShowBanner(BannerSource source, BannerAdPosition /*position*/) override {
        if (!adsEnabled || !ready) return;
        Log::Info("[GuardedAds] Showing the {} banner", source == BannerSource::Game ? "game" : "menu");
        network.Play(format, placementID);
        shown = true;
    }

    void HideBanner() override {
        if (!adsEnabled || !isReady) return;
        network.CloseBanner();
        Load();
        shown = false;
    }

    void CloseBanner() override {
        if (!adsEnabled || !isReady) return;
        Log::Info("[GuardedAds] Closing the banner");
        network.CloseBanner();
        shown = false;
    }

    void Reset() override {
        if (!adsEnabled) return;
        if (shown) CloseBanner();
        retry.Stop();
        Load();
    }

private:
    void Load() override {
        retry.OnLoad();
        if (!adsEnabled || ready || !isReady) return;
        Log::Info("[GuardedAds] Loading banner placement {}", placementID);
        network.Load(format, placementID);
    }

    void OnEvent(int event, std::int32_t /*placement*/) {
        if (!adsEnabled) return;
        Log::Info("[GuardedAds] Banner event {} for placement {}", event, placementID);
        const char* type = AdEvents::kAdTypeBanner.data();
        switch (event) {
        case IGuardedNetwork::kLoaded:
            retry.OnLoaded();
            ready = true;
            Report(MessageID::AdLoadEvent, type, 0);
            break;
        case IGuardedNetwork::kEmpty:
            ready = false;
            Report(MessageID::AdLoadEvent, type, kNoFillCode);
            break;
        case IGuardedNetwork::kFailedToLoad:
            ready = false;
            retry.Schedule();
            Report(MessageID::AdLoadEvent, type, kFailureCode);
            break;
        case IGuardedNetwork::kShown:
            MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
            break;
        case IGuardedNetwork::kFailedToShow:
            ready = false;
            retry.Schedule();
            Report(MessageID::AdPlaybackEvent, type, kFailureCode);
            break;
        case IGuardedNetwork::kClosed:
            MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(false);
            break;
        default:
            break;
        }
    }

    bool ready = false;
    bool shown = false;
};

} // namespace

GuardedAdSource::GuardedAdSource(IGuardedNetwork& network) : network(network) {}

void GuardedAdSource::Configure(const AdIDConfig& adConfig) {
    if (isInitialized) return;
    network.Start();
    if (!bannerHandler) bannerHandler = std::make_unique<GuardedBannerSource>(network, adConfig.banners);
    if (!interstitialHandler)
        interstitialHandler = std::make_unique<GuardedInterstitialSource>(network, adConfig.interstitial);
    if (!videoHandler) videoHandler = std::make_unique<GuardedVideoSource>(network, adConfig.video);
    isInitialized = true;
}

} // namespace varelon

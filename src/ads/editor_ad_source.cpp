#include "ads/editor_ad_source.h"

#include "core/device/screen_utils.h"
#include "core/messages/message_center.h"
#include "core/messages/panel_type.h"
#include "platform/engine/clock.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/web/web_request.h"
#include "platform/library/bytes.h"
#include "platform/library/calendar.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/json/json.h"
#include "platform/library/log.h"
#include "platform/library/web/url.h"

#include <cstdlib>

namespace varelon {
namespace {

constexpr const char* kEventId = "TEST_EVENT";
constexpr const char* kRewardCount = "1";

std::string SecretFromSettings() {
    const char* secret = std::getenv(EditorAdSource::kSecretSetting);
    return secret ? secret : "";
}

} // namespace

EditorAdSource::EditorAdSource(std::string functionsEndpoint, std::string signingSecret)
    : signingSecret(std::move(signingSecret)) {
    if (!functionsEndpoint.empty())
        placementCallbacks["BonusMacaron"] = std::move(functionsEndpoint) + "Callbacks-RewardForAd";
}

EditorAdSource::EditorAdSource(std::string functionsEndpoint)
    : EditorAdSource(std::move(functionsEndpoint), SecretFromSettings()) {}

Vec2 EditorAdSource::BannerSize() const {
    const Vec2 screen = Screen::Size();
    const bool wide = screen.y > 0 && screen.x / screen.y >= 16.0f / 9.0f;
    return (wide ? Vec2(320, 50) : Vec2(728, 90)) * ScreenUtils::ScreenScaleFactor();
}

void EditorAdSource::Configure(const AdIDConfig& config) {
    Log::Info("[EditorAds] Banner config: {}", Json(Json::Object{{"interstitial", Json(config.interstitial)},
                                                                 {"video", Json(config.video)},
                                                                 {"banners", Json(config.banners)},
                                                                 {"gameBanners", Json(config.gameBanners)},
                                                                 {"mapBanners", Json(config.mapBanners)}})
                                                   .ToString());
}

void EditorAdSource::Init(const std::string& /*apiKey*/) {
    Log::Info("[EditorAds] EditorAds initialized.");
    // Set-up runs at every metadata update; one listener answers each press once.
    if (listening) return;
    listening = true;
    MessageCenter::AddListener<MessageID::TestAdvertisement>(*this, &EditorAdSource::OnTestAdvertisement);
}

void EditorAdSource::SetUserID(const std::string& userId) {
    Log::Info("[EditorAds] Setting user ID: {}", userId);
    _userId = userId;
}

void EditorAdSource::ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                               Callback<void(std::string)> /*onClick*/) {
    Log::Info("[EditorAds] Showing Video");
    _placementId = placementID;
    adSuccess = std::move(onSuccess);
    adFailure = std::move(onFailure);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::TestAdvertisement);
}

void EditorAdSource::ShowInterstitial(const std::string& placementID, Callback<> onSuccess,
                                      Callback<> onFailure, Callback<> /*onClick*/) {
    Log::Info("[EditorAds] Showing Interstitial");
    _placementId = placementID;
    interstitialSuccess = std::move(onSuccess);
    interstitialFailure = std::move(onFailure);
    MessageCenter::QueueMessage<MessageID::PresentScreen>(PanelType::TestAdvertisement);
}

void EditorAdSource::ShowBanner(BannerSource /*source*/, BannerAdPosition position) {
    MessageCenter::QueueMessage<MessageID::TestBanner>(position);
    bannerShown = true;
    MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(true);
}

void EditorAdSource::HideBanner() {
    MessageCenter::QueueMessage<MessageID::TestBanner>(BannerAdPosition::OFF);
}

void EditorAdSource::CloseBanner() {
    MessageCenter::QueueMessage<MessageID::TestBanner>(BannerAdPosition::OFF);
    bannerShown = false;
    MessageCenter::QueueMessage<MessageID::BannerDisplayChanged>(false);
}

std::optional<std::string> EditorAdSource::CallbackUrl(const std::string& placement,
                                                       const std::string& timestamp) const {
    const auto found = placementCallbacks.find(placement);
    if (found == placementCallbacks.end()) return std::nullopt;
    const std::string signature =
        ToHex(Md5(AsBytes(timestamp + kEventId + _userId + kRewardCount + signingSecret)));
    return found->second + "?appUserId=" + EscapeUrlText(_userId) + "&rewards=" + kRewardCount +
           "&eventId=" + kEventId + "&loot=adbonus&timestamp=" + EscapeUrlText(timestamp) +
           "&signature=" + signature;
}

void EditorAdSource::OnTestAdvertisement(bool success) {
    if (!success) return Fail();
    if (_placementId.empty() || !placementCallbacks.contains(_placementId)) return Succeed();
    if (signingSecret.empty()) {
        // Without the shared secret the server would refuse the callback, and no reward would come.
        Log::Warning("[EditorAds] {} is not set, so the ad's reward cannot be confirmed.", kSecretSetting);
        return Fail();
    }
    const std::string timestamp = std::to_string(ToUnixMilliseconds(Clock::UtcNow()));
    const std::string url = *CallbackUrl(_placementId, timestamp);
    // The signature is as good as the reward, so it stays out of the log.
    Log::Info("Calling URI: {}", url.substr(0, url.find("&signature=")));
    callback = CallBack(url);
}

Task<void> EditorAdSource::CallBack(std::string url) {
    HttpRequest request = HttpRequest::Get(std::move(url));
    request.timeout = std::chrono::seconds(kCallbackSeconds);
    const HttpResponse response = co_await SendWebRequest(std::move(request));
    // Only a server that took the callback has granted the reward; a refusal or no answer fails the ad.
    if (response.status >= 200 && response.status < 300) {
        Succeed();
    } else {
        Log::Warning("[EditorAds] The reward callback failed: {} {}", response.status, response.error);
        Fail();
    }
}

void EditorAdSource::Succeed() {
    Finish(adSuccess, interstitialSuccess);
}

void EditorAdSource::Fail() {
    Finish(adFailure, interstitialFailure);
}

void EditorAdSource::Finish(Callback<>& videoOutcome, Callback<>& interstitialOutcome) {
    // Taken out before the calls: a handler may show the next ad and set new ones.
    const auto video = std::exchange(videoOutcome, nullptr);
    const auto interstitial = std::exchange(interstitialOutcome, nullptr);
    _placementId.clear();
    adSuccess = nullptr;
    adFailure = nullptr;
    interstitialSuccess = nullptr;
    interstitialFailure = nullptr;
    video();
    interstitial();
}

} // namespace varelon

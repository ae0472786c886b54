/*
 * Passes each request on to the handler for that kind of ad and supplies the answer when there is
 * no such handler. A missing handler counts as not ready, has a zero banner size and ignores
 * commands, while a request to show a video or interstitial fails through its callback. Two static
 * helpers give adapters a common retry delay and a common report message.
 */
#include "ads/ad_sources.h"
#include "core/messages/message_center.h"

#include <algorithm>
#include <cstdint>

namespace varelon {

float AdSourceBase::AdLoadRetryTime(int retryCount) {
    // Widened because the product would overflow a 32-bit int from 26755 failures on. The delay
    // grows with the square of the count: 4 failures give 3 * 4 * 4 = 48 seconds, while 5 would
    // give 75 and are held at 60.
    const std::int64_t failures = retryCount;
    return static_cast<float>(std::min<std::int64_t>(3 * failures * failures, 60));
}

void AdSourceBase::ReportAdResult(MessageID adMessage, const std::string& adIdentifier,
                                  const std::string& mediator, const std::string& network,
                                  const std::string& type, int errorCode) {
    MessageCenter::QueueMessage(adMessage, AdEvents::AdRequest{.adType = type,
                                                               .adIdentifier = adIdentifier,
                                                               .mediator = mediator,
                                                               .network = network,
                                                               .success = errorCode == 0,
                                                               .errorCode = errorCode});
}

void AdSourceBase::Reset() {
    if (bannerHandler) bannerHandler->Reset();
    if (interstitialHandler) interstitialHandler->Reset();
    if (videoHandler) videoHandler->Reset();
}

bool AdSourceBase::VideoReady() const {
    return videoHandler && videoHandler->VideoReady();
}

bool AdSourceBase::InterstitialReady() const {
    return interstitialHandler && interstitialHandler->InterstitialReady();
}

bool AdSourceBase::BannerReady() const {
    return bannerHandler && bannerHandler->BannerReady();
}

Vec2 AdSourceBase::BannerSize() const {
    return bannerHandler ? bannerHandler->BannerSize() : Vec2(0);
}

bool AdSourceBase::BannerShown() const {
    return bannerHandler && bannerHandler->BannerShown();
}

void AdSourceBase::CloseBanner() {
    if (bannerHandler) bannerHandler->CloseBanner();
}

void AdSourceBase::HideBanner() {
    if (bannerHandler) bannerHandler->HideBanner();
}

// Without a banner handler the request is dropped silently, as there is no callback to tell.
void AdSourceBase::ShowBanner(BannerSource source, BannerAdPosition position) {
    if (bannerHandler) bannerHandler->ShowBanner(source, position);
}

void AdSourceBase::EnableInterstitials() {
    if (interstitialHandler) interstitialHandler->EnableInterstitials();
}

void AdSourceBase::EnableVideos() {
    if (videoHandler) videoHandler->EnableVideos();
}

void AdSourceBase::ShowInterstitial(const std::string& placementID, Callback<> onSuccess,
                                    Callback<> onFailure, Callback<> onClick) {
    // The failure callback runs before this method returns, so a caller must have its own
    // bookkeeping done and its locks released first. The other two callbacks are never called on
    // this path.
    if (!interstitialHandler) return onFailure();
    interstitialHandler->ShowInterstitial(placementID, std::move(onSuccess), std::move(onFailure),
                                          std::move(onClick));
}

void AdSourceBase::ShowVideo(const std::string& placementID, Callback<> onSuccess, Callback<> onFailure,
                             Callback<void(std::string)> onClick) {
    if (!videoHandler) return onFailure();
    videoHandler->ShowVideo(placementID, std::move(onSuccess), std::move(onFailure), std::move(onClick));
}

} // namespace varelon

#include "ads/ad_sources.h"
#include "core/messages/message_center.h"

#include <algorithm>
#include <cstdint>

namespace varelon {

float AdSourceBase::AdLoadRetryTime(int retryCount) {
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

} // namespace varelon

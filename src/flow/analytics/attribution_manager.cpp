/*
 * Hands both application ids to the attribution service before starting it, whatever the platform.
 */
#include "flow/analytics/attribution_manager.h"

#include "platform/ad_networks/event_journal.h"

namespace varelon {

void AttributionManager::Initialize() {
    attribution.SetAndroidAppId(kAndroidAppId);
    attribution.SetIosAppId(kIosAppId);
    attribution.Start();
}

} // namespace varelon

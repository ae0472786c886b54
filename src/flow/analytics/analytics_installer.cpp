/*
 * Hangs two named child objects under the scene's root, each with one component whose constructor
 * arguments come from the bound services.
 */
#include "flow/analytics/analytics_installer.h"

#include "flow/analytics/analytics_event_helper.h"
#include "flow/analytics/attribution_manager.h"
#include "platform/engine/scene.h"

namespace varelon {

void AnalyticsInstaller::Install(Scene& scene) const {
    scene.Root().AddChild("Analytics").Add<AnalyticsEventHelper>();
    scene.Root().AddChild("Attribution").Add<AttributionManager>();
}

} // namespace varelon

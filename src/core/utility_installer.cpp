/*
 * Registers shared utilities with a scene. The logger is resolved and initialized before the
 * others are bound, so that the log is already being kept when they start; of those others, only
 * WebviewHelper is not marked eager.
 */
#include "core/utility_installer.h"

#include "core/device/webview_helper.h"
#include "core/images/image_cache.h"
#include "core/logging/logger.h"
#include "core/time/coroutine_helper.h"
#include "core/time/ticker.h"
#include "core/time/time_manager.h"
#include "platform/engine/scene.h"

namespace varelon {

void UtilityInstaller::Install(Scene& scene) const {
    scene.Services().Bind<Logger>();
    scene.Services().Resolve<Logger>().Initialize();

    scene.BindComponent<TimeManager>().Eager();
    scene.BindComponent<CoroutineHelper>().Eager();
    scene.BindComponent<Ticker>().Eager();
    scene.Services().Bind<WebviewHelper>();
    scene.BindComponent<ImageCache>().Eager();
}

} // namespace varelon

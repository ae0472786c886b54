/*
 * Copies the values of the asset into the global render and input settings, then lowers texture
 * quality on devices with little memory.
 */
#include "flow/composition/quality_settings.h"

#include "platform/device/system_info.h"
#include "platform/engine/input/input.h"
#include "platform/library/log.h"
#include "platform/render/render_settings.h"

namespace varelon {

void QualitySettings::Install(Scene& /*scene*/) const {
    RenderSettings& render = RenderSettings::Current();
    render.targetFrameRate = targetFramerate;
    render.vSyncCount = vSyncCount;
    Input::SetMultiTouch(allowMultiTouch);

    const int memory = SystemMemoryMegabytes();
    Log::Info("Reported system memory size: {0}", memory);
    // With the default limit of 1280, a device reporting 1024 gets the texture limit, while one
    // reporting exactly 1280 keeps the setting as it stands.
    if (memory < memoryTextureLimit) render.textureLimit = 1;
}

} // namespace varelon

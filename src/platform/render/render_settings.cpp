/*
 * Hands out the one settings object that RunState keeps for the run.
 */
#include "platform/render/render_settings.h"

#include "platform/library/run_state.h"

namespace varelon {

RenderSettings& RenderSettings::Current() {
    return RunState<RenderSettings>();
}

} // namespace varelon

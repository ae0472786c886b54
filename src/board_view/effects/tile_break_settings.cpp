/*
 * Looks up how a break's tiles are staggered, scanning the settings in order.
 */
#include "board_view/effects/tile_break_settings.h"

#include <algorithm>

namespace varelon {

BreakTiming TileBreakSettings::GetBreakSettings(TileType breakType) const {
    const auto found =
        std::find_if(breakSettings.begin(), breakSettings.end(),
                     [breakType](const Setting& setting) { return setting.breakType == breakType; });
    if (found == breakSettings.end()) return {};
    return {.delayType = found->delayType, .interval = found->interval, .startDelay = found->startDelay};
}

BreakTiming TileBreakSettings::GetBreakSettings(const TileBreakSettings* settings, TileType breakType) {
    return settings ? settings->GetBreakSettings(breakType) : BreakTiming{};
}

} // namespace varelon

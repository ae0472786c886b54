/*
 * Splits the levels into lands in one pass, opening a new stretch at each wide gap and closing the
 * one below it.
 */
#include "scenes/map/map_lands.h"

#include <algorithm>

namespace varelon {

std::vector<LandStretch> LandsOf(const std::vector<Vec2>& levels, float rise, float endRoom) {
    constexpr std::size_t kLastLand = static_cast<std::size_t>(Land::Peak);
    std::vector<LandStretch> lands;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // With a rise of 360 the limit is 540: a climb of 360 stays in the land, one of 720 starts
        // the next.
        if (i == 0 || levels[i].y - levels[i - 1].y > 1.5f * rise) {
            const auto land = static_cast<Land>(std::min(lands.size(), kLastLand));
            const float foot = lands.empty() ? 0 : lands.back().lastLevel.y + rise;
            if (!lands.empty()) lands.back().top = foot;
            lands.push_back({land, levels[i], levels[i], foot, 0});
        }
        lands.back().lastLevel = levels[i];
    }
    // The last land has no successor to set its top.
    if (!lands.empty()) lands.back().top = lands.back().lastLevel.y + endRoom;
    return lands;
}

} // namespace varelon

#pragma once

#include "platform/library/geometry.h"

#include <vector>

namespace varelon {

/// The lands that the map's road climbs through, from its foot: the first, second and third run of levels.
/// Any further run stays on the peak.
enum class Land { Orchard, Harbour, Peak };

/// A stretch of the road that lies in one land: its first and last levels, and its ground from foot to top.
struct LandStretch {
    Land land = Land::Orchard;
    Vec2 firstLevel{};
    Vec2 lastLevel{};
    float foot = 0;
    float top = 0;
};

/// Splits the map's level places, from the foot up, into lands. A land ends where the road goes on for more
/// than one bend without a level (`rise` is the usual climb from one level to the next). The next land's
/// ground starts one rise past the last level of the land below, and the last land's goes on for `endRoom`
/// past its last level. No levels give no lands.
std::vector<LandStretch> LandsOf(const std::vector<Vec2>& levels, float rise, float endRoom);

} // namespace varelon
